/*
 * Checks that Qt runs offscreen here and can show a plain widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

TEST(WindowSuite, RunsOnTheOffscreenPlatform) {
  EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
  QWidget w;
  w.resize(100, 50);
  w.show();
  EXPECT_TRUE(w.isVisible());
}
