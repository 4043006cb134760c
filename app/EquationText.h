#pragma once
// Equations drawn one run of text at a time: sub- and superscripts are runs in
// a smaller font on a shifted baseline, Greek letters runs in the "Symbol" face.
// Every window that shows a formula draws it with these, through the device
// context.

#include <string>
#include <string_view>

#include "platform/DeviceContext.h"

// A font description as the classic LOGFONT holds it. Made by MakeLogFont, its
// height is in tenths of a point (the point-font creation converts it).
struct LogFont {
  int height = 0;
  int width = 0;
  int escapement = 0;   // tenths of a degree
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;
  std::string face;  // at most 31 characters
};

constexpr int ANSI_CHARSET = 0;
constexpr int SYMBOL_CHARSET = 2;
constexpr int PROOF_QUALITY = 2;

// The description for equation drawing: size in tenths of a point (rounded),
// weight 700 or 400, proof quality, pitch and family 0x20, and the symbol
// character set only for the face "Wingdings".
LogFont MakeLogFont(double points, int escapement, std::string_view face, bool bold, bool italic);

// The font a point-size description gives on `dc` (the framework's point-font
// creation): the height in tenths of a point becomes a character height in
// logical units of the context.
platform::FontSpec CreatePointFont(const platform::DeviceContext& dc, const LogFont& font);

// Draws one run at (x, y) at a level (0 the main line, > 0 superscript, < 0
// subscript, |level| the depth) and returns where the next run starts.
platform::Point DrawEquationText(platform::DeviceContext& dc, const LogFont& font, int x, int y,
                                 int level, std::string_view text, bool italicKern);

// The rectangle the run covers at that level, without drawing.
platform::Rect MeasureEquationText(platform::DeviceContext& dc, const LogFont& font, int x, int y,
                                   int level, std::string_view text);
