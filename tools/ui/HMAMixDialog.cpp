#include "tools/ui/HMAMixDialog.h"

#include <QComboBox>
#include <algorithm>

#include "app/NameTables.h"
#include "base/Units.h"

namespace {

using Ids = dlg::HmaMix;

// Thickness limits of the layer in inches.
constexpr double kLeastThickness = 1, kMostThickness = 99;

}  // namespace

CHMAMixDialog::CHMAMixDialog(const HmaMixExchange& mix)
    : LayrixDialog(Ids::kTemplate), m_Mix(mix), binders_(BinderGradeCodes()) {
  m_WindowName = mix.path;
  EnableScreenCapture("_HMA");
}

bool CHMAMixDialog::OnInitDialog() {
  if (auto* combo = Control<QComboBox>(Ids::kBinderGrade))
    for (int code : binders_) combo->addItem(QString::fromStdString(MaterialName(false, 0, code)));
  const auto it = std::find(binders_.begin(), binders_.end(), m_Mix.binder);
  binderIndex_ = it == binders_.end() ? -1 : static_cast<int>(it - binders_.begin());
  LayrixDialog::OnInitDialog();
  SetDlgItemText(Ids::kLayerTitle, "Layer " + std::to_string(m_Mix.layer + 1) + ": " +
                                       LayerTypeName(false, m_Mix.oldHma ? 1 : 0));
  SetDlgItemText(Ids::kThicknessLabel, "Thickness (" + LengthUnitLabel(m_Mix.si) + ")");
  // A layer of several lifts is as thick as its lifts together.
  EnableControl(Ids::kThickness, m_Mix.lifts == 0);
  SetDlgItemText(Ids::kLiftsNote,
                 m_Mix.lifts > 0 ? std::to_string(m_Mix.lifts + 1) + " lifts make up the thickness." : "");
  return true;
}

void CHMAMixDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kThickness, m_Mix.thickness, kThicknessUnit);
  dx.MinMax(m_Mix.thickness, kLeastThickness, kMostThickness, kThicknessUnit);
  dx.CBIndex(Ids::kBinderGrade, binderIndex_);
  if (dx.Saving() && binderIndex_ >= 0 && binderIndex_ < static_cast<int>(binders_.size()))
    m_Mix.binder = binders_[binderIndex_];
}

bool CHMAMixDialog::ShowsSI() const { return m_Mix.si; }

bool RunHmaMixDialog(HmaMixExchange& mix) {
  CHMAMixDialog dialog(mix);
  if (dialog.DoModal() != cmd::kOk) return false;
  mix = dialog.m_Mix;
  return true;
}
