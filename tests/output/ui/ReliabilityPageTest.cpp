// The Reliability page after the output view's update: the levels
// recommended by design traffic in their static, and the painted recommended
// level (with the design traffic of a load spectrum) clear of every control.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>

#include "app/EquationText.h"
#include "output/ReliabilityPage.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/QtDeviceContext.h"
#include "support/Projects.h"

namespace {

using RelIds = dlg::OutputReliability;

constexpr char kRecommendation[] =
    "Run Monte Carlo to verify final design.  Recommended Minimum Reliability Levels:\n"
    "85% for < 1 million ESALs, 90% for 1 to 15 million ESALs, 95% for > 15 million ESALs";

struct TrafficCase {
  const char* name;
  bool spectrum;
  bool research;
};

class ReliabilityPageTest : public OutputViewTest, public testing::WithParamInterface<TrafficCase> {
 protected:
  // The first design (under ESALs or its load spectrum of 12,345,678 design
  // ESALs) on the Reliability page.
  COutputPPage2& Open() {
    const TrafficCase& c = GetParam();
    LayrixDocData d = c.spectrum ? fixture::FirstDesignSpectrum() : fixture::FinishedFirstDesign();
    d.ResearchMode = c.research;
    if (c.spectrum) d.ESAL = 12345678;
    OpenOutput(d);
    view->Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    return view->Sheet().m_Page2;
  }
};

// The static holds the text whole: its two lines fit its width and height.
TEST_P(ReliabilityPageTest, RecommendationShowsTheLevelsByDesignTraffic) {
  COutputPPage2& page = Open();
  UiDriver ui(page);
  EXPECT_EQ(ui.Text(RelIds::kRecommendation), kRecommendation);
  EXPECT_TRUE(ui.Visible(RelIds::kRecommendation));
  const QWidget* shown = page.GetDlgItem(RelIds::kRecommendation);
  const QRect needed = QFontMetrics(shown->font()).boundingRect(QRect(0, 0, shown->width(), 1000), Qt::TextWordWrap,
                                                                QString::fromLatin1(kRecommendation));
  EXPECT_LE(needed.height(), shown->height()) << "two lines, none cut";
  EXPECT_LE(needed.width(), shown->width());
}

// The recommended level (red until both Monte Carlo reliabilities reach it,
// then green) and, for a load spectrum, "Calculated ESALs:" over the design
// traffic in millions: the level at the right, the traffic lines at the left
// one under the other, all within the page and over no control, measured in
// the fonts the page paints with.
TEST_P(ReliabilityPageTest, RecommendedLevelIsPaintedClearOfTheControls) {
  const bool spectrum = GetParam().spectrum;
  COutputPPage2& page = Open();
  platform::RecordingDC dc({page.width(), page.height()});
  page.PaintRecommendation(dc);
  const std::vector<platform::DcCall> texts = dc.CallsOf("TextOut");
  const std::vector<std::string> expected =
      spectrum ? std::vector<std::string>{"Recommended Reliability: 90%", "Calculated ESALs:", "12.3 million"}
               : std::vector<std::string>{"Recommended Reliability: 85%"};
  ASSERT_EQ(texts.size(), expected.size());
  EXPECT_EQ(texts[0].textColor, platform::Rgb(255, 0, 0)) << "before any run";

  const LogFont font = MakeLogFont(10, 0, "Arial", true, false);
  platform::qt::QtDeviceContext screen({page.width(), page.height()}, false);
  std::vector<QRect> painted;
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i]);
    const platform::Rect r = MeasureEquationText(screen, font, texts[i].args[0], texts[i].args[1], 0, texts[i].text);
    painted.push_back(platform::qt::ToQRect(r));
    EXPECT_TRUE(page.rect().contains(painted.back())) << texts[i].text;
    for (const platform::DialogControl& control : page.Template()->controls) {
      if (control.id == RelIds::kEsalPlace || control.id == RelIds::kLevelPlace) continue;
      EXPECT_FALSE(painted.back().intersects(page.ControlRect(control.id)))
          << texts[i].text << " over control " << control.id;
    }
  }
  if (spectrum) {
    EXPECT_EQ(texts[1].textColor, platform::kBlack);
    EXPECT_GE(painted[2].top(), painted[1].bottom()) << "the traffic under its caption";
    EXPECT_EQ(painted[2].left(), painted[1].left());
    EXPECT_GT(painted[0].left(), std::max(painted[1].right(), painted[2].right())) << "the level at the right";
  }

  view->Data().reliability.m_dFatigueReliability = 95;
  view->Data().reliability.m_dRuttingReliability = RecommendedReliability(doc->ESAL);
  dc.ClearCalls();
  page.PaintRecommendation(dc);
  EXPECT_EQ(dc.CallsOf("TextOut")[0].textColor, platform::Rgb(0, 128, 0)) << "both reliabilities reach the level";
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, ReliabilityPageTest,
    testing::Values(TrafficCase{"EsalStandardMode", false, false}, TrafficCase{"LoadSpectrumResearchMode", true, true}),
    [](const testing::TestParamInfo<TrafficCase>& info) { return std::string(info.param.name); });

}  // namespace
