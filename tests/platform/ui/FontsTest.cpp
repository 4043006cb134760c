#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/qt/Fonts.h"

namespace {

using platform::qt::DialogFont;
using platform::qt::MakeFont;

TEST(FaceMap, DialogFontIsLiberationSansAtTenPixels) {
  QFont font = DialogFont("MS Sans Serif", 8);
  EXPECT_EQ(font.pixelSize(), 10);
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");  // installed and really used
  // The dialog layouts were made for this width: the download link's text must
  // fit its 144-pixel static.
  EXPECT_EQ(QFontMetrics(font).horizontalAdvance("(Requires internet connection)"), 134);
}

TEST(FaceMap, EveryProgramFaceHasAFixedFamily) {
  struct Case {
    const char* face;
    const char* family;
  };
  for (Case c : {Case{"Arial", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                 Case{"Symbol", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"},
                 Case{"Wingdings", "Liberation Sans"}, Case{"arial", "Liberation Sans"}}) {
    platform::FontSpec spec{.height = -20, .face = c.face};
    EXPECT_EQ(QFontInfo(MakeFont(spec)).family(), c.family) << c.face;
  }
}

TEST(FaceMap, HeightsWidthsAndStyle) {
  platform::FontSpec spec{.height = -21, .weight = 700, .italic = true, .face = "Arial"};
  QFont character = MakeFont(spec);
  EXPECT_EQ(character.pixelSize(), 21);
  EXPECT_TRUE(character.bold());
  EXPECT_TRUE(character.italic());

  spec.height = 21;  // a cell height: ascent + descent come to about 21 pixels
  QFontMetrics cell(MakeFont(spec));
  EXPECT_NEAR(cell.ascent() + cell.descent(), 21, 1);

  spec.width = 4;  // a narrow font keeps its height and shrinks its characters
  spec.height = -21;
  QFontMetrics narrow(MakeFont(spec));
  EXPECT_NEAR(narrow.averageCharWidth(), 4, 1);
}

TEST(FaceMap, SymbolTextIsDrawnAsGreek) {
  EXPECT_EQ(platform::qt::SymbolToUnicode("e s, Dd"), QString::fromUtf8("ε σ, Δδ"));
  EXPECT_EQ(platform::qt::SymbolToUnicode("(me) 12"), QString::fromUtf8("(με) 12"));
  EXPECT_EQ(platform::qt::SymbolToUnicode("\xC2\xB3 \xC2\xB1"), QString::fromUtf8("≥ ±"));
  EXPECT_EQ(platform::qt::TextForFace("e", "Arial"), "e");
}

}  // namespace
