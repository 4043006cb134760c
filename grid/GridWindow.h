#pragma once
// What the grid's core asks of the window that shows it. The grid works without
// one (the table exists before its window); with one attached it paints,
// invalidates, scrolls and tells its owner what happens through this interface.

#include <functional>
#include <memory>
#include <string>

#include "grid/GridTypes.h"
#include "platform/DeviceContext.h"

namespace grid {

constexpr int SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3;
// Scroll requests (OnHScroll / OnVScroll codes; the "up" codes scroll left too).
constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
              SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7;
constexpr unsigned MK_SHIFT = 0x04, MK_CONTROL = 0x08;
constexpr unsigned VK_LBUTTON = 1;
constexpr unsigned DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2;
constexpr unsigned kAutoScrollTimer = 513;

// The live in-place editor of a cell (created by the window).
class IInPlaceEditor {
 public:
  virtual ~IInPlaceEditor() = default;
  virtual void EndEdit() = 0;             // ends the edit as a loss of focus does
  virtual void SendChar(unsigned nChar) = 0;  // a character typed while editing
};

// Edit styles handed to the editor.
constexpr unsigned ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2;

class CGridCtrl;

class IGridWindow {
 public:
  // A window that goes first detaches itself from its grid, so that the grid
  // (a dialog's member, say, or a test's local) never calls a dead window.
  virtual ~IGridWindow();
  // Client rectangle (0, 0, width, height), without the scroll bars shown.
  virtual platform::Rect ClientRect() const = 0;
  // Invalidates r (the whole client area when null).
  virtual void Invalidate(const platform::Rect* r, bool erase) = 0;
  // Sends a notification to the owner and returns its answer (0 when there is
  // no owner).
  virtual long Notify(int code, CCellID cell) = 0;
  virtual long NotifyCacheHint(const CCellRange& range) = 0;
  virtual long NotifyDispInfo(GridDispInfo& info) = 0;
  // A device context on the window, or null; give it back with ReleaseDC.
  virtual platform::DeviceContext* GetDC() = 0;
  virtual void ReleaseDC(platform::DeviceContext* dc) = 0;
  // Scroll bars: show or hide one (SB_HORZ, SB_VERT or SB_BOTH), and set the
  // range 0..max and page of one.
  virtual void ShowScrollBar(int bar, bool show) = 0;
  virtual void SetScrollRange(int bar, int max, int page) = 0;
  // Width of a vertical scroll bar plus its border (and height of a horizontal).
  virtual int ScrollBarSize() const { return 18; }
  // ---- for the mouse gestures
  enum class Cursor { Arrow, SizeWE, SizeNS };
  virtual void SetCursor(Cursor) {}
  virtual void SetFocusToGrid() {}
  virtual void SetCapture(bool capture) {}
  virtual bool HasCapture() const { return false; }
  virtual void StartTimer(unsigned id, int milliseconds) {}
  virtual void KillTimer(unsigned id) {}
  // Posts the command the owner gets after every left-button release over a cell.
  virtual void PostCommand() {}
  // Inverts a band of the window (the tracking line of a size drag).
  virtual void InvertRect(const platform::Rect& r) {}
  virtual void ShowTitleTip(const platform::Rect& textRect, const std::string& text,
                            const platform::Rect& hoverRect, const platform::FontSpec* font,
                            Color textColor, Color backColor) {}
  virtual void HideTitleTip() {}
  // Runs a drag of the text and returns the drop effect (DROPEFFECT_*).
  virtual unsigned DoDragDrop(const std::string& text) { return 0; }

  // The grid object is going away (a dialog's member grid dies before the
  // dialog's child windows): forget it.
  virtual void GridDestroyed() {}

  // Creates the in-place editor over rect; null when it cannot.
  virtual IInPlaceEditor* CreateInPlaceEdit(const platform::Rect& rect, unsigned style, unsigned id,
                                            int row, int col, const std::string& text,
                                            unsigned nChar) {
    return nullptr;
  }

 private:
  friend class CGridCtrl;
  CGridCtrl* attachedGrid_ = nullptr;  // set and cleared by CGridCtrl::AttachWindow
};

// The image list cells draw their images from.
class IGridImageList {
 public:
  virtual ~IGridImageList() = default;
  // Size of image `index`; false when there is no such image.
  virtual bool GetImageSize(int index, platform::Size& size) const = 0;
  virtual void Draw(platform::DeviceContext& dc, int index, platform::Point at) = 0;
};

// Where default cells measure their font when no grid window exists yet: the
// screen's device context. Without one installed they take fixed sizes.
using ScreenDCFactory = std::function<std::unique_ptr<platform::DeviceContext>()>;
void SetScreenDCFactory(ScreenDCFactory factory);
std::unique_ptr<platform::DeviceContext> CreateScreenDC();

}  // namespace grid
