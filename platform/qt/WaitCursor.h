#pragma once
// The hourglass while a long operation holds the program: shown for the life
// of the object, the previous cursor back afterwards.

#include <QApplication>
#include <QCursor>

namespace platform {

class ScopedWaitCursor {
 public:
  ScopedWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~ScopedWaitCursor() { QApplication::restoreOverrideCursor(); }
  ScopedWaitCursor(const ScopedWaitCursor&) = delete;
  ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

}  // namespace platform
