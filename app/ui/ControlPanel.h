#pragma once
// The way back from a module's view to the control panel. The control panel
// opens the module views; a view that is finished only needs to go back, so
// it calls this rather than knowing the control panel's class, and the two
// never include each other.

namespace platform {
class ChildFrame;
}

// Shows the control panel in `frame` in place of its view (nothing without a frame).
void ReturnToControlPanel(platform::ChildFrame* frame);
