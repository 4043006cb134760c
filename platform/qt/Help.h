#pragma once
// The program's help: small HTML pages embedded from res/help/, opened in the
// user's browser at their contents page.

#include <string>

namespace platform {

// The contents page: the installed copy when there is one, otherwise the
// embedded pages written to "help" in the user's own cache folder (made
// readable by the user only). Empty when they cannot be written.
std::string HelpContentsPath();

// Opens the contents page through the shell; a failure is reported.
bool ShowHelpContents();

}  // namespace platform
