#pragma once
// Which module of the control panel may open for the project's completion
// flags, and the message shown when it may not.

#include <string>

enum class PanelModule { ProjectInfo, Climate, Traffic, Structure, Output };

struct CompletionFlags {
  bool info = false, climate = false, traffic = false, structure = false;
};

// The message that keeps `module` closed, or empty when it may open.
// Project information and climate always open; traffic needs climate;
// structure needs traffic (which itself could only be entered after climate);
// the output needs climate, traffic and structure, and its message names the
// first missing piece in a fixed order.
std::string ModuleGateMessage(PanelModule module, const CompletionFlags& done);

// The output's pictures show it completed when climate, traffic and structure are.
inline bool OutputReady(const CompletionFlags& done) { return done.climate && done.traffic && done.structure; }
