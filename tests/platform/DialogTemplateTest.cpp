/*
 * Checks the text format that describes dialogs, from single lines up to the templates built into
 * the program. Parsing turns the text into a DialogTemplate or stops with an error, while
 * CheckDialogTemplate takes a parsed template and lists problems of layout and naming that the
 * parser lets through. The later tests load the embedded templates by id and put them through the
 * same checks, plus a search for controls that overlap.
 */
#include "platform/DialogTemplate.h"

#include <gtest/gtest.h>

#include "support/DialogTemplates.h"

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

TEST(DialogTemplate, ReadsTheDialogLineAndEveryControlInOrder) {
  // The text mixes in what the reader has to tolerate: a line ending in CR LF, blank and comment
  // lines, escaped quotes and a line feed inside text. A # starts a comment only outside quotes,
  // so "Sub # base" stays whole.
  const DialogTemplate d = ParsedTemplate(
      "# a comment line\n"
      "dialog 405 \"Damage \\\"Thresholds\\\"\" 235 87 font \"MS Sans Serif\" 8 popup caption menu 268\r\n"
      "  button 1    \"OK\" 178 7 50 14 default tabstop   # trailing comment\n"
      "\n"
      "  edit   1326 \"\"     7 16 54 12 center border autohscroll tabstop group\n"
      "  combo  1400 \"\" 7 40 60 80 droplist items \"HMA|Base|Sub # base\"\n"
      "  static -1 \"Line one\\nline two\" 7 60 100 16\n"
      "  custom 1500 \"\" 70 16 100 50 class \"MFCGridCtrl\" border\n");
  EXPECT_EQ(d.id, 405);
  EXPECT_EQ(d.caption, "Damage \"Thresholds\"");
  EXPECT_EQ(d.cx, 235);
  EXPECT_EQ(d.cy, 87);
  EXPECT_EQ(d.fontFace, "MS Sans Serif");
  EXPECT_EQ(d.fontPoints, 8);
  EXPECT_EQ(d.menu, 268);
  EXPECT_TRUE(d.Has("popup") && d.Has("caption") && !d.Has("sysmenu"));

  ASSERT_EQ(d.controls.size(), 5u);
  const auto& ok = d.controls[0];
  EXPECT_EQ(ok.kind, ControlKind::Button);
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.text, "OK");
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{178, 7, 50, 14}));
  EXPECT_TRUE(ok.Has("default") && ok.Has("tabstop") && !ok.Has("group"));
  EXPECT_EQ(ok.line, 3);
  EXPECT_EQ(d.controls[1].kind, ControlKind::Edit);
  EXPECT_TRUE(d.controls[1].Has("group"));
  EXPECT_EQ(d.controls[2].items, (std::vector<std::string>{"HMA", "Base", "Sub # base"}));
  EXPECT_EQ(d.controls[3].text, "Line one\nline two");
  EXPECT_EQ(d.controls[4].className, "MFCGridCtrl");
  // Find hands back a pointer into the template's own list, not a copy, so it is good only while
  // that list stays unchanged.
  EXPECT_EQ(d.Find(1326), &d.controls[1]);
  EXPECT_EQ(d.Find(9999), nullptr);
}

TEST(DialogTemplate, MalformedLinesAreRejectedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "no dialog line"},
      {"button 1 \"OK\" 0 0 10 10\n", "line 1: expected \"dialog\" first"},
      {"dialog 1 \"D\" 100\n", "line 1: expected a number for the height"},
      {"dialog 1 \"D\" 0 50\n", "line 1: the dialog needs a positive size"},
      {"dialog 1 \"D\" 100 50 shiny\n", "line 1: unknown dialog style \"shiny\""},
      {"dialog 1 \"D\" 100 50\nknob 5 \"\" 0 0 1 1\n", "line 2: unknown control kind \"knob\""},
      {"dialog 1 \"D\" 100 50\nbutton 5 \"OK 0 0 1 1\n", "line 2: unterminated text"},
      {"dialog 1 \"D\" 100 50\nbutton 5 OK 0 0 1 1\n", "line 2: expected quoted control text"},
      {"dialog 1 \"D\" 100 50\nbutton x5 \"OK\" 0 0 1 1\n", "line 2: expected a number for the control id"},
      {"dialog 1 \"D\" 100 50\nbutton 5 \"OK\" 0 0 1\n", "line 2: expected a number for the height"},
      {"dialog 1 \"D\" 100 50\nbutton 5 \"OK\" 0 0 10 -1\n", "line 2: negative control size"},
      {"dialog 1 \"D\" 100 50\nbutton 5 \"OK\" 0 0 10 10 defualt\n",
       "line 2: unknown control style \"defualt\""},
      {"dialog 1 \"D\" 100 50\ncustom 5 \"\" 0 0 10 10\n", "line 2: a custom control needs class"},
      {"dialog 1 \"D\" 100 50\nstatic 5 \"a\\q\" 0 0 10 10\n", "line 2: unknown escape \\q"},
  };
  // Each case parses into a fresh template and compares only the start of the message, so the
  // wording after the expected part is free.
  for (const Case& c : cases) {
    DialogTemplate d;
    std::string error;
    EXPECT_FALSE(platform::ParseDialogTemplate(c.text, d, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nfor: " << c.text;
  }
}

TEST(DialogTemplate, CheckFindsRepeatedIdsAndControlsOutsideTheDialog) {
  const DialogTemplate d = ParsedTemplate(
      "dialog 7 \"D\" 100 50\n"
      "static -1 \"a\" 0 0 10 8\n"
      "static -1 \"b\" 0 10 10 8\n"   // -1 may repeat
      "edit 10 \"\" 90 0 10 12\n"     // touches the right edge: inside
      "edit 10 \"\" 0 20 10 12\n"     // repeated id
      "edit 11 \"\" 91 0 10 12\n"     // one unit too far right
      "edit 12 \"\" 0 39 10 12\n"     // one unit too low
      "combo 13 \"\" 0 38 50 80\n"    // dropped height may pass the bottom
      "combo 14 \"\" 0 39 50 80\n"    // but not the closed part
      "button 15 \"\" -1 0 10 10\n"); // left of the dialog
  const std::vector<std::string> problems = platform::CheckDialogTemplate(d);
  // Problems come in the order of the lines. A control may reach the edge but not pass it: 90 + 10
  // = 100 is inside and 91 + 10 = 101 is not. Of a combo box only a closed height of 12 counts, so
  // 38 + 12 = 50 fits while 39 + 12 = 51 does not.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_NE(problems[0].find("line 5 (id 10): id already used on line 4"), std::string::npos);
  EXPECT_NE(problems[1].find("(id 11): outside"), std::string::npos);
  EXPECT_NE(problems[2].find("(id 12): outside"), std::string::npos);
  EXPECT_NE(problems[3].find("(id 14): outside"), std::string::npos);
  EXPECT_NE(problems[4].find("(id 15): outside"), std::string::npos);
}

// The names a template gives its ids (they become the constants of res/Ids.h)
// are optional, and unique within the template.
TEST(DialogTemplate, NamesFollowTheIdsAndAreChecked) {
  const DialogTemplate d = ParsedTemplate(
      "dialog 405 DamageThresholds \"Damage Thresholds\" 235 87\n"
      "  button 1 \"OK\" 178 7 50 14\n"
      "  edit 1326 HMAThreshold \"\" 7 16 54 12 border\n"
      "  edit 1327 HMAThreshold \"\" 7 46 54 12 border\n"
      "  static -1 Label \"Soil\" 7 36 100 8\n");
  EXPECT_EQ(d.name, "DamageThresholds");
  EXPECT_EQ(d.caption, "Damage Thresholds");
  EXPECT_EQ(d.controls[0].name, "");
  EXPECT_EQ(d.controls[1].name, "HMAThreshold");
  EXPECT_EQ(d.controls[1].text, "");
  const std::vector<std::string> problems = platform::CheckDialogTemplate(d);
  // The parser accepts both the repeated name and the name on id -1; only the check reports them.
  // An unnamed control, like the button, is no problem.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("(id 1327): name HMAThreshold already used on line 3"), std::string::npos);
  EXPECT_NE(problems[1].find("(id -1): a name needs an id"), std::string::npos);
}

// Every template shipped in res/dialogs parses, is the dialog its file
// name says, and passes the checks.
TEST(DialogTemplate, EveryEmbeddedTemplateIsSound) {
  const std::vector<int> ids = platform::EmbeddedDialogIds();
  // Without this an empty list of templates would pass, since the loop below would check nothing.
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    std::string error;
    const auto dialog = platform::LoadDialogTemplate(id, &error);
    // Loading must succeed before the result is dereferenced, so this stops the test, whereas
    // problems found by the check are added one by one and the loop goes on.
    ASSERT_TRUE(dialog.has_value()) << error;
    for (const std::string& problem : platform::CheckDialogTemplate(*dialog)) ADD_FAILURE() << problem;
  }
}

// No control of a shipped template lies over another one that shows at the
// same time: frames and group boxes surround others, and a hidden control
// shows only instead of what it overlaps.
TEST(DialogTemplate, NoShippedControlHidesAnother) {
  // Controls meant to have others inside them: a group box by its kind, the frames by their style.
  const auto surrounds = [](const platform::DialogControl& c) {
    return c.kind == ControlKind::GroupBox || c.Has("blackframe") || c.Has("grayframe") || c.Has("whiteframe") ||
           c.Has("etchedframe");
  };
  for (int id : platform::EmbeddedDialogIds()) {
    const auto dialog = platform::LoadDialogTemplate(id);
    ASSERT_TRUE(dialog.has_value()) << id;
    const auto& controls = dialog->controls;
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t k = i + 1; k < controls.size(); ++k) {
        const platform::DialogControl &a = controls[i], &b = controls[k];
        // One hidden control is enough to skip the pair, as the two are taken to show in turn.
        if (surrounds(a) || surrounds(b) || a.Has("hidden") || b.Has("hidden")) continue;
        // A combo box covers its closed part; its list drops over the others.
        const auto height = [](const platform::DialogControl& c) {
          // The smaller of the two heights is used: a combo of height 80 counts as 12, one of
          // height 10 as 10.
          return c.kind == ControlKind::Combo ? std::min(c.cy, 12) : c.cy;
        };
        // The comparisons are strict, so controls that merely touch don't overlap: with a at x 0
        // and 10 wide and b at x 10, 10 < 0 + 10 is false. Both axes must overlap for the pair to
        // fail.
        const bool overlap =
            a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + height(b) && b.y < a.y + height(a);
        // An expectation rather than an assertion, so one run lists every overlapping pair of
        // every dialog.
        EXPECT_FALSE(overlap) << "dialog " << id << ": line " << a.line << " and line " << b.line;
      }
  }
}

TEST(DialogTemplate, MissingTemplateIsReported) {
  std::string error;
  // An id with no template gives an empty result and a message naming the resource looked for.
  EXPECT_FALSE(platform::LoadDialogTemplate(99999, &error).has_value());
  EXPECT_EQ(error, "no dialog template dialogs/99999.dlg");
}

}  // namespace
