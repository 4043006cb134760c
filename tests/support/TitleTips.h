#pragma once
// What a test of a grid's title tip measures: the cell's text rectangle,
// which the tip's text must fit to stay hidden, and a text's width as the tip
// shows it (a space either side), in the cell's font or in a window's, and
// the colour of a pixel of the tip as drawn.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>

#include "grid/GridCtrl.h"

namespace fixture {

// Width of the text rectangle of cell (row, col), which the tip is placed on.
int TipRoom(grid::CGridCtrl& grid, int row, int col);
// Width of " text " in the cell's font, measured as the cell's drawing
// measures its text (through the device context, on the screen).
int TipWidthInCellFont(grid::CGridCtrl& grid, int row, int col, const std::string& text);
// Width of " text " in `font`.
int TipWidthInFont(const QFont& font, const std::string& text);
// A run of x's that fits the cell's text rectangle in the cell's font and not
// in `windowFont` (fitsInCellFont), or the other way round; empty, with a
// test failure, when the two fonts measure alike.
std::string TextFittingOneFontOnly(grid::CGridCtrl& grid, int row, int col, const QFont& windowFont,
                                   bool fitsInCellFont);
// The middle of cell (row, col), in the grid window's client coordinates.
QPoint CellMiddle(grid::CGridCtrl& grid, int row, int col);
// The colour of pixel (x, y) of a grabbed tip, alpha left out.
platform::Color PixelColour(const QImage& image, int x, int y);

}  // namespace fixture
