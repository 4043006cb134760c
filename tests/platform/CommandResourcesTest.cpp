/*
 * Feeds short resource texts to the parsers for menus, accelerators, strings, toolbars and command
 * lists, and checks the structures they fill or the message they leave. A parser returns false for
 * malformed text and puts the reason in the caller's error string, with a line number counted from
 * 1 where one line is to blame. The last test covers the splitting of a prompt into its status
 * text and tool tip.
 */
#include "platform/CommandResources.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandResources, MenuNestsPopupsAndKeepsTopLevelCommands) {
  platform::MenuTemplate menu;
  std::string error;
  ASSERT_TRUE(platform::ParseMenuTemplate(
      "item 33052 \"Screen &Capture\"\n"
      "popup \"&View\"\n"
      "  item 59392 \"&Toolbar\"\n"
      "  popup \"Mode\"\n"
      "    item 33025 \"&Design\"\n"
      "  end\n"
      "  separator\n"
      "  item 59393 \"&Status Bar\\tX\"\n"
      "end\n",
      menu, error))
      << error;
  ASSERT_EQ(menu.bar.size(), 2u);
  EXPECT_EQ(menu.bar[0].id, 33052);
  const platform::MenuItem& view = menu.bar[1];
  // The children of the popup are the toolbar item, the nested popup, the separator and the status
  // bar item, so a separator takes an index of its own.
  ASSERT_EQ(view.children.size(), 4u);
  EXPECT_EQ(view.children[1].kind, platform::MenuItem::Kind::Popup);
  EXPECT_EQ(view.children[1].children.at(0).text, "&Design");
  EXPECT_EQ(view.children[2].kind, platform::MenuItem::Kind::Separator);
  // The resource text holds a backslash and a t; the parser turns the pair into a real tab.
  EXPECT_EQ(view.children[3].text, "&Status Bar\tX");
}

TEST(CommandResources, MalformedResourcesAreRejected) {
  std::string error;
  platform::MenuTemplate menu;
  EXPECT_FALSE(platform::ParseMenuTemplate("popup \"&File\"\n  item 1 \"x\"\n", menu, error));
  EXPECT_EQ(error, "popup \"&File\" has no end");
  // An end with no popup open is refused, as is a popup left open at the end of the text.
  EXPECT_FALSE(platform::ParseMenuTemplate("end\n", menu, error));
  EXPECT_FALSE(platform::ParseMenuTemplate("popup \"A\"\n item x \"y\"\nend\n", menu, error));
  EXPECT_EQ(error, "line 2: bad command id \"x\"");

  std::vector<platform::Accelerator> keys;
  EXPECT_FALSE(platform::ParseAcceleratorTable("Ctrl+N 1\nCtrl+N 2\n", keys, error));
  EXPECT_EQ(error, "line 2: key used twice: Ctrl+N");
  EXPECT_FALSE(platform::ParseAcceleratorTable("Hyper+N 1\n", keys, error));
  EXPECT_FALSE(platform::ParseAcceleratorTable("F25 1\n", keys, error));
  // Modifiers can be combined and named keys are accepted, while the unknown modifier Hyper and
  // the key F25 are refused above.
  EXPECT_TRUE(platform::ParseAcceleratorTable("Ctrl+Shift+F12 1\nAlt+Backspace 2\n", keys, error));

  std::map<int, std::string> strings;
  EXPECT_FALSE(platform::ParseStringTable("1 \"a\"\n1 \"b\"\n", strings, error));
  EXPECT_EQ(error, "line 2: string 1 defined twice");

  platform::ToolbarTemplate toolbar;
  EXPECT_FALSE(platform::ParseToolbarTemplate("size 15 15\n", toolbar, error));
  EXPECT_EQ(error, "no buttons");
}

// The names of the command list, of a menu and of strings: the generated
// header res/Ids.h is written from them.
TEST(CommandResources, CommandListMenuAndStringsNameTheirIds) {
  std::vector<platform::NamedId> commands;
  std::string error;
  ASSERT_TRUE(platform::ParseCommandList("1 Ok\n57616-57631 FileMru  # recent files\n", commands, error))
      << error;
  ASSERT_EQ(commands.size(), 2u);
  // A single id is stored as a range whose last id equals its first, so 1 gives 1 to 1.
  EXPECT_EQ((std::vector<int>{commands[0].id, commands[0].last}), (std::vector<int>{1, 1}));
  EXPECT_EQ((std::vector<int>{commands[1].id, commands[1].last}), (std::vector<int>{57616, 57631}));
  EXPECT_EQ(commands[1].name, "FileMru");
  // An id counts as used when it falls inside an earlier range: 15 collides with 10-20 although
  // neither end equals it.
  const std::pair<const char*, const char*> refused[] = {
      {"1 Ok\n2 Ok\n", "line 2: name used twice: Ok"},
      {"10-20 Range\n15 Inside\n", "line 2: id used twice: 15"},
      {"20-10 Backwards\n", "line 1: bad command id \"20-10\""},
      {"5 \"Quoted\"\n", "line 1: expected <id> <Name>"},
      {"5 9Lives\n", "line 1: expected <id> <Name>"},
  };
  for (const auto& [text, why] : refused) {
    EXPECT_FALSE(platform::ParseCommandList(text, commands, error)) << text;
    // Finding the text at position 0 makes this a prefix test, so a message may go on after the
    // expected part.
    EXPECT_EQ(error.rfind(why, 0), 0u) << error;
  }

  platform::MenuTemplate menu;
  ASSERT_TRUE(platform::ParseMenuTemplate("menu 268 DialogMenu\nitem 33052 \"Screen &Capture\"\n", menu, error));
  EXPECT_EQ(menu.id, 268);
  EXPECT_EQ(menu.name, "DialogMenu");
  // The menu line is accepted only ahead of the items; the same kind of line after an item fails.
  EXPECT_FALSE(platform::ParseMenuTemplate("item 33052 \"x\"\nmenu 268 Late\n", menu, error));

  std::map<int, std::string> strings;
  std::vector<platform::NamedId> names;
  // The name between id and text is optional. Both strings are stored, but only 57344 has a name,
  // so the list of names gets one entry.
  ASSERT_TRUE(platform::ParseStringTable("57344 AppTitle \"Layrix\"\n128 \"Layrix\"\n", strings, error, &names));
  EXPECT_EQ(strings.at(57344), "Layrix");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].name, "AppTitle");
}

TEST(CommandResources, PromptSplitsIntoStatusTextAndToolTip) {
  const auto withTip = platform::SplitPrompt("Start a new Layrix Project\nNew Project");
  EXPECT_EQ(withTip.status, "Start a new Layrix Project");
  EXPECT_EQ(withTip.tip, "New Project");
  const auto plain = platform::SplitPrompt("Save an image of the current window.");
  EXPECT_EQ(plain.status, "Save an image of the current window.");
  EXPECT_EQ(plain.tip, "");
}

}  // namespace
