#pragma once
// The program's message boxes. Core and windows call MessageBox(); the Qt layer
// installs a dialog, tests install a MessageRecorder that logs each box and
// answers as scripted.

#include <deque>
#include <string>
#include <vector>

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

// The answer a box gives when the user just presses Enter.
MbAnswer DefaultAnswer(const MessageRequest& request);

// Strict recorder for tests: every box must have been expected, in order.
// An unexpected box is logged as a failure and answered with its default button.
class MessageRecorder : public IMessageBox {
 public:
  // Expect a box whose text contains `textPart`, answered with `answer`.
  void Expect(std::string textPart, MbAnswer answer = MbAnswer::Ok);
  MbAnswer Show(const MessageRequest& request) override;

  const std::vector<MessageRequest>& Log() const { return log_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  // Expected boxes that never came.
  std::vector<std::string> Pending() const;
  // True when every box was expected and every expectation met.
  bool Satisfied() const { return failures_.empty() && expected_.empty(); }

 private:
  struct Expectation {
    std::string textPart;
    MbAnswer answer;
  };
  std::deque<Expectation> expected_;
  std::vector<MessageRequest> log_;
  std::vector<std::string> failures_;
};

}  // namespace platform
