#include "tools/ui/EquivThicknessDialog.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Units.h"

namespace {

using Ids = dlg::EquivThickness;

constexpr int kSeasons[5] = {Ids::kSeason1, Ids::kSeason2, Ids::kSeason3, Ids::kSeason4, Ids::kSeason5};

}  // namespace

CEquivThicknessDialog::CEquivThicknessDialog(bool si, int, const double values[5])
    : LayrixDialog(Ids::kTemplate), si_(si) {
  std::copy(values, values + 5, values_);
}

bool CEquivThicknessDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  SetDlgItemText(Ids::kThicknessTitle, "Thickness (" + LengthUnitLabel(si_) + ")");
  for (int season = 0; season < 5; ++season)
    SetDlgItemText(kSeasons[season], DoubleToText(true, InchToMm(si_, values_[season]), 3, false, false));
  return true;
}

void ShowEquivalentThickness(bool si, int kind, const double values[5]) {
  CEquivThicknessDialog dialog(si, kind, values);
  dialog.DoModal();
}
