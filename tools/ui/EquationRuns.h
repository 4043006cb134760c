#pragma once
// The equations the mix tool dialogs draw: the 14.5-point faces they share
// (upright for numbers and words, italic for the variables, Symbol for the
// Greek letters) and runs of text drawn one after another.

#include <initializer_list>

#include "app/EquationText.h"
#include "platform/DeviceContext.h"

extern const LogFont kEquationUpright;
extern const LogFont kEquationItalic;
extern const LogFont kEquationGreek;

// A run of an equation: its text, font and level (0 the main line, > 0
// superscript, < 0 subscript).
struct EquationRun {
  const char* text;
  const LogFont* font;
  int level = 0;
};

// Draws the runs from `p` on and returns where the next run would start; an
// italic subscript tucks in under the letter before it.
platform::Point DrawRuns(platform::DeviceContext& dc, platform::Point p, std::initializer_list<EquationRun> runs);

// The width the runs take, measured by drawing them nowhere.
int RunsWidth(platform::DeviceContext& dc, std::initializer_list<EquationRun> runs);

// A symbol beside an edit: `letter` in `font` with an upright subscript
// `index` (may be empty), right-aligned just left of the edit's rectangle.
void DrawSymbolLeftOf(platform::DeviceContext& dc, const platform::Rect& edit, const char* letter,
                      const LogFont& font, const char* index);
