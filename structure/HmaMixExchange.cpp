/*
 * Hands the mix dialog a short summary of one asphalt layer and writes its answer back. Both
 * directions find the binder through BinderRecord, so they meet the same record only while
 * m_LastAsphaltLayer stays unchanged between them.
 */
#include "structure/HmaMixExchange.h"

#include <algorithm>

#include "app/NameTables.h"
#include "structure/LayerThickness.h"

namespace {

// The binder record the dialog shows: the lifts of layer 0 while the
// structure has a single asphalt layer, else the layer's own.
int BinderRecord(const LayrixDocData& d, int layer) { return d.m_LastAsphaltLayer < 1 ? 0 : layer; }

}  // namespace

HmaMixExchange HmaMixExchangeOf(const LayrixDocData& d, int layer, const std::string& path) {
  HmaMixExchange m;
  m.layer = std::clamp(layer, 0, 3);
  m.oldHma = d.nMat[m.layer] == 1;
  m.si = d.SIUnits != 0;
  m.research = d.ResearchMode != 0;
  m.path = path;
  m.lifts = m.layer < 3 ? d.nLifts[m.layer] : 0;
  m.thickness = d.H[m.layer];
  m.binder = d.m_BinderGrade[BinderRecord(d, m.layer)];
  return m;
}

void TakeBackHmaMix(LayrixDocData& d, const HmaMixExchange& m) {
  const int layer = std::clamp(m.layer, 0, 3);
  if (layer < 3) d.nLifts[layer] = m.lifts;
  // An unchanged thickness skips SetLayerThickness altogether.
  if (m.thickness != d.H[layer]) {
    SetLayerThickness(d, layer, m.thickness);
    // A lift count of 0 means one lift, which is the whole layer, so the two thicknesses must stay
    // equal.
    if (layer == 0 && d.nLifts[0] == 0) d.HMALifts[0] = m.thickness;
  }
  d.m_BinderGrade[BinderRecord(d, layer)] = m.binder;
  const int type = d.nMat[layer];
  if (type == 0 || type == 1) d.LayerMaterialCodes[layer][type] = m.binder;
  d.m_MaterialInt1[layer] = 1;  // the layer's mix was confirmed
}

std::vector<int> BinderGradeCodes() {
  std::vector<int> codes;
  // Codes without a name or named "N/A" are left out, so the list may have gaps: a position in it
  // is not a code.
  for (int code = 0; code < 58; ++code) {
    const std::string name = MaterialName(false, 0, code);
    if (!name.empty() && name != "N/A") codes.push_back(code);
  }
  return codes;
}
