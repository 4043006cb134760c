#pragma once
// Message boxes shown as the program shows them, answered as a strict
// recorder scripts them: each box is a real modal window that takes the focus
// from the window below and gives it back when it closes, so that what a box
// does to the focus (kill-focus checks, focus restore) happens in the test as
// it does for a user. A run of more than `limit` boxes is a loop: the boxes
// after it are only recorded, so the test ends and reports them.

#include <QRect>
#include <vector>

#include "platform/MessageBox.h"
#include "support/Fakes.h"

class ShownMessageBoxes : public platform::IMessageBox {
 public:
  explicit ShownMessageBoxes(MessageRecorder& recorder, int limit = 12)
      : recorder_(recorder), limit_(limit) {}
  platform::MbAnswer Show(const platform::MessageRequest& request) override;

  // Each box as it stood on the screen, with the window it belongs to.
  struct Shown {
    QRect box;    // frame geometry
    QRect owner;  // the owner window's frame geometry, empty without one
  };
  std::vector<Shown> shown;

 private:
  MessageRecorder& recorder_;
  int limit_;
};
