#pragma once
// The control panel: the first view of every project window and the place
// every module returns to. It shows the banner with the mode texts, one
// button per module whose picture tells whether the module is completed, the
// traffic-kind choice (research mode), the download link (standard mode) and,
// when the project enables it, the version-7 export button. A module button
// replaces this view by the module's view after checking the completion flags
// of the modules it needs.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ModuleGates.h"
#include "app/ProgramModes.h"
#include "app/ui/LayrixWindow.h"
#include "platform/DeviceContext.h"
#include "platform/Dib.h"

namespace platform {
class DeviceContext;
}
class CHyperLink;

class CWelcomeView : public LayrixView {
  Q_OBJECT
 public:
  CWelcomeView();
  ~CWelcomeView() override;

  void DoDataExchange(platform::DataExchange& dx) override;
  void OnInitialUpdate() override;

  // Whether the button's picture shows its module completed.
  bool ShowsCompleted(int buttonId) const;
  int TrafficKind() const { return trafficKind_; }

  // The ten banner lines of a mode (research wins over TRTABLE) and the mode
  // caption built from lines 8 and 9.
  static std::array<std::string, 10> BannerLines(bool research, bool trtable);
  static std::string ModeCaption(const std::array<std::string, 10>& lines);

  // One text the banner draws: at `at` (view pixels; its top, and its left
  // or, when centred, its middle), in Arial of `points`, in `color`.
  struct BannerText {
    std::string text;
    platform::Point at;
    int points;
    bool bold, centred;
    platform::Color color;
  };
  // Every text the banner draws in a mode, in drawing order.
  static std::vector<BannerText> BannerTexts(bool research, bool trtable);

 protected:
  void OnRefresh() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnModule(PanelModule module);
  void OnTrafficKind();
  void OnMode(ProgramMode mode);
  void OnExport();
  void ShowModeControls();
  void PaintBanner(platform::DeviceContext& dc);
  bool Gate(PanelModule module);

  int trafficKind_ = 0;
  bool research_ = false, trtable_ = false;
  CompletionFlags done_;
  std::map<int, bool> completed_;
  std::unique_ptr<CHyperLink> link_;
  platform::Dib banner_, maskSource_;
  std::unique_ptr<platform::DeviceContext> mask_;
};
