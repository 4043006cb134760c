/*
 * Measures title-tip text against the room a grid cell gives it, in either of two fonts. Both
 * width functions pad the text through the same helper, so their results can be compared with each
 * other and with the cell's text rectangle.
 */
#include "support/TitleTips.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/qt/QtDeviceContext.h"

namespace fixture {

namespace {

std::string Shown(const std::string& text) { return " " + text + " "; }

}  // namespace

int TipRoom(grid::CGridCtrl& grid, int row, int col) {
  platform::Rect rect;
  grid::CGridCellBase* cell = grid.GetCell(row, col);
  if (!cell || !grid.GetCellRect(row, col, &rect) || !cell->GetTipTextRect(&rect)) {
    ADD_FAILURE() << "cell (" << row << ", " << col << ") has no text rectangle";
    return 0;
  }
  return rect.Width();
}

int TipWidthInCellFont(grid::CGridCtrl& grid, int row, int col, const std::string& text) {
  // Nothing is drawn here: the single pixel only gives the device context a surface to measure on.
  QImage surface(1, 1, QImage::Format_RGB32);
  platform::qt::QtDeviceContext dc(&surface);
  if (const grid::CGridCellBase* cell = grid.GetCell(row, col))
    if (const platform::FontSpec* font = cell->GetFont()) dc.SelectFont(*font);
  return dc.GetTextExtent(Shown(text)).cx;
}

int TipWidthInFont(const QFont& font, const std::string& text) {
  return QFontMetrics(font).horizontalAdvance(QString::fromStdString(Shown(text)));
}

std::string TextFittingOneFontOnly(grid::CGridCtrl& grid, int row, int col, const QFont& windowFont,
                                   bool fitsInCellFont) {
  const int room = TipRoom(grid, row, col);
  std::string text;
  // Grows the text until it is wider than twice the room in both fonts. With room 50, padding 6
  // and an x of 6 in the cell and 7 in the window, seven x's measure 48 and 55, so that text fits
  // the cell's font only.
  while (TipWidthInCellFont(grid, row, col, text) <= 2 * room || TipWidthInFont(windowFont, text) <= 2 * room) {
    text += 'x';
    const bool inCell = TipWidthInCellFont(grid, row, col, text) <= room;
    const bool inWindow = TipWidthInFont(windowFont, text) <= room;
    if (inCell == fitsInCellFont && inWindow != fitsInCellFont) return text;
  }
  ADD_FAILURE() << "no text fits the cell in one font only";
  return {};
}

QPoint CellMiddle(grid::CGridCtrl& grid, int row, int col) {
  platform::Rect rect;
  EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

platform::Color PixelColour(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return platform::Rgb(qRed(p), qGreen(p), qBlue(p));
}

}  // namespace fixture
