/*
 * Finds handlers for menu commands and their display state by numeric id, in two tables held by
 * each target. Handlers are registered first; a lookup then scans in registration order, so where
 * ranges overlap the earlier entry wins. The route functions ask targets in order and skip null
 * ones.
 */
#include "platform/CmdTarget.h"

namespace platform {

bool CmdTarget::OnCmdMsg(int id) {
  for (const auto& entry : commands_) {
    if (id >= entry.first && id <= entry.last) {
      entry.handler(id);
      return true;
    }
  }
  return false;
}

bool CmdTarget::OnUpdateCmdUI(CmdUI& ui) {
  for (const auto& entry : updates_) {
    if (ui.Id() >= entry.first && ui.Id() <= entry.last) {
      entry.handler(ui);
      return true;
    }
  }
  return false;
}

bool CmdTarget::HandlesCommand(int id) const {
  for (const auto& entry : commands_)
    if (id >= entry.first && id <= entry.last) return true;
  return false;
}

void CmdTarget::OnCommand(int id, std::function<void()> handler) {
  // Wrapped to take and drop the id, so single commands and ranges share one table.
  commands_.push_back({id, id, [h = std::move(handler)](int) { h(); }});
}

void CmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
  commands_.push_back({first, last, std::move(handler)});
}

void CmdTarget::OnUpdate(int id, std::function<void(CmdUI&)> handler) {
  updates_.push_back({id, id, std::move(handler)});
}

void CmdTarget::OnUpdateRange(int first, int last, std::function<void(CmdUI&)> handler) {
  updates_.push_back({first, last, std::move(handler)});
}

bool RouteCommand(const std::vector<CmdTarget*>& route, int id) {
  for (CmdTarget* target : route)
    if (target && target->OnCmdMsg(id)) return true;
  return false;
}

void RouteUpdate(const std::vector<CmdTarget*>& route, CmdUI& ui) {
  for (CmdTarget* target : route)
    if (target && target->OnUpdateCmdUI(ui)) break;
  // A handler that set only a check mark or text gets past this, and the item's enabled state then
  // follows from whether a target has a command handler.
  if (ui.EnableChanged()) return;
  bool handled = false;
  for (CmdTarget* target : route)
    if (target && target->HandlesCommand(ui.Id())) handled = true;
  ui.Enable(handled);
}

}  // namespace platform
