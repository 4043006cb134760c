/*
 * Draws banners, equation text, ellipses and traffic figures into off-screen device contexts and
 * checks the resulting pixels. Each test fills or creates its own context, calls the drawing
 * helpers, then reads the image back through At for single colours or Ink for the extent of what
 * was drawn. Some tests end by passing the image to Shot, which writes nothing unless its
 * environment variable is set, so the checks never depend on it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "platform/qt/QtDeviceContext.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::Rgb;
using platform::qt::QtDeviceContext;

// Drops the alpha byte of the QRgb, so that the result compares equal to colours built with Rgb.
Color At(const QImage& image, int x, int y) {
  QRgb p = image.pixel(x, y);
  return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// Bounding box of every pixel that differs from the background. Right and bottom are exclusive: a
// single pixel at (3, 4) gives {3, 4, 4, 5}. An image with no such pixel gives an empty Rect.
Rect Ink(const QImage& image, Color background) {
  // Starts inside out, so the first differing pixel sets all four sides; right stays -1 only if
  // none is found.
  Rect box{1 << 20, 1 << 20, -1, -1};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, y) != background)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  return box.right < 0 ? Rect{} : box;
}

// Saves a picture for a person to look at when LAYRIX_SHOT_DIR names a folder.
void Shot(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) image.save(QString(dir) + "/" + name + ".png");
}

constexpr Color kForm = Rgb(240, 240, 240);

TEST(BannerOnTheForm, AndOnlyPathKeepsTheFormWhereTheMaskSays) {
  platform::Dib picture, keyed;
  platform::Palette palette362, palette174;
  ASSERT_TRUE(LoadBitmapAndPalette(362, picture, palette362));
  ASSERT_TRUE(LoadBitmapAndPalette(174, keyed, palette174));

  QtDeviceContext form({630, 406}, false);
  form.FillSolidRect({0, 0, 630, 406}, kForm);
  auto image = MakeBitmapDC(form, picture);
  // The mask comes from a context of its own because CreateColorMask blackens the transparent
  // pixels of its source; the picture to be drawn must stay untouched.
  auto maskSource = MakeBitmapDC(form, keyed);
  std::unique_ptr<platform::DeviceContext> mask;
  CreateColorMask(*maskSource, mask, Rgb(255, 0, 0), 0, 0);

  // Version code 0, as on this platform: only the picture, ANDed on.
  DrawMaskedBitmap(&form, mask.get(), 0, 0, 630, 406, image.get(), 0, 0, 0);
  Shot(*form.Image(), "banner-and-only");

  int background = 0, picturePixels = 0;
  for (int y = 0; y < 406; ++y)
    for (int x = 0; x < 630; ++x) {
      const Color shown = At(*form.Image(), x, y);
      if (mask->GetPixel({x, y}) == platform::kWhite) {  // transparent
        ASSERT_EQ(shown, kForm) << x << "," << y;
        ++background;
      } else {
        // The form is 0xF0 in each channel, so the AND clears the low four bits of the picture: a
        // channel of 200 (0xC8) shows as 192 (0xC0).
        ASSERT_EQ(shown, picture.PixelAt(x, y) & kForm) << x << "," << y;
        ++picturePixels;
      }
    }
  // Most of the form shows through; the picture is there too.
  EXPECT_GT(background, 630 * 406 / 2);
  // Without the two counts a mask that is all white would pass the loop above.
  EXPECT_GT(picturePixels, 10000);
}

TEST(BannerOnTheForm, FullPathWithABlackenedImageAlsoKeepsTheBackground) {
  platform::Dib keyed;
  platform::Palette palette;
  ASSERT_TRUE(LoadBitmapAndPalette(174, keyed, palette));
  QtDeviceContext form({630, 406}, false);
  form.FillSolidRect({0, 0, 630, 406}, Rgb(0, 128, 0));
  auto image = MakeBitmapDC(form, keyed);
  std::unique_ptr<platform::DeviceContext> mask;
  CreateColorMask(*image, mask, 0, 0, 0);  // 0: the colour at (0, 0), pure red here
  EXPECT_EQ(image->GetPixel({0, 0}), platform::kBlack);  // blackened where transparent

  // The last argument, 5 here and 0 in the test before, selects the full path.
  DrawMaskedBitmap(&form, mask.get(), 0, 0, 630, 406, image.get(), 0, 0, 5);
  EXPECT_EQ(At(*form.Image(), 0, 0), Rgb(0, 128, 0));
  EXPECT_EQ(At(*form.Image(), 629, 405), Rgb(0, 128, 0));
  for (int y = 0; y < 406; y += 3)
    for (int x = 0; x < 630; x += 3) {
      // Picture colours must arrive unaltered. Merely ANDing them onto this green would remove all
      // their red and blue.
      const Color want = keyed.PixelAt(x, y) == Rgb(255, 0, 0) ? Rgb(0, 128, 0) : keyed.PixelAt(x, y);
      ASSERT_EQ(At(*form.Image(), x, y), want) << x << "," << y;
    }
}

TEST(EquationPixels, EachRunInksInsideWhatMeasuringReports) {
  const LogFont font = MakeLogFont(16, 0, "Times New Roman", false, true);
  const LogFont greek = MakeLogFont(16, 0, "Symbol", false, true);
  QtDeviceContext whole({260, 80}, false);
  platform::Point at{10, 20};
  struct Run {
    const LogFont* font;
    int level;
    const char* text;
  };
  for (Run run : {Run{&greek, 0, "e"}, Run{&font, -1, "max"}, Run{&font, 1, "2"}, Run{&font, 0, "= N"},
                  Run{&font, -2, "f,j"}, Run{&font, 2, "k3"}}) {
    // A fresh context for each run keeps Ink from seeing the earlier ones; the shared context
    // collects the whole equation for the picture.
    QtDeviceContext alone({260, 80}, false);
    const Rect measured = MeasureEquationText(alone, *run.font, at.x, at.y, run.level, run.text);
    const platform::Point next = DrawEquationText(alone, *run.font, at.x, at.y, run.level, run.text, true);
    DrawEquationText(whole, *run.font, at.x, at.y, run.level, run.text, true);
    const Rect ink = Ink(*alone.Image(), platform::kWhite);
    ASSERT_FALSE(ink.IsEmpty()) << run.text;
    // Vertically the run stays in its measured band; across it is no wider than
    // measured (drawn a little left of x at other levels) and ends before the next run.
    EXPECT_GE(ink.top, measured.top) << run.text;
    EXPECT_LE(ink.bottom, measured.bottom + 1) << run.text;
    EXPECT_LE(ink.Width(), measured.Width() + 1) << run.text;
    EXPECT_LE(ink.right, next.x) << run.text;
    // A raised or lowered run must not shift the line: the next run starts from the same y.
    EXPECT_EQ(next.y, at.y);
    at = next;
  }
  Shot(*whole.Image(), "equation");
}

TEST(PixelEllipseFill, StaysInsideTheEllipsesRectangle) {
  // A long, thin ellipse: its pixel outline has gaps along the sides.
  QtDeviceContext dc({60, 340}, false);
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::kBlack});
  dc.SelectBrush(platform::SolidBrush(Rgb(0, 200, 0)));
  // The height, 300, comes before the width, 6. A fill leaking through a gap in the outline would
  // spread far beyond the bounds checked below.
  DrawPixelEllipse(&dc, 20, 10, 300, 6, false);
  const Rect ink = Ink(*dc.Image(), platform::kWhite);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 20 + 6 + 2);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 10 + 300 + 2);
  // The centre is x = 20 + 6 / 2 = 23 and y = 10 + 300 / 2 = 160.
  EXPECT_EQ(At(*dc.Image(), 23, 160), Rgb(0, 200, 0));  // filled from the centre
  // Any clipping used for the fill must be gone afterwards, or later drawing on this context would
  // be cut off.
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 60, 340}));

  QtDeviceContext round({40, 40}, false);
  round.SelectBrush(platform::SolidBrush(Rgb(0, 0, 255)));
  DrawPixelEllipse(&round, 5, 5, 24, 24, false);
  EXPECT_EQ(At(*round.Image(), 17, 17), Rgb(0, 0, 255));
  // (6, 6) lies in the bounding square but 11 pixels from the centre (17, 17) on both axes, about
  // 15.6 away against a radius of 12.
  EXPECT_EQ(At(*round.Image(), 6, 6), platform::kWhite);  // the corner outside the ring
  Shot(*dc.Image(), "pixel-ellipse");
}

TEST(TrafficFigures, TruckAndTyresForALook) {
  QtDeviceContext dc({260, 60}, false);
  dc.FillSolidRect({0, 0, 260, 60}, kForm);
  dc.SetBkColor(kForm);
  platform::Point p{6, 10};
  // Each call returns where the next part begins, so the four parts join up only if p is carried
  // along.
  p = DrawVehiclePart(&dc, p.x, p.y, Rgb(255, 255, 0), 2, 0, false, 0);
  p = DrawVehiclePart(&dc, p.x, p.y, Rgb(255, 255, 0), 4, 2, true, 0);
  p = DrawVehiclePart(&dc, p.x, p.y, Rgb(255, 255, 0), 3, 0, false, 0);
  p = DrawVehiclePart(&dc, p.x, p.y, Rgb(255, 255, 0), 4, 3, true, 1);
  EXPECT_EQ(p.x, 6 + 9 + 18 + 2 + 20);
  DrawVehiclePart(&dc, 80, 10, Rgb(255, 255, 0), 1, 0, false, 0);
  DrawVehiclePart(&dc, 140, 14, Rgb(255, 255, 0), 0, 0, false, 0);
  DrawTireSet(&dc, 180, 10, 2, 2, 0);
  DrawHandIcon(&dc, 230, 10);
  DrawArrowCursorIcon(&dc, 250, 10);
  // Column 55 is where the last part ended; the separate figures start at 80 or beyond and leave
  // it alone.
  EXPECT_EQ(At(*dc.Image(), 6 + 9 + 18 + 2 + 20, 30), kForm);  // nothing past the last part
  Shot(*dc.Image(), "traffic");
}

}  // namespace
