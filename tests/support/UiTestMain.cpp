// Entry point of the window test suites: a QApplication on Qt's offscreen
// platform (no display needed) with the program's fixed look (Fusion style,
// fixed palette, pinned fonts), under a comma-decimal locale so that any
// dependence of number text on the user's locale shows up, with the key clock
// standing until a test moves it, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/qt/Look.h"
#include "platform/qt/TypeAhead.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  platform::ApplyLook(app);
  platform::SetKeyClock(0);  // keys are timed by the clock the tests move
  return RUN_ALL_TESTS();
}
