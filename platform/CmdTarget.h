#pragma once
// Command routing in plain C++, so that core classes (the project document) can
// answer menu commands as window classes do. A target keeps an ordered list of
// command handlers and update handlers keyed by numeric command id; the window
// layer asks each target on the route (active view, document, child frame, main
// frame, application) in turn and the first one that has an entry wins.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an update handler may change about a menu item or toolbar button.
class CmdUI {
 public:
  explicit CmdUI(int id) : id_(id) {}
  virtual ~CmdUI() = default;

  int Id() const { return id_; }
  virtual void Enable(bool on = true) { enabled_ = on; enableChanged_ = true; }
  virtual void SetCheck(int state = 1) { check_ = state; }
  virtual void SetRadio(bool on = true) { check_ = on ? 1 : 0; radio_ = true; }
  virtual void SetText(std::string_view text) { text_ = std::string(text); hasText_ = true; }

  bool Enabled() const { return enabled_; }
  // True once an update handler (or the route) has called Enable.
  bool EnableChanged() const { return enableChanged_; }
  int Check() const { return check_; }
  bool Radio() const { return radio_; }
  bool HasText() const { return hasText_; }
  const std::string& Text() const { return text_; }

 private:
  int id_;
  bool enabled_ = true;
  bool enableChanged_ = false;
  int check_ = 0;
  bool radio_ = false;
  bool hasText_ = false;
  std::string text_;
};

class CmdTarget {
 public:
  virtual ~CmdTarget() = default;

  // Runs the handler of `id`; false when this target has none.
  virtual bool OnCmdMsg(int id);
  // Runs the update handler of `ui.Id()`; false when this target has none.
  virtual bool OnUpdateCmdUI(CmdUI& ui);
  // True when this target has a command handler for `id`.
  virtual bool HandlesCommand(int id) const;

 protected:
  void OnCommand(int id, std::function<void()> handler);
  void OnCommandRange(int first, int last, std::function<void(int)> handler);
  void OnUpdate(int id, std::function<void(CmdUI&)> handler);
  void OnUpdateRange(int first, int last, std::function<void(CmdUI&)> handler);
  // The same under another name, for views: their OnUpdate is the virtual
  // that UpdateAllViews calls, which hides the two above.
  void OnUpdateUI(int id, std::function<void(CmdUI&)> handler) { OnUpdate(id, std::move(handler)); }
  void OnUpdateUIRange(int first, int last, std::function<void(CmdUI&)> handler) {
    OnUpdateRange(first, last, std::move(handler));
  }

 private:
  struct CommandEntry {
    int first, last;
    std::function<void(int)> handler;
  };
  struct UpdateEntry {
    int first, last;
    std::function<void(CmdUI&)> handler;
  };
  std::vector<CommandEntry> commands_;
  std::vector<UpdateEntry> updates_;
};

// Asks each target in order; the first that handles the command runs it.
bool RouteCommand(const std::vector<CmdTarget*>& route, int id);

// Settles the state of a menu item or button along a route: the first update
// handler decides; when there is none, or it leaves the enabled state alone,
// the item is enabled only when some target on the route handles the command.
void RouteUpdate(const std::vector<CmdTarget*>& route, CmdUI& ui);

}  // namespace platform
