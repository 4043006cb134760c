#pragma once
// A printer page for the layout tests: the recording device context (fixed
// text metrics: a character is half the font's height wide, a line the
// font's height tall) at 600 pixels per inch, and a page over all of it.

#include <vector>

#include "reports/PrintPage.h"
#include "platform/RecordingDC.h"

namespace printtest {

// A printer page of `widthIn` by 11 inches at 600 pixels per inch.
struct PrinterDC {
  explicit PrinterDC(double widthIn) : dc({static_cast<int>(widthIn * 600), 6600}) {
    dc.SetLogPixels(600);
    dc.SetPrinting(true);
  }
  platform::RecordingDC dc;
};

struct Printer : PrinterDC {
  explicit Printer(double widthIn = 8.0, int mapMode = 1, int orientation = 1)
      : PrinterDC(widthIn), page(platform::Rect{0, 0, dc.GetSurfaceSize().cx, 6600}, &dc, mapMode, orientation) {}
  std::vector<platform::DcCall> Texts() const { return dc.CallsOf("TextOut"); }
  CPrintPage page;
};

}  // namespace printtest
