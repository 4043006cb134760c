#pragma once
// A window for the grid's core: a fixed client area, a recording device
// context, and a log of invalidations, scroll-bar changes and notifications
// (with the owner's answers scripted per code).

#include <map>
#include <memory>
#include <vector>

#include "grid/GridWindow.h"
#include "platform/RecordingDC.h"

namespace gridtest {

struct Notice {
  int code;
  grid::CCellID cell;
  friend bool operator==(const Notice&, const Notice&) = default;
};

class FakeWindow : public grid::IGridWindow {
 public:
  explicit FakeWindow(int width = 200, int height = 100) : client{0, 0, width, height} {}

  // The window's area less the scroll bars shown.
  platform::Rect ClientRect() const override {
    return {0, 0, client.right - (vertShown ? 18 : 0), client.bottom - (horzShown ? 18 : 0)};
  }
  void Invalidate(const platform::Rect* r, bool) override {
    invalidated.push_back(r ? *r : ClientRect());
  }
  long Notify(int code, grid::CCellID cell) override {
    notices.push_back({code, cell});
    auto it = answers.find(code);
    return it == answers.end() ? 0 : it->second;
  }
  long NotifyCacheHint(const grid::CCellRange& range) override {
    hints.push_back(range);
    return 0;
  }
  long NotifyDispInfo(grid::GridDispInfo& info) override {
    if (fill) fill(info.item);
    return 0;
  }
  platform::DeviceContext* GetDC() override { return dcAvailable ? &dc : nullptr; }
  void ReleaseDC(platform::DeviceContext*) override {}
  void ShowScrollBar(int bar, bool show) override {
    if (bar == grid::SB_HORZ || bar == grid::SB_BOTH) horzShown = show;
    if (bar == grid::SB_VERT || bar == grid::SB_BOTH) vertShown = show;
  }
  void SetScrollRange(int, int, int) override {}
  void SetCapture(bool on) override { captured = on; }
  bool HasCapture() const override { return captured; }
  void PostCommand() override { ++commands; }
  void StartTimer(unsigned id, int) override { timer = id; }
  void KillTimer(unsigned) override { timer = 0; }
  grid::IInPlaceEditor* CreateInPlaceEdit(const platform::Rect& r, unsigned, unsigned, int row, int col,
                                          const std::string& text, unsigned nChar) override {
    editorRect = r;
    editStart = {row, col};
    editText = text;
    editChar = nChar;
    return nullptr;
  }
  bool captured = false;
  int commands = 0;
  unsigned timer = 0;
  platform::Rect editorRect;
  grid::CCellID editStart;
  std::string editText;
  unsigned editChar = 0;
  int ScrollBarSize() const override { return 18; }

  platform::Rect client;
  platform::RecordingDC dc{{640, 480}, "window"};
  bool dcAvailable = true;
  std::vector<platform::Rect> invalidated;
  std::vector<Notice> notices;
  std::vector<grid::CCellRange> hints;
  std::map<int, long> answers;
  std::function<void(grid::GV_ITEM&)> fill;
  bool horzShown = false, vertShown = false;
};

// Installs a recording screen context for the default cells' measures while
// alive (the model's text: a character is half the font's height wide).
class ScopedScreenDC {
 public:
  ScopedScreenDC() {
    grid::SetScreenDCFactory([] { return std::make_unique<platform::RecordingDC>(); });
  }
  ~ScopedScreenDC() { grid::SetScreenDCFactory(nullptr); }
};

}  // namespace gridtest
