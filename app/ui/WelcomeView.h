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

#include "app/ModuleGates.h"
#include "app/ProgramModes.h"
#include "platform/Dib.h"
#include "platform/qt/View.h"

namespace platform {
class DeviceContext;
}
class CHyperLink;

class CWelcomeView : public platform::FormView {
  Q_OBJECT
 public:
  // Control ids of form 170.
  enum : int {
    kInfoButton = 1286, kClimateButton = 1284, kTrafficButton = 1285, kStructureButton = 1287,
    kOutputButton = 1288, kExportButton = 1289, kEsalRadio = 2256, kLoadSpectrumRadio = 2257,
    kDownloadLink = 1828, kLinkNote = 1829, kBanner = 1292,
  };

  CWelcomeView();
  ~CWelcomeView() override;

  void DoDataExchange(platform::DataExchange& dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(platform::View* sender, long hint) override;

  // The name screen captures are saved under: the project's file, or its
  // title while it has none.
  std::string CaptureBaseName() const;
  // Whether the button's picture shows its module completed.
  bool ShowsCompleted(int buttonId) const;
  int TrafficKind() const { return trafficKind_; }

  // The ten banner lines of a mode (research wins over TRTABLE) and the mode
  // caption built from lines 8 and 9.
  static std::array<std::string, 10> BannerLines(bool research, bool trtable);
  static std::string ModeCaption(const std::array<std::string, 10>& lines);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnModule(PanelModule module);
  void OnTrafficKind();
  void OnMode(ProgramMode mode);
  void OnExport();
  void OnScreenCapture();
  void ShowModeControls();
  void PaintBanner(platform::DeviceContext& dc);
  bool Gate(PanelModule module);

  int trafficKind_ = 0;
  bool research_ = false, trtable_ = false;
  CompletionFlags done_;
  std::string title_;
  std::map<int, bool> completed_;
  std::unique_ptr<CHyperLink> link_;
  platform::Dib banner_, maskSource_;
  std::unique_ptr<platform::DeviceContext> mask_;
};
