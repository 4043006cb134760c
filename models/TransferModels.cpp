/*
 * Converts the transfer-function models between the project's parallel arrays and one record per
 * model. Reading appends the built-in models, then the user's, and fills in the polymer values in
 * a second pass over the joined lists. Storing resizes the user and polymer arrays to the lists
 * and writes them in the same flat row layout, so the strides used on both sides must stay equal.
 * It also holds a selection index within its list.
 */
#include "models/TransferModels.h"

#include <algorithm>

#include "app/LayrixDocData.h"

namespace {

// An index below 0 or past the end gives the fallback, which is how arrays shorter than their
// models are read. The fallback's type also sets the result's type: 0 gives an int, 1.0 a double.
template <class A, class T>
T At(const A& a, int i, T fallback) {
  return i >= 0 && i < a.GetSize() ? static_cast<T>(a[i]) : fallback;
}

FatigueModel BuiltInFatigue(const LayrixDocData& d, int j) {
  FatigueModel m;
  m.name = At(d.m_FatModelNames, j, std::string());
  m.calculatedC = At(d.m_DefFatCalcC, j, 0);
  for (int i = 0; i < 3; ++i) {
    // Three values a model in one flat array: model j = 2 with i = 1 reads element 7.
    m.c[i] = At(d.m_DefFatC, 3 * j + i, 1.0);
    m.cf[i] = At(d.m_DefFatCF, 3 * j + i, 0.0);
  }
  for (int i = 0; i < 6; ++i) m.k[i] = At(d.m_DefFatK, 6 * j + i, 0.0);
  m.threshold = At(d.m_DefFatExtra, j, 0.0);
  return m;
}

FatigueModel UserFatigue(const LayrixDocData& d, int u) {
  FatigueModel m;
  // Indexed without a fallback: u must be below TFat's size, which is the bound ModelsOfProject
  // loops to.
  m.name = d.TFat[u];
  m.calculatedC = At(d.bCalcFatC, u, 0);
  for (int i = 0; i < 3; ++i) {
    // A missing C reads as 1, neutral in the product, while missing CF and K values read as 0.
    m.c[i] = At(d.CFat, 3 * u + i, 1.0);
    m.cf[i] = At(d.m_FatCF, 3 * u + i, 0.0);
  }
  for (int i = 0; i < 6; ++i) m.k[i] = At(d.m_FatK, 6 * u + i, 0.0);
  m.threshold = At(d.m_OutputValueList1, u, 0.0);
  m.polyRecords = At(d.m_ModelTextList1, u, std::string());
  return m;
}

RuttingModel BuiltInRutting(const LayrixDocData& d, int j) {
  RuttingModel m;
  m.name = At(d.m_RutModelNames, j, std::string());
  m.calculatedC = At(d.m_DefRutCalcC, j, 0);
  for (int i = 0; i < 3; ++i) m.c[i] = At(d.m_DefRutC, 3 * j + i, 1.0);
  for (int i = 0; i < 2; ++i) m.k[i] = At(d.m_DefRutK, 2 * j + i, 0.0);
  return m;
}

RuttingModel UserRutting(const LayrixDocData& d, int u) {
  RuttingModel m;
  m.name = d.TRut[u];
  m.calculatedC = At(d.bCalcRutC, u, 0);
  for (int i = 0; i < 3; ++i) m.c[i] = At(d.CRut, 3 * u + i, 1.0);
  for (int i = 0; i < 2; ++i) m.k[i] = At(d.m_RutKList, 2 * u + i, 0.0);
  m.polyRecords = At(d.m_ModelTextList2, u, std::string());
  return m;
}

}  // namespace

TransferModels ModelsOfProject(const LayrixDocData& d) {
  TransferModels models;
  for (int j = 0; j < kBuiltInFatigueModels; ++j) models.fatigue.push_back(BuiltInFatigue(d, j));
  for (int u = 0; u < d.TFat.GetSize(); ++u) models.fatigue.push_back(UserFatigue(d, u));
  for (int j = 0; j < kBuiltInRuttingModels; ++j) models.rutting.push_back(BuiltInRutting(d, j));
  for (int u = 0; u < d.TRut.GetSize(); ++u) models.rutting.push_back(UserRutting(d, u));
  // The polymer flags and rows are kept for every model, built-in ones first.
  for (int m = 0; m < static_cast<int>(models.fatigue.size()); ++m) {
    // Here m counts through the joined list, so with 5 built-in models the first user model reads
    // flag 5 and shifts 15 to 17.
    FatigueModel& f = models.fatigue[m];
    f.polymer = At(d.bFPoly, m, 0);
    for (int i = 0; i < 3; ++i) f.polyShift[i] = At(d.m_LiftGradeFactor1, 3 * m + i, 0.0);
  }
  for (int m = 0; m < static_cast<int>(models.rutting.size()); ++m) {
    RuttingModel& r = models.rutting[m];
    r.polymer = At(d.bRPoly, m, 0);
    for (int i = 0; i < 3; ++i) r.polyShift[i] = At(d.m_LiftGradeFactor2, 3 * m + i, 0.0);
  }
  return models;
}

void StoreModels(const TransferModels& models, LayrixDocData& d) {
  const int nf = static_cast<int>(models.fatigue.size()), nr = static_cast<int>(models.rutting.size());
  // A list shorter than the built-in part counts as no user models instead of giving a negative
  // array size.
  const int uf = std::max(0, nf - kBuiltInFatigueModels), ur = std::max(0, nr - kBuiltInRuttingModels);
  // The sizes are set before the indexed writes below. Two user models give 6 values of C and 12
  // of K.
  d.TFat.SetSize(uf);
  d.bCalcFatC.SetSize(uf);
  d.CFat.SetSize(3 * uf);
  d.m_FatCF.SetSize(3 * uf);
  d.m_FatK.SetSize(6 * uf);
  d.m_OutputValueList1.SetSize(uf);
  d.m_ModelTextList1.SetSize(uf);
  for (int u = 0; u < uf; ++u) {
    const FatigueModel& f = models.fatigue[kBuiltInFatigueModels + u];
    d.TFat[u] = f.name;
    d.bCalcFatC[u] = f.calculatedC;
    for (int i = 0; i < 3; ++i) {
      d.CFat[3 * u + i] = f.c[i];
      d.m_FatCF[3 * u + i] = f.cf[i];
    }
    for (int i = 0; i < 6; ++i) d.m_FatK[6 * u + i] = f.k[i];
    d.m_OutputValueList1[u] = f.threshold;
    d.m_ModelTextList1[u] = f.polyRecords;
  }
  d.TRut.SetSize(ur);
  d.bCalcRutC.SetSize(ur);
  d.CRut.SetSize(3 * ur);
  d.m_RutKList.SetSize(2 * ur);
  d.m_ModelTextList2.SetSize(ur);
  for (int u = 0; u < ur; ++u) {
    const RuttingModel& r = models.rutting[kBuiltInRuttingModels + u];
    d.TRut[u] = r.name;
    d.bCalcRutC[u] = r.calculatedC;
    for (int i = 0; i < 3; ++i) d.CRut[3 * u + i] = r.c[i];
    for (int i = 0; i < 2; ++i) d.m_RutKList[2 * u + i] = r.k[i];
    d.m_ModelTextList2[u] = r.polyRecords;
  }
  // Sized by the whole list and not by the user part, matching the index the second pass of
  // ModelsOfProject uses.
  d.bFPoly.SetSize(nf);
  d.m_LiftGradeFactor1.SetSize(3 * nf);
  for (int m = 0; m < nf; ++m) {
    d.bFPoly[m] = models.fatigue[m].polymer;
    for (int i = 0; i < 3; ++i) d.m_LiftGradeFactor1[3 * m + i] = models.fatigue[m].polyShift[i];
  }
  d.bRPoly.SetSize(nr);
  d.m_LiftGradeFactor2.SetSize(3 * nr);
  for (int m = 0; m < nr; ++m) {
    d.bRPoly[m] = models.rutting[m].polymer;
    for (int i = 0; i < 3; ++i) d.m_LiftGradeFactor2[3 * m + i] = models.rutting[m].polyShift[i];
  }
}

// With 3 models, index 5 gives 2 and -1 gives 0. The inner max keeps the upper bound at 0 for an
// empty list, as std::clamp needs bounds in order.
int HeldModelIndex(int index, int count) { return std::clamp(index, 0, std::max(count - 1, 0)); }
