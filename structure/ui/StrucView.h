#pragma once
// The Structure module's view, as far as the structure pages need it until
// the module's own form exists: the title, the "Basic" page on its sheet, the
// page's copies of the layers after every change of the project, the
// overburden inputs (research mode) and "Finished Structure", which completes
// the module once every layer has its subtype and returns to the control
// panel.

#include <memory>

#include "app/ui/ModuleStandInView.h"

class QPushButton;
class CLayrixDoc;
class CStrucPPage1;
namespace platform {
class PropertySheet;
}

class CStrucView : public ModuleStandInView {
  Q_OBJECT
 public:
  CStrucView();
  ~CStrucView() override;

  void OnInitialUpdate() override;
  void OnUpdate(platform::View* sender, long hint) override;

  CStrucPPage1* BasicPage() const { return basic_; }
  QPushButton* OverburdenButton() const { return overburden_; }

  // HMALayers before the last default structure changed it.
  int m_nPrevLastLayer = -1;

 protected:
  void OnFinished() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CLayrixDoc* Project() const;
  void RefreshBasicPage();

  platform::PropertySheet* sheet_;
  CStrucPPage1* basic_;
  QPushButton* overburden_;
};

// The active project window's view when it is the structure view, else null.
CStrucView* GetStrucView();

inline constexpr char kSubtypesMissingMessage[] = "Make sure all material subtypes have been selected.";
