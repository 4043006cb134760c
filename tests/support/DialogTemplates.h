#pragma once
// Dialog templates written out in a test, parsed as the program parses its
// resources.

#include <gtest/gtest.h>

#include <string>

#include "platform/DialogTemplate.h"

// The template `text` describes; a text that does not parse fails the test.
inline platform::DialogTemplate ParsedTemplate(const std::string& text) {
  platform::DialogTemplate dialog;
  std::string error;
  EXPECT_TRUE(platform::ParseDialogTemplate(text, dialog, error)) << error;
  return dialog;
}
