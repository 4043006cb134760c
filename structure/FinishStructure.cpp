/*
 * Decides whether the structure can be called finished. One scan over the seasons in use and the
 * layers down to HMALayers collects flags, and the checks then turn these into messages and a page
 * to show. The asphalt and soil checks read m_HasAsphaltLayer and m_RutEvaluation instead of the
 * layers themselves, so FindAsphaltLayers must have run since the layer types or their count last
 * changed. The layer names and modulus limits are copied only after the blocking checks have
 * passed in one call.
 */
#include "structure/FinishStructure.h"

#include <algorithm>

#include "app/NameTables.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"
#include "structure/SeasonInputs.h"
#include "structure/ValueLimits.h"

namespace {

// What the value scan found, over the seasons in use and the layers within
// the structure at the structure's design level.
struct ZeroValues {
  // hmaModulus is set only together with modulus, so it narrows the message and never stands
  // alone. undefinedSubtype is collected at each level but stops only the Basic one.
  bool modulus = false, hmaModulus = false, poisson = false, cov = false, undefinedSubtype = false;
};

constexpr int kAdvanced = 2;

// A season that is switched on but has no length is skipped, so zeros left in it cannot hold up
// the structure.
bool SeasonLooked(const LayrixDocData& d, int s) { return d.bSeason[s] && SeasonFraction(d, s) > 0; }

// A modulus the structure cannot go on with: 0, or at the Advanced level
// one never entered.
bool ModulusMissing(const LayrixDocData& d, int level, int s, int j) {
  // The index after the level picks the property: 0 is the modulus in psi, and ScanValues reads 1
  // as Poisson's ratio and 3 as the COV.
  const double e = d.m_LevelProps[level][0][s][j];
  return e == 0 || (level == kAdvanced && !AdvancedModulusEntered(e, d.nMat[j]));
}

ZeroValues ScanValues(const LayrixDocData& d) {
  ZeroValues z;
  const int level = std::clamp(d.StrucMode, 0, 2);
  // HMALayers is used as the index of the last layer, not as a count: 2 means layers 0, 1 and 2
  // are scanned.
  const int last = std::clamp(d.HMALayers, 0, 4);
  const auto& props = d.m_LevelProps[level];
  for (int s = 0; s < 5; ++s) {
    if (!SeasonLooked(d, s)) continue;
    for (int j = 0; j <= last; ++j) {
      if (ModulusMissing(d, level, s, j)) {
        z.modulus = true;
        if (IsAsphaltType(d.nMat[j])) z.hmaModulus = true;
      }
      if (props[1][s][j] == 0) z.poisson = true;
      if (props[3][s][j] == 0) z.cov = true;
    }
  }
  // Subtypes do not vary by season, so they are looked at once, even when no season is in use. The
  // range test comes first because the type is an index into the codes.
  for (int j = 0; j <= last; ++j) {
    const int type = d.nMat[j];
    if (type >= 0 && type < LayerType::Count && d.LayerMaterialCodes[j][type] == kUndefinedMaterial)
      z.undefinedSubtype = true;
  }
  return z;
}

// The names of the layers, for the output module, and their modulus limits
// (psi), which the file keeps.
void CopyLayerNames(LayrixDocData& d, const LayerRowTexts& rows) {
  for (int L = 0; L < 5; ++L) {
    const int type = d.nMat[L];
    d.m_LayerText1[L] = LayerTypeName(false, type);
    d.m_LayerText2[L] = rows.longText[L];
    std::string shortType = LayerTypeName(true, type);
    // These overrides touch only the short name: "Old" applies at each level, "Base" and "Sub"
    // only above the Basic one.
    if (type == LayerType::OldHma) shortType = "Old";
    if (d.StrucMode > 0 && type == LayerType::AggregateBase) shortType = "Base";
    if (d.StrucMode > 0 && type == LayerType::AggregateSubbase) shortType = "Sub";
    d.m_ExtraText3[L] = shortType;
    d.m_ExtraText4[L] = rows.shortText[L];
    const ModulusLimits limits = SamplingModulusLimits(type);
    d.m_EMin[L] = limits.min;
    d.m_EMax[L] = limits.max;
  }
}

}  // namespace

bool AdvancedModulusEntered(double modulusPsi, int layerType) {
  return modulusPsi >= LowestGridModulus(layerType);
}

// Reads the Advanced moduli whatever StrucMode holds. With no season in use nothing is missing and
// the answer is true.
bool AdvancedModuliEntered(const LayrixDocData& d) {
  const int last = std::clamp(d.HMALayers, 0, 4);
  for (int s = 0; s < 5; ++s) {
    if (!SeasonLooked(d, s)) continue;
    for (int j = 0; j <= last; ++j)
      if (ModulusMissing(d, kAdvanced, s, j)) return false;
  }
  return true;
}

void FindAsphaltLayers(LayrixDocData& d) {
  d.m_HasAsphaltLayer = 0;
  d.m_LastHMALayer = d.m_LastAsphaltLayer = -1;
  // The loop does not stop at the first match, so the deepest one wins: HMA over Old HMA over base
  // gives m_LastHMALayer 0 and m_LastAsphaltLayer 1.
  for (int L = 0; L < 4 && L <= d.HMALayers; ++L) {
    if (!IsAsphaltType(d.nMat[L])) continue;
    d.m_HasAsphaltLayer = 1;
    d.m_LastAsphaltLayer = L;
    if (d.nMat[L] == LayerType::Hma) d.m_LastHMALayer = L;
  }
}

FinishCheck FinishStructure(LayrixDocData& d, const LayerRowTexts& rows, int activePage) {
  FinishCheck out;
  bool ok = true;
  out.page = StructurePage::Basic;
  d.UserStruc() = 1;

  if (!d.m_HasAsphaltLayer) {
    out.messages.push_back(kNoAsphaltMessage);
    ok = false;
    out.page = activePage;
  }
  if (!d.Overlay && !d.m_RutEvaluation) {
    out.messages.push_back(kNoSoilMessage);
    ok = false;
    out.page = activePage;
  }

  const ZeroValues z = ScanValues(d);
  if (d.StrucMode == 0 && z.undefinedSubtype) {
    out.messages.push_back(kSubtypesMissingMessage);
    return out;
  }

  // A reference into the project, so setting it changes what the Advanced page shows. The values
  // 0, 1 and 3 given below match the property indexes of the scan.
  int& parameterShown = d.m_ExtraInt1;  // the Advanced page's "Parameter Shown Below"
  if (d.ResearchMode) {
    if (z.cov) {
      out.messages.push_back(kZeroCovMessage);  // reported; it does not stop the completion
    } else if (d.StrucMode == 2 && !d.m_COVViewed) {
      out.messages.push_back(kCovNotViewedMessage);
      ok = false;
      d.m_COVViewed = 1;
      parameterShown = 3;
      out.page = StructurePage::Advanced;
    }
  }

  if (z.poisson) {
    out.messages.push_back(kZeroPoissonMessage);
    ok = false;
    parameterShown = 1;
    out.page = StructurePage::Advanced;
  } else if (d.StrucMode == 2 && !d.m_PoissonViewed) {
    out.messages.push_back(kPoissonNotViewedMessage);
    d.m_PoissonViewed = 1;
    ok = false;
    parameterShown = 1;
    out.page = StructurePage::Advanced;
  }

  // This check comes last so that its page and parameter replace those of the Poisson check. It
  // leaves ok alone; the return below is what keeps the structure from being marked done.
  if (z.modulus) {
    parameterShown = 0;
    if (d.StrucMode == 0) {
      out.messages.push_back(kZeroModulusBasicMessage);
      out.page = StructurePage::Basic;
    } else if (d.StrucMode == 1 && z.hmaModulus) {
      // At the Intermediate level a zero found only in layers that are not asphalt goes on to the
      // last branch and the Advanced page.
      out.messages.push_back(kZeroHmaModulusMessage);
      out.page = StructurePage::Intermediate;
    } else {
      out.messages.push_back(kZeroModulusMessage);
      out.page = StructurePage::Advanced;
    }
    return out;
  }

  if (ok) {
    d.m_StructureDone = 1;
    CopyLayerNames(d, rows);
    out.done = true;
  }
  return out;
}
