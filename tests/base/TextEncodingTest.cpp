/*
 * Pins the conversion between UTF-8 and Windows-1252 on literal strings, in both directions, along
 * with character counts, prefix lengths and line endings. The tests share no state and can run in
 * any order.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, TheProgramsSpecialCharactersBecomeTheirBytes) {
  // degree, micro, one half, one quarter; the euro sign sits at 0x80.
  EXPECT_EQ(Utf8ToWindows1252("\u00B0F \u00B5m 2\u00BD 1\u00BC \u20AC"),
            "\xB0" "F \xB5m 2\xBD 1\xBC \x80");
  // The literal is split because C is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(Windows1252ToUtf8("\xB0" "C"), "\u00B0C");
  EXPECT_EQ(Windows1252ToUtf8("\x93quoted\x94"), "\u201Cquoted\u201D");
}

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(TextEncoding, WhatTheCodePageLacksBecomesAQuestionMark) {
  // A well-formed character outside the code page costs one question mark for its three bytes;
  // malformed input costs one per byte.
  EXPECT_EQ(Utf8ToWindows1252("a\u4E2Db"), "a?b");
  EXPECT_EQ(Utf8ToWindows1252("\xFF"), "?");
  EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF"), "??");      // overlong form of '/'
  EXPECT_EQ(Utf8ToWindows1252("\xED\xA0\x80"), "???");  // a lone surrogate
  EXPECT_EQ(Utf8ToWindows1252("x\xE2\x82"), "x??");     // cut short
}

TEST(TextEncoding, CharacterCountsAndPrefixes) {
  EXPECT_EQ(Utf8CharacterCount("\u00B0C"), 2u);
  EXPECT_EQ(Utf8CharacterCount("\xFF" "a"), 2u);
  EXPECT_EQ(Utf8PrefixBytes("\u00B5m", 1), 2u);
  EXPECT_EQ(Utf8PrefixBytes("ab", 5), 2u);
}

TEST(TextEncoding, TextModeFilesUseCrLf) {
  EXPECT_EQ(ToWindowsTextFile("a\nb\u00B0\n"), "a\r\nb\xB0\r\n");
  // Only CR LF pairs shrink to LF; the lone CR at the end stays.
  EXPECT_EQ(FromWindowsTextFile("a\r\nb\xB0\r\nc\r"), "a\nb\u00B0\nc\r");
}

}  // namespace
