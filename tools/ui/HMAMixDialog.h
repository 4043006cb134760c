#pragma once
// The HMA mix properties of one asphalt layer: up to three lifts with their
// thickness, binder grade (a painted cell with a menu), binder content and
// gradation (painted cells: the mix with a menu, the nominal size stepping on
// a click), the traffic speed, the structural number and, for several lifts,
// the equivalent thickness. Opens the dynamic modulus equation, viscosity and
// equivalent thickness dialogs.
//
// The structure pages and the output view open it with EditHMAMix below.

#include "tools/HmaMix.h"
#include "tools/ui/ToolDialog.h"

class CHMAMixDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CHMAMixDialog(const HmaLayer& layer, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  HmaLayer m_Layer;  // the working copy; the result after OK

  // Where the binder and gradation cells of a lift are (client coordinates),
  // for tests and the mouse.
  QRect BinderCell(int lift) const;
  QRect MixNameCell(int lift) const;
  QRect SizeCell(int lift) const;

 protected:
  void OnPaint(platform::DeviceContext& dc) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;

 private:
  enum class Column { None, Binder, MixName, Size };
  struct Cell {
    Column column = Column::None;
    int lift = -1;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  void Recompute();
  void LoadDisplay();
  void UpdateControls();
  bool DetailsShown() const;
  double ShownThickness(int lift) const;
  void ReportEntry(const std::string& message, int id);

  void OnSpeedEdited();
  void OnLiftCount();
  void OnThicknessEdited(int lift);
  void OnContentEdited(int lift);
  void OnPassingEdited(int lift, int sieve);
  void OnMixNameEdited(int lift);
  void OnSpin(int lift, int delta);
  void OnAdvanced(int lift);
  void OnBinderCommand(int command);
  void OnUserBinder();
  void OnGradationCommand(int command);
  void OnEquivalentThickness();
  void OnViewDetails();
  void OnRound();

  Cell CellAt(QPoint point) const;
  QRect ColumnRect(bool binder) const;
  void PaintCell(platform::DeviceContext& dc, const QRect& cell, int lift, const std::string& text, bool hot);
  void PopUp(int menuId, const QRect& cell);

  // Shown values.
  int m_LayerNumber = 1;
  int m_LiftRadio = 0;
  double m_Thickness[kHmaLifts] = {};
  double m_Content[kHmaLifts] = {};
  double m_Passing[kHmaLifts][4] = {};
  double m_Speed = 0;
  std::string m_BinderName[kHmaLifts], m_MixName[kHmaLifts];
  std::string m_SpeedLabel, m_ThicknessHeading, m_BinderHeading, m_SieveHeading[4], m_SnText;

  bool details_ = false;
  Cell hot_;
  int currentLift_ = 0;
};

// Opens the HMA mix dialog for asphalt layer `layer` (0..3) of the project:
// copies the layer in, runs the dialog and, after OK, gives it back as one
// change of the project (its seasonal moduli recomputed; nothing changed:
// nothing happens); Cancel writes nothing. `roundRequest`: the structure
// view's "Round", the lifts are rounded to half inches as the dialog opens.
// Returns the dialog's result (cmd::kOk or cmd::kCancel).
int EditHMAMix(CLayrixDoc& doc, int layer, QWidget* parent = nullptr, bool roundRequest = false);
