// The equations of the transfer-function dialog drawn on the recording
// device context: the runs in their order with their faces and levels, the
// symbols following the controls they stand for, exponents above their
// subscripts; and the rut-depth model's coefficient symbols, each k clear of
// its index.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "models/EquationRuns.h"
#include "platform/RecordingDC.h"
#include "res/Ids.h"

namespace {

using Ids = dlg::TransferFunctions;

// Control rectangles in client coordinates, with room between them.
std::map<int, platform::Rect> Layout() {
  return {
      {Ids::kFatigueGroup, {10, 10, 400, 200}},     {Ids::kRuttingGroup, {10, 210, 400, 400}},
      {Ids::kFatigueCCaption, {80, 80, 200, 92}},   {Ids::kStrainCaption, {80, 120, 300, 132}},
      {Ids::kModulusCaption, {80, 150, 300, 162}},  {Ids::kRuttingCCaption, {80, 280, 200, 292}},
      {Ids::kVerticalCaption, {80, 320, 300, 332}}, {Ids::kKF1, {340, 40, 390, 60}},
      {Ids::kKF2, {340, 70, 390, 90}},              {Ids::kKF3, {340, 100, 390, 120}},
      {Ids::kKR1, {340, 240, 390, 260}},            {Ids::kKR2, {340, 270, 390, 290}},
  };
}

std::vector<platform::DcCall> Draw(const std::map<int, platform::Rect>& rects) {
  platform::RecordingDC dc({640, 480});
  const auto steps = TransferFunctionEquations();
  DrawEquation(dc, steps, [&](int id) { return rects.at(id); });
  return dc.CallsOf("TextOut");
}

TEST(TransferFunctionEquations, RunsInOrderWithTheirFaces) {
  const std::vector<platform::DcCall> calls = Draw(Layout());
  std::string texts, faces;
  for (const platform::DcCall& c : calls) {
    texts += c.text + "|";
    faces += c.font.face == "Symbol" ? 'S' : c.font.italic ? 'I' : 'R';
  }
  // N_F = C_F K_F1 e_h^(K_F2) E^(K_F3), N_R = C_R K_R1 e_v^(K_R2); then the
  // symbols before the captions and the edits, right to left ("e" is the
  // Symbol face's epsilon).
  EXPECT_EQ(texts,
            "N|F| = |C|F|K|F|1|e|h|K|F|2|E|K|F|3|"
            "N|R| = |C|R|K|R|1|e|v|K|R|2|"
            "F|C|h|e|E|R|C|v|e|"
            "1|F|K|2|F|K|3|F|K|1|R|K|2|R|K|");
  EXPECT_EQ(faces,
            "IIRIIIIRSIIIRIIIR"
            "IIRIIIIRSIIIR"
            "IIISIIIIS"
            "RIIRIIRIIRIIRII");
}

TEST(TransferFunctionEquations, SymbolsFollowTheirControls) {
  std::map<int, platform::Rect> rects = Layout();
  const std::vector<platform::DcCall> before = Draw(rects);
  // Move the first coefficient's edit and the fatigue group.
  rects[Ids::kKF1] = {360, 45, 410, 65};
  rects[Ids::kFatigueGroup] = {20, 15, 410, 205};
  const std::vector<platform::DcCall> after = Draw(rects);
  ASSERT_EQ(before.size(), after.size());
  auto shift = [&](size_t i) {
    return std::pair(after[i].args[0] - before[i].args[0], after[i].args[1] - before[i].args[1]);
  };
  for (size_t i = 0; i < 17; ++i) EXPECT_EQ(shift(i), std::pair(10, 5)) << "fatigue run " << i;
  for (size_t i = 17; i < 30; ++i) EXPECT_EQ(shift(i), std::pair(0, 0)) << "rutting run " << i;
  const size_t kf1 = 17 + 13 + 9;
  for (size_t i = kf1; i < kf1 + 3; ++i) EXPECT_EQ(shift(i), std::pair(20, 5)) << "K_F1 run " << i;
  EXPECT_EQ(shift(kf1 + 3), std::pair(0, 0)) << "K_F2 stays";
}

TEST(TransferFunctionEquations, ExponentsStandAboveTheirSubscripts) {
  const std::vector<platform::DcCall> calls = Draw(Layout());
  // Run 10 is the strain's subscript "h", run 11 the exponent "K" drawn from
  // the same point; the exponent's own subscript rises with it.
  const platform::DcCall &h = calls[9], &k = calls[10], &f = calls[11];
  EXPECT_EQ(h.text, "h");
  EXPECT_EQ(k.text, "K");
  EXPECT_LT(k.args[1], h.args[1]);
  EXPECT_LT(f.args[1], h.args[1]);
  EXPECT_GT(f.args[0], k.args[0]);
  // Subscripts and exponents are drawn smaller than the line.
  EXPECT_LT(std::abs(f.font.height), std::abs(k.font.height));
  EXPECT_LT(std::abs(k.font.height), std::abs(calls[0].font.height));
}

// The rut-depth model's symbols beside its edits are drawn right-aligned,
// the subscript first: each symbol (the italic k of every coefficient, H, T,
// E, the Greek e) ends left of where its subscript begins, so that the
// subscript does not run into it.
TEST(RutDepthEquations, EachSubscriptedSymbolStandsClearOfItsSubscript) {
  platform::RecordingDC dc({640, 480});
  const auto steps = RutDepthEquations();
  DrawEquation(dc, steps, [](int id) {
    const int row = id % 100;
    return platform::Rect{300, 20 * row, 350, 20 * row + 12};
  });
  const std::vector<platform::DcCall> calls = dc.CallsOf("TextOut");
  auto rightAligned = [](const platform::DcCall& c) { return (c.textAlign & platform::TA_CENTER) == platform::TA_RIGHT; };
  std::vector<std::string> pairs;
  for (std::size_t n = 1; n < calls.size(); ++n) {
    const platform::DcCall& subscript = calls[n - 1];
    const platform::DcCall& symbol = calls[n];
    if (!rightAligned(subscript) || !rightAligned(symbol) || std::abs(subscript.font.height) >= std::abs(symbol.font.height)) continue;
    pairs.push_back(symbol.text + "_" + subscript.text);
    const int subscriptLeft =
        subscript.args[0] - platform::RecordingDC::CharWidth(subscript.font) * static_cast<int>(subscript.text.size());
    EXPECT_LT(symbol.args[0], subscriptLeft) << pairs.back();
  }
  const std::vector<std::string> expected = {"H_AC",   "T_annual", "E_AC", "E_SG", "e_v,base", "e_v,SG", "k_0", "k_1",
                                             "k_2",    "k_3",      "k_4",  "k_5",  "k_6",      "k_7",    "k_8", "k_9",
                                             "k_10"};
  EXPECT_EQ(pairs, expected);
}

}  // namespace
