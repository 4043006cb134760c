/*
 * Beeps through Qt unless a hook is installed; scoped hooks nest, each restoring the one before,
 * so they must end in reverse order.
 */
#include "platform/qt/Beep.h"

#include <QApplication>
#include <utility>

namespace platform {

namespace {
BeepHook g_beepHook;
}  // namespace

void Beep() {
  if (g_beepHook) g_beepHook();
  else QApplication::beep();
}

ScopedBeepHook::ScopedBeepHook(BeepHook hook) : previous_(std::move(g_beepHook)) { g_beepHook = std::move(hook); }
ScopedBeepHook::~ScopedBeepHook() { g_beepHook = std::move(previous_); }

}  // namespace platform
