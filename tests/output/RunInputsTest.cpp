// The run inputs of a project hold what its runs read: a member a run reads
// only under a condition moves the set where the design meets it, and is
// left out where it does not, so that a value no run of the design reads
// (written whole by a dialog's OK, or following the structure's structural
// number) keeps the stored reliabilities; there the damage and a Monte Carlo
// run with the same seed are the same to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "output/RunInputs.h"
#include "structure/LayerTypes.h"
#include "support/HmaFixtures.h"
#include "support/Projects.h"
#include "support/RealOutput.h"

namespace {

// Every model's Monte Carlo reliability of a short run of `d`, the quick
// estimates last.
std::vector<double> MonteCarloOf(LayrixDocData d) {
  fixture::RealOutput output;
  d.MCCycles = 20;
  EXPECT_TRUE(output.update.InitialUpdate(d));
  output.view.m_bBasicPageWindow = 1;
  output.view.req.m_bRunMonteCarlo = 1;
  EXPECT_TRUE(output.update.Update(d));
  std::vector<double> values(d.FatMCRel.begin(), d.FatMCRel.end());
  values.insert(values.end(), d.RutMCRel.begin(), d.RutMCRel.end());
  return values;
}

// The first design with its asphalt in three lifts of 2, 2 and 1 in.
LayrixDocData ThreeLifts() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.nLifts[0] = 2;
  d.HMALifts[0] = d.HMALifts[1] = 2;
  d.HMALifts[2] = 1;
  return d;
}

// HMA 5 in. over HMA 3 in. over the first design's base and soil.
LayrixDocData TwoAsphaltLayers() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.nMat[1] = LayerType::Hma;
  d.LayerMaterialCodes[1][LayerType::Hma] = 28;
  d.nMat[2] = LayerType::AggregateBase;
  d.LayerMaterialCodes[2][LayerType::AggregateBase] = 2;
  d.H[1] = 3;
  d.H[2] = 8;
  d.HMALayers = 3;
  d.m_LastAsphaltLayer = d.m_LastHMALayer = 1;
  d.m_EvalLayer = 3;
  d.m_EMin[1] = 100000, d.m_EMax[1] = 5000000;
  return d;
}

struct MemberCase {
  const char* name;
  LayrixDocData (*design)();
  void (*move)(LayrixDocData&);
  bool read;  // the design's runs read the member: the set moves
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

void DoubleTheEsals(LayrixDocData& d) { d.ESAL = 2 * d.ESAL + 1000; }
void LiftThreesAirVoids(LayrixDocData& d) { d.bitVa(2) += 1.5; }
void LayerFoursAirVoids(LayrixDocData& d) { d.bitVa(3) += 1.5; }
void LayerTwosAirVoids(LayrixDocData& d) { d.bitVa(1) += 1.5; }
void SteeperFwdLine(LayrixDocData& d) { d.m_ExtraValueList8[3] = -0.022; }

class RunInputMember : public testing::TestWithParam<MemberCase> {};

TEST_P(RunInputMember, IsInTheSetWhereTheDesignsRunsReadIt) {
  const MemberCase& c = GetParam();
  const LayrixDocData before = c.design();
  LayrixDocData moved = before;
  c.move(moved);
  ASSERT_FALSE(moved == before);
  EXPECT_EQ(RunInputsOfProject(before)->Same(*RunInputsOfProject(moved)), !c.read);
  if (c.read) return;
  EXPECT_EQ(fixture::OutputDamages(before), fixture::OutputDamages(moved));
  const std::vector<double> reliabilities = MonteCarloOf(before);
  EXPECT_GT(*std::max_element(reliabilities.begin(), reliabilities.end()), 0) << "the run went";
  EXPECT_EQ(MonteCarloOf(moved), reliabilities);
}

INSTANTIATE_TEST_SUITE_P(
    Members, RunInputMember,
    testing::Values(
        // The daily ESAL: the overlay's serviceability alone reads it.
        MemberCase{"EsalsOfADesignThatIsNoOverlay", fixture::FinishedFirstDesign, DoubleTheEsals, false},
        MemberCase{"EsalsOfAnOverlay", fixture::OverlayFirstDesign, DoubleTheEsals, true},
        // The mix records: one asphalt layer in lifts takes its last lift's.
        MemberCase{"LiftThreesRecordUnderOneLift", fixture::FinishedFirstDesign, LiftThreesAirVoids, false},
        MemberCase{"LiftThreesRecordUnderThreeLifts", ThreeLifts, LiftThreesAirVoids, true},
        // Asphalt layers each take their own.
        MemberCase{"RecordOfALayerOfNoAsphalt", TwoAsphaltLayers, LayerFoursAirVoids, false},
        MemberCase{"RecordOfTheSecondAsphaltLayer", TwoAsphaltLayers, LayerTwosAirVoids, true},
        // The FWD line of the old asphalt: read with its moduli from the tests.
        MemberCase{"FwdLineWithDefaultModuli", [] { return fixture::OldAsphaltOverlay(false); }, SteeperFwdLine, false},
        MemberCase{"FwdLineWithModuliFromTheTests", [] { return fixture::OldAsphaltOverlay(true); }, SteeperFwdLine, true}),
    [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

}  // namespace
