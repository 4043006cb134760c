/*
 * Sends each box to whichever IMessageBox is installed and counts it on the way. The overload with
 * separate arguments only fills a MessageRequest and passes it to the other one, so both are
 * counted once. The stderr fallback cannot ask anyone and gets its answer from DefaultAnswer.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>

#include "platform/Services.h"

namespace platform {

namespace {
std::atomic<int> g_boxesShown{0};

class StderrMessageBox : public IMessageBox {
 public:
  MbAnswer Show(const MessageRequest& request) override {
    std::fprintf(stderr, "[%s] %s\n", request.caption.empty() ? "Layrix" : request.caption.c_str(),
                 request.text.c_str());
    return DefaultAnswer(request);
  }
};
}  // namespace

// The unnamed pointer only selects the overload for this interface; Service::Get passes null.
IMessageBox& DefaultService(IMessageBox*) {
  static StderrMessageBox fallback;
  return fallback;
}

// Each array lists its answers in button order, so defaultButton works as an index: 1 with
// YesNoCancel gives No.
MbAnswer DefaultAnswer(const MessageRequest& request) {
  static const MbAnswer kOk[] = {MbAnswer::Ok};
  static const MbAnswer kOkCancel[] = {MbAnswer::Ok, MbAnswer::Cancel};
  static const MbAnswer kYesNo[] = {MbAnswer::Yes, MbAnswer::No};
  static const MbAnswer kYesNoCancel[] = {MbAnswer::Yes, MbAnswer::No, MbAnswer::Cancel};
  static const MbAnswer kRetryCancel[] = {MbAnswer::Retry, MbAnswer::Cancel};
  static const MbAnswer kAbortRetryIgnore[] = {MbAnswer::Abort, MbAnswer::Retry, MbAnswer::Ignore};
  const MbAnswer* buttons = kOk;
  int count = 1;
  switch (request.buttons) {
    case MbButtons::Ok: break;
    case MbButtons::OkCancel: buttons = kOkCancel; count = 2; break;
    case MbButtons::YesNo: buttons = kYesNo; count = 2; break;
    case MbButtons::YesNoCancel: buttons = kYesNoCancel; count = 3; break;
    case MbButtons::RetryCancel: buttons = kRetryCancel; count = 2; break;
    case MbButtons::AbortRetryIgnore: buttons = kAbortRetryIgnore; count = 3; break;
  }
  // An index outside the button set falls back to the first button.
  const int index = request.defaultButton >= 0 && request.defaultButton < count ? request.defaultButton : 0;
  return buttons[index];
}

MbAnswer MessageBox(const MessageRequest& request) {
  // Counted before Show, so a box is already included while it is still open.
  ++g_boxesShown;
  return Service<IMessageBox>::Get().Show(request);
}

int MessageBoxesShown() { return g_boxesShown; }

MbAnswer MessageBox(std::string text, MbButtons buttons, MbIcon icon, std::string caption) {
  MessageRequest request;
  request.text = std::move(text);
  request.caption = std::move(caption);
  request.buttons = buttons;
  request.icon = icon;
  return MessageBox(request);
}

}  // namespace platform
