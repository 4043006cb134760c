/*
 * Runs a command id along an ordered list of targets and checks who answers: the search starts at
 * the front, and the first target holding a handler takes the command. Handlers write their
 * target's name and the id into a log, which shows both who ran and who was passed over.
 */
#include "platform/CmdTarget.h"

#include <gtest/gtest.h>

namespace {

class Target : public platform::CmdTarget {
 public:
  explicit Target(std::string name) : name_(std::move(name)) {}
  // The handler keeps a pointer to this object, so a Target must stay where it is once Handle has
  // been called.
  void Handle(int id) { OnCommand(id, [this, id] { log.push_back(name_ + ":" + std::to_string(id)); }); }
  void Gray(int id) { OnUpdate(id, [](platform::CmdUI& ui) { ui.Enable(false); }); }
  std::vector<std::string> log;

 private:
  std::string name_;
};

TEST(CommandRouting, FirstTargetOnTheRouteWins) {
  Target view("view"), doc("doc"), frame("frame");
  doc.Handle(33009);
  view.Handle(33009);
  frame.Handle(57600);
  std::vector<platform::CmdTarget*> route{&view, &doc, &frame};

  EXPECT_TRUE(platform::RouteCommand(route, 33009));
  EXPECT_TRUE(platform::RouteCommand(route, 57600));
  EXPECT_FALSE(platform::RouteCommand(route, 12345));
  EXPECT_EQ(view.log, std::vector<std::string>{"view:33009"});
  EXPECT_TRUE(doc.log.empty());
  EXPECT_EQ(frame.log, std::vector<std::string>{"frame:57600"});
}

TEST(CommandRouting, UpdateHandlerDecidesElseHandledMeansEnabled) {
  Target view("view"), doc("doc");
  doc.Handle(57607);
  // The view has no command handler here, yet its update handler stands before doc on the route
  // and settles the state.
  view.Gray(57607);
  std::vector<platform::CmdTarget*> route{&view, &doc};

  platform::CmdUI grayed(57607), unhandled(33066);
  platform::RouteUpdate(route, grayed);
  platform::RouteUpdate(route, unhandled);
  EXPECT_FALSE(grayed.Enabled());
  EXPECT_FALSE(unhandled.Enabled());

  platform::CmdUI handled(57607);
  platform::RouteUpdate({&doc}, handled);
  EXPECT_TRUE(handled.Enabled());
}

}  // namespace
