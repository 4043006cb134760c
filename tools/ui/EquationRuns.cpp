/*
 * Lays out equation text by chaining: each piece is drawn at the point the previous one returned,
 * so measuring a line and drawing it share one path.
 */
#include "tools/ui/EquationRuns.h"

const LogFont kEquationUpright = MakeLogFont(14.5, 0, "Times New Roman", false, false);
const LogFont kEquationItalic = MakeLogFont(14.5, 0, "Times New Roman", false, true);
const LogFont kEquationGreek = MakeLogFont(14.5, 0, "Symbol", false, false);

platform::Point DrawRuns(platform::DeviceContext& dc, platform::Point p, std::initializer_list<EquationRun> runs) {
  for (const EquationRun& r : runs)
    p = DrawEquationText(dc, *r.font, p.x, p.y, r.level, r.text, r.font->italic && r.level < 0);
  return p;
}

int RunsWidth(platform::DeviceContext& dc, std::initializer_list<EquationRun> runs) {
  const int saved = dc.SaveDC();
  // The clip lies left of and above the origin, so nothing shows; starting at x = 0 makes the end
  // point's x the width.
  dc.IntersectClipRect({-2, -2, -1, -1});
  const platform::Point end = DrawRuns(dc, {0, 0}, runs);
  dc.RestoreDC(saved);
  return end.x;
}

void DrawSymbolLeftOf(platform::DeviceContext& dc, const platform::Rect& edit, const char* letter,
                      const LogFont& font, const char* index) {
  const unsigned align = dc.SetTextAlign(platform::TA_RIGHT);
  platform::Point p{edit.left - 3, edit.top - 3};
  // Right alignment builds the symbol backwards: the index goes first, then the letter ends where
  // the index begins.
  if (*index) p = DrawEquationText(dc, kEquationUpright, p.x, p.y, -1, index, false);
  DrawEquationText(dc, font, p.x, p.y, 0, letter, false);
  dc.SetTextAlign(align);
}
