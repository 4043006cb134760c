/*
 * Gives the application its style, palette, default font and number format, and converts dialog
 * units to pixels. ApplyLook does the setup in one call on an existing QApplication. The
 * conversion functions hold no state, while CaptionWidth reads the application font and so depends
 * on ApplyLook having run.
 */
#include "platform/qt/Look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <clocale>

#include "platform/DeviceContext.h"
#include "platform/qt/Fonts.h"

namespace platform {

namespace {

// Fusion, without pictures on dialog buttons (the original's buttons carry text only).
class ClassicStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the Fusion style it wraps; hints not overridden below are
  // passed on to it.
  ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The classic three-dimensional grey of the original's windows.
QPalette ClassicPalette() {
  const QColor face(212, 208, 200), shadow(128, 128, 128), dark(64, 64, 64);
  QPalette p;
  p.setColor(QPalette::Window, face);
  p.setColor(QPalette::Button, face);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(233, 231, 227));
  p.setColor(QPalette::Mid, shadow);
  p.setColor(QPalette::Dark, dark);
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, QColor(10, 36, 106));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::Link, Qt::blue);
  p.setColor(QPalette::PlaceholderText, shadow);
  // Has to follow the calls above: setColor without a group writes every group, so it would
  // overwrite these disabled greys.
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(QPalette::Disabled, role, shadow);
  return p;
}

}  // namespace

// Covers both the C library and Qt, so that 1.5 is written and read with a point under any user
// locale. It must run after QApplication is constructed, because on Unix that constructor adopts
// the locale of the environment.
void PinNumberLocale() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

void ApplyLook(QApplication& app) {
  PinNumberLocale();
  app.setStyle(new ClassicStyle);
  app.setPalette(ClassicPalette());
  app.setFont(qt::DialogFont("MS Sans Serif", 8));
}

// Four horizontal units make 6 pixels and eight vertical ones make 13, so 8 by 8 units become 12
// by 13 pixels.
int DluToPixelsX(int dlu) { return MulDiv(dlu, 6, 4); }
int DluToPixelsY(int dlu) { return MulDiv(dlu, 13, 8); }

// Converts the edges and subtracts, rather than converting the size, so that touching controls
// still touch after rounding. With y = 1 and cy = 1 the edges 1.625 and 3.25 become 2 and 3, a
// height of 1, and a control at y = 2 starts at exactly 3.
QRect DluToPixels(int x, int y, int cx, int cy) {
  const int left = DluToPixelsX(x), top = DluToPixelsY(y);
  return QRect(left, top, DluToPixelsX(x + cx) - left, DluToPixelsY(y + cy) - top);
}

int CaptionWidth(const QString& caption) {
  constexpr int kCaptionPixels = 13, kCaptionBarRoom = 100;
  // Window systems draw captions in their own face, most often the plain
  // sans-serif one, which runs wider than the dialog font: the wider of the two.
  int widest = 0;
  // Both candidates are measured bold and at the same pixel size, so only their faces differ.
  for (QFont font : {QApplication::font(), QFont(QStringLiteral("Sans"))}) {
    font.setBold(true);
    font.setPixelSize(kCaptionPixels);
    widest = std::max(widest, QFontMetrics(font).horizontalAdvance(caption));
  }
  // The fixed room is added even for an empty caption, which therefore yields 100.
  return widest + kCaptionBarRoom;
}

}  // namespace platform
