/*
 * Turns an existing label into a link by watching its events through an event filter. Mouse, focus
 * and key events set the hover, active and pressed flags, and Refresh turns the current state into
 * a text colour. A click or the space bar leads to OpenLink, which hands url_ to the platform's
 * shell and marks the link visited on success. The target may be set before a label is attached,
 * but the shown text only afterwards.
 */
#include "app/ui/HyperLink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/qt/Controls.h"

std::string HyperLinkErrorText(int code) {
  switch (code) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
             "processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
  }
  // A code without a case of its own ends here: 1 gives "Unknown Error (1) occurred."
  return "Unknown Error (" + std::to_string(code) + ") occurred.";
}

// The order matters: with the target set first, SubclassWindow does not take the label's text for
// it, and SetLinkText does nothing until a label is attached.
void AttachLink(CHyperLink& link, QLabel* label, const std::string& target, const std::string& text) {
  link.SetURL(target);
  link.SubclassWindow(label);
  link.SetLinkText(text);
}

CHyperLink::CHyperLink(QObject* parent) : QObject(parent) {}

void CHyperLink::SubclassWindow(QLabel* label) {
  if (!label) return;
  label_ = label;
  const std::string shown = platform::ControlText(label).toStdString();
  // Target and text stand in for each other: without a target the label's text becomes the target,
  // and an empty label shows the target.
  if (url_.empty()) url_ = shown;
  if (shown.empty()) platform::SetControlText(label, QString::fromStdString(url_));

  QFont font = label->font();
  font.setUnderline(style_ & kUnderline);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  // One line, sized to its text: a wrapped link would show only its first part.
  label->setWordWrap(false);
  label->setAutoFillBackground(false);  // transparent, over the dialog's own background
  // Without tracking, Qt sends moves only while a button is held, so hovering would go unnoticed.
  label->setMouseTracking(true);
  // Qt itself gives focus by the Tab key only; focus on a click comes from the press handler,
  // under kFocusOnClick.
  label->setFocusPolicy(Qt::TabFocus);
  if (!(style_ & kNoHandCursor)) label->setCursor(Qt::PointingHandCursor);
  label->setToolTip(QString::fromStdString(url_));
  label->installEventFilter(this);
  SizeToText();
  Refresh();
}

void CHyperLink::SetURL(const std::string& url) {
  url_ = url;
  if (!label_) return;
  label_->hide();
  SizeToText();
  label_->setToolTip(QString::fromStdString(url_));
  label_->show();
}

void CHyperLink::SetLinkText(const std::string& text) {
  if (!label_) return;
  label_->hide();
  // The new text must be in place before SizeToText, which measures what the label holds. The
  // target stays as it is.
  platform::SetControlText(label_, QString::fromStdString(text));
  SizeToText();
  label_->show();
}

// The first match wins, so a visited link that has the focus shows the active colour and turns to
// the visited one when it loses it. With the default style 21 the hover bit is off (21 & 2 = 0),
// and hovering leaves the colour alone.
QColor CHyperLink::TextColour() const {
  if (hover_ && (style_ & kHoverColour)) return kHoverColourValue;
  if (active_ && !(style_ & kNoActiveColour)) return kActiveColour;
  if (visited_) return kVisitedColour;
  return kLinkColour;
}

void CHyperLink::Refresh() {
  if (!label_) return;
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, TextColour());
  label_->setPalette(palette);
  label_->update();
}

void CHyperLink::SizeToText() {
  if (!label_ || !(style_ & kSizeToText)) return;
  const QFontMetrics fm(label_->font());
  const int border = 2 * label_->frameWidth();
  const int w = fm.horizontalAdvance(label_->text()) + border;
  const int h = fm.height() + border;
  QRect g = label_->geometry();
  const Qt::Alignment align = label_->alignment();
  // Shrinks around the vertical centre: top 10 and height 40 give centre 29, so a text height of
  // 20 puts the top at 19. The horizontal step below then keeps this top and height.
  if (align & Qt::AlignVCenter) g = QRect(g.left(), g.center().y() - h / 2, g.width(), h);
  else g.setHeight(h);
  // For right alignment the right edge stays put. QRect::right() is left + width - 1, hence the +
  // 1: left 10 and width 100 give right 109, and a text width of 60 moves left to 50.
  if (align & Qt::AlignHCenter) g = QRect(g.center().x() - w / 2, g.top(), w, g.height());
  else if (align & Qt::AlignRight) g.setLeft(g.right() + 1 - w);
  else g.setWidth(w);
  label_->setGeometry(g);
}

void CHyperLink::OpenLink() {
  // Only the platform's opener: it hands the target over as one argument, never
  // through a command line of its own.
  const int result = platform::Service<platform::IShell>::Get().Open(url_);
  // Results up to 32 are failures and go to the message below; they leave visited_ unchanged.
  if (result > 32) {
    visited_ = true;
    Refresh();
    return;
  }
  QApplication::beep();
  platform::MessageBox("Can't open link:\n\n" + HyperLinkErrorText(result), platform::MbButtons::Ok,
                       platform::MbIcon::Exclamation);
}

bool CHyperLink::eventFilter(QObject* watched, QEvent* event) {
  // label_ becomes null when the label is destroyed, and after a second SubclassWindow the earlier
  // label still has this filter; events of either kind pass through untouched.
  if (watched != label_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      // While a button is held, Qt keeps sending moves from outside the label, so the position has
      // to be tested.
      const bool inside = label_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
      // Leaving the link lets the mouse go: a button released elsewhere is not its click.
      if (!inside) pressedHere_ = false;
      if (inside && !hover_) {
        hover_ = true;
        Refresh();
      } else if (!inside && hover_) {
        hover_ = false;
        Refresh();
      }
      return false;
    }
    case QEvent::Leave:
      if (hover_) {
        hover_ = false;
        pressedHere_ = false;
        Refresh();
      }
      return false;
    case QEvent::MouseButtonPress: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      if (style_ & kFocusOnClick) label_->setFocus(Qt::MouseFocusReason);
      if (style_ & kOpenOnButtonDown) OpenLink();
      // Set here too, because without kFocusOnClick a press need not bring a FocusIn, and the
      // release below requires active_.
      active_ = true;
      pressedHere_ = true;
      Refresh();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      const bool click = pressedHere_ && label_->rect().contains(mouse->position().toPoint());
      pressedHere_ = false;
      // Losing the focus between press and release clears active_ and so cancels the click. With
      // kOpenOnButtonDown the press has already opened the link, and the release must not open it
      // again.
      if (click && active_ && !(style_ & kOpenOnButtonDown)) OpenLink();
      return true;
    }
    case QEvent::FocusIn:
      active_ = true;
      Refresh();
      return false;
    case QEvent::FocusOut:
      hover_ = active_ = false;
      Refresh();
      return false;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        OpenLink();
        return true;
      }
      return false;
    default: return false;
  }
}
