/*
 * Asks the recorder for the scripted answer first, then opens the real box with a hook that notes
 * its geometry and clicks the button for that answer.
 */
#include "support/ShownMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/qt/Dialog.h"
#include "platform/qt/QtServices.h"

platform::MbAnswer ShownMessageBoxes::Show(const platform::MessageRequest& request) {
  const platform::MbAnswer answer = recorder_.Show(request);
  if (static_cast<int>(shown.size()) >= limit_) return answer;
  platform::ScopedModalHook hook([this, answer](QDialog& dialog) {
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    // The parent may be a control inside a window, so window() climbs to the top level.
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    shown.push_back({box.frameGeometry(), owner ? owner->frameGeometry() : QRect()});
    if (QAbstractButton* button = box.button(platform::MessageBoxButton(answer))) button->click();
  });
  return platform::QtMessageBox().Show(request);
}
