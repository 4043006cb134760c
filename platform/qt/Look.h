#pragma once
// The fixed look of every window, the same in the program and in the window
// tests: the Fusion style, a fixed palette, the dialog font of the face map
// (platform/qt/Fonts.h) as the application font, dialog units with fixed base
// units, and number formatting of the C library pinned to the C locale
// whatever the user's locale is.

#include <QRect>

class QApplication;
class QString;

namespace platform {

// Style, palette and the application font. Call once, right after the
// QApplication is built; it also pins the number locale.
void ApplyLook(QApplication& app);

// Qt sets the C library's locale from the environment when the QApplication is
// built, so that under a comma-decimal locale printf writes "1,5" and strtod
// stops at the point. Number text and parsing must not depend on the user's
// locale: put LC_NUMERIC back to "C" and make Qt's default locale C as well.
void PinNumberLocale();

// Dialog units to pixels with the fixed base units of 6 x 13 pixels: 4 units
// across are 6 pixels, 8 units down are 13 pixels (rounded as MulDiv does).
int DluToPixelsX(int dlu);
int DluToPixelsY(int dlu);
// A control rectangle: each edge is converted, so widths follow the edges.
QRect DluToPixels(int x, int y, int cx, int cy);

// The width a window needs to show `caption` whole in its title bar as a
// window system draws it: the caption in bold at up to 13 pixels, beside the
// window's icon and its three buttons.
int CaptionWidth(const QString& caption);

}  // namespace platform
