#pragma once
// The program's message boxes. Core and windows call MessageBox(); the Qt layer
// installs a dialog, tests install a recorder (tests/support) that logs each
// box and answers as scripted.

#include <string>

namespace platform {

enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MbIcon { None, Exclamation, Question, Information, Stop };
enum class MbAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  std::string text;
  std::string caption;  // empty: the application title "Layrix"
  MbButtons buttons = MbButtons::Ok;
  MbIcon icon = MbIcon::None;
  int defaultButton = 0;  // 0 first, 1 second, 2 third
  bool help = false;
};

class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  virtual MbAnswer Show(const MessageRequest& request) = 0;
};

// Fallback when nothing is installed: writes the box to stderr and answers with
// its default button.
IMessageBox& DefaultService(IMessageBox*);

MbAnswer MessageBox(const MessageRequest& request);
MbAnswer MessageBox(std::string text, MbButtons buttons = MbButtons::Ok, MbIcon icon = MbIcon::None,
                    std::string caption = {});

// How many boxes MessageBox() has shown since the program started, so that
// a caller can tell whether the code it ran said something.
int MessageBoxesShown();

// The answer a box gives when the user just presses Enter.
MbAnswer DefaultAnswer(const MessageRequest& request);

}  // namespace platform
