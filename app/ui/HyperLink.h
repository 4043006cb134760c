#pragma once
// A static text that works as a web or mail link: drawn in link colours,
// underlined, with a hand cursor and the target as its tool tip, opened with the
// user's default program (the platform's shell opener) on a click or the space
// bar. It attaches to a label the dialog builder made, as the static control it
// turns into a link.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <string>

class QLabel;

// The text of a failed opening, by the shell's result code.
std::string HyperLinkErrorText(int code);

class CHyperLink : public QObject {
  Q_OBJECT

 public:
  // Style bits.
  static constexpr unsigned kUnderline = 1, kHoverColour = 2, kSizeToText = 4, kOpenOnButtonDown = 8,
                            kFocusOnClick = 16, kNoHandCursor = 32, kNoActiveColour = 64;
  // Colours shared by every link.
  static inline const QColor kLinkColour{0, 0, 255};
  static inline const QColor kVisitedColour{128, 0, 128};
  static inline const QColor kActiveColour{0, 128, 128};
  static inline const QColor kHoverColourValue{255, 0, 0};

  explicit CHyperLink(QObject* parent = nullptr);

  // Turns `label` into the link (the control keeps its place and text).
  void SubclassWindow(QLabel* label);
  // The target ("https://..." or "mailto:..."); refreshes size and tool tip.
  void SetURL(const std::string& url);
  const std::string& GetURL() const { return url_; }
  // The text shown; nothing happens before the link is attached.
  void SetLinkText(const std::string& text);

  bool IsVisited() const { return visited_; }
  // The colour the text is drawn in now.
  QColor TextColour() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenLink();
  void SizeToText();
  void Refresh();

  bool active_ = false;
  bool hover_ = false;
  bool visited_ = false;
  unsigned style_ = kUnderline | kSizeToText | kFocusOnClick;  // 21
  std::string url_;
  QPointer<QLabel> label_;
  bool pressedHere_ = false;  // the button went down on the link and has not left it
};

// Turns `label` into `link`, opening `target` and showing `text`.
void AttachLink(CHyperLink& link, QLabel* label, const std::string& target, const std::string& text);
