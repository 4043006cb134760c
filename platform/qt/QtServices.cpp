/*
 * Carries out the program's desktop services with Qt: message boxes, stored settings, opening
 * files and links, the clipboard and file choosers. InstallQtServices returns an object that holds
 * the implementations together with a ScopedService for each, so they serve as long as that object
 * lives. Message boxes and file choosers turn a request into a Qt dialog, run it through the same
 * modal helper and translate the result back. Opening a target goes from text to URL, then past an
 * optional check for a handler, then to the launcher.
 */
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "platform/CommandResources.h"
#include "platform/Services.h"
#include "platform/qt/Application.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Look.h"
#include "platform/qt/MdiFrame.h"
#include "res/Ids.h"

namespace platform {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon BoxIcon(MbIcon icon) {
  switch (icon) {
    case MbIcon::None: return QMessageBox::NoIcon;
    case MbIcon::Exclamation: return QMessageBox::Warning;
    case MbIcon::Question: return QMessageBox::Question;
    case MbIcon::Information: return QMessageBox::Information;
    case MbIcon::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

struct ButtonMap {
  QMessageBox::StandardButton button;
  MbAnswer answer;
};

// The order of each list matters, because a request's default button is an index into it.
std::vector<ButtonMap> BoxButtons(MbButtons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case MbButtons::Ok: return {{B::Ok, MbAnswer::Ok}};
    case MbButtons::OkCancel: return {{B::Ok, MbAnswer::Ok}, {B::Cancel, MbAnswer::Cancel}};
    case MbButtons::YesNo: return {{B::Yes, MbAnswer::Yes}, {B::No, MbAnswer::No}};
    case MbButtons::YesNoCancel:
      return {{B::Yes, MbAnswer::Yes}, {B::No, MbAnswer::No}, {B::Cancel, MbAnswer::Cancel}};
    case MbButtons::RetryCancel: return {{B::Retry, MbAnswer::Retry}, {B::Cancel, MbAnswer::Cancel}};
    case MbButtons::AbortRetryIgnore:
      return {{B::Abort, MbAnswer::Abort}, {B::Retry, MbAnswer::Retry}, {B::Ignore, MbAnswer::Ignore}};
  }
  return {{B::Ok, MbAnswer::Ok}};
}

}  // namespace

QMessageBox::StandardButton MessageBoxButton(MbAnswer answer) {
  // These three sets together hold every answer BoxButtons uses, and an answer has the same button
  // in each set, so the first match will do. Retry, for example, is found in the third.
  for (MbButtons set : {MbButtons::YesNoCancel, MbButtons::OkCancel, MbButtons::AbortRetryIgnore})
    for (const ButtonMap& b : BoxButtons(set))
      if (b.answer == answer) return b.button;
  return QMessageBox::NoButton;
}

namespace {

// Makes the box at least `width` wide: a strut across its layout, which the
// box's own sizing then respects.
void WidenTo(QMessageBox& box, int width) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  // Without a grid layout the box simply keeps its own width.
  if (!grid) return;
  // The strut has no height and sits in a new row below the others, across all columns. The layout
  // takes ownership of it.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

MbAnswer QtMessageBox::Show(const MessageRequest& request) {
  CentredOnOwner<QMessageBox> box(OwnerWindow());
  // An empty caption falls back to the application's title resource, and if that is empty too, to
  // a fixed name.
  const std::string title = request.caption.empty() ? LoadString(str::kAppTitle) : request.caption;
  box.setWindowTitle(Q(title.empty() ? "Layrix" : title));
  // Message text may hold a file name or a "<", which must appear as written and not be read as
  // markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(request.text));
  box.setIcon(BoxIcon(request.icon));
  const std::vector<ButtonMap> buttons = BoxButtons(request.buttons);
  QMessageBox::StandardButtons standard;
  for (const ButtonMap& b : buttons) standard |= b.button;
  box.setStandardButtons(standard);
  // An index outside the list selects the first button: with Yes and No, 1 means No but 2 falls
  // back to Yes.
  const size_t defaultIndex =
      request.defaultButton >= 0 && size_t(request.defaultButton) < buttons.size() ? size_t(request.defaultButton) : 0;
  box.setDefaultButton(buttons[defaultIndex].button);
  // Escape answers Cancel where there is one, OK on a lone OK box, else nothing.
  for (const ButtonMap& b : buttons)
    if (b.answer == MbAnswer::Cancel || (buttons.size() == 1 && b.answer == MbAnswer::Ok))
      box.setEscapeButton(b.button);
  WidenTo(box, CaptionWidth(box.windowTitle()));  // after the box has laid out its parts
  {
    // The box takes the focus and gives it back: no edit below checks its
    // value because of that.
    QuietFocusScope quiet;
    RunModalDialog(box);
  }
  // Translated through the same list the box was built from. A box closed without a button matches
  // no entry and leaves the loop without an answer.
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const ButtonMap& b : buttons)
    if (b.button == clicked) return b.answer;
  return DefaultAnswer(request);
}

QtProfile::QtProfile(const std::string& iniPath) : iniPath_(iniPath) {}
QtProfile::~QtProfile() = default;

// Each call opens the store anew, and the temporary QSettings writes its changes out when
// destroyed, so a write is stored by the end of its statement. Without an ini path the application
// and organization names pick the store, so they must be set first.
std::unique_ptr<QSettings> QtProfile::Settings() const {
  if (!iniPath_.empty()) return std::make_unique<QSettings>(Q(iniPath_), QSettings::IniFormat);
  return std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                     QCoreApplication::applicationName());
}

std::string QtProfile::GetString(const std::string& section, const std::string& key,
                                 const std::string& fallback) {
  // The slash makes the section a QSettings group, which is a bracketed section in an ini file.
  return Settings()->value(Q(section + "/" + key), Q(fallback)).toString().toStdString();
}

int QtProfile::GetInt(const std::string& section, const std::string& key, int fallback) {
  bool ok = false;
  const int value = Settings()->value(Q(section + "/" + key)).toInt(&ok);
  // A missing key and a value that is not a number both give the fallback, while a stored 0 is
  // returned as 0.
  return ok ? value : fallback;
}

void QtProfile::WriteString(const std::string& section, const std::string& key,
                            const std::string& value) {
  Settings()->setValue(Q(section + "/" + key), Q(value));
}

void QtProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  Settings()->setValue(Q(section + "/" + key), value);
}

// Tries the readings in order: a URL with its scheme, an existing file, then a bare host name. An
// empty result is an invalid URL, which QtShell::Open reports as a file not found.
QUrl ShellTargetUrl(const std::string& target) {
  const QString text = Q(target).trimmed();
  if (text.isEmpty()) return {};
  // A target with its scheme ("https://...", "mailto:...", "file:...").
  static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
  const QRegularExpressionMatch match = scheme.match(text);
  if (match.hasMatch() && match.capturedLength() > 2) return QUrl(text);  // "C:" is no scheme
  // A file that is there opens as a file.
  if (QFileInfo::exists(text)) return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  // A host name without its scheme ("www.example.org/page") goes to the web, as
  // a browser's address bar takes it; anything else names a missing file.
  const QString host = text.section('/', 0, 0);
  static const QRegularExpression hostName("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(:[0-9]+)?$");
  // A letter must occur somewhere, which keeps a number such as "10.20" from being taken for a
  // host.
  if (!text.startsWith('.') && hostName.match(host).hasMatch() && host.contains(QRegularExpression("[A-Za-z]")))
    return QUrl("http://" + text);
  return {};
}

namespace {

// The programs the desktop's opener tries for a web page when no program is
// set for it, in its own order.
bool BrowserAvailable() {
  // BROWSER may list several commands separated by colons, each with arguments; only the program
  // name before the first space is searched for.
  for (const QString& browser : qEnvironmentVariable("BROWSER").split(':', Qt::SkipEmptyParts))
    if (!QStandardPaths::findExecutable(browser.section(' ', 0, 0)).isEmpty()) return true;
  for (const char* browser : {"x-www-browser", "firefox", "iceweasel", "seamonkey", "mozilla", "epiphany",
                              "konqueror", "chromium", "chromium-browser", "google-chrome", "www-browser",
                              "links2", "elinks", "links", "lynx", "w3m"})
    if (!QStandardPaths::findExecutable(browser).isEmpty()) return true;
  return false;
}

bool IsWebKind(const QString& kind) {
  return kind == "text/html" || kind == "x-scheme-handler/http" || kind == "x-scheme-handler/https";
}

}  // namespace

// Answers true or false when the desktop could be asked, and nullopt when it could not: no
// xdg-mime, no reply in time, or a crash. Callers must keep nullopt apart from false.
std::optional<bool> DesktopHasHandler(const QString& kind) {
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (xdgMime.isEmpty()) return std::nullopt;
  QProcess query;
  query.start(xdgMime, {"query", "default", kind});
  // Blocks the caller for up to five seconds.
  if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) return std::nullopt;
  if (!query.readAllStandardOutput().trimmed().isEmpty()) return true;
  // An empty reply means no program is set for this kind. Web pages may still open in one of the
  // browsers the opener tries itself.
  return IsWebKind(kind) && BrowserAvailable();
}

// Gives the name under which a handler is looked up: a local HTML file is "text/html", a mail link
// "x-scheme-handler/mailto".
QString HandlerKind(const QUrl& url) {
  if (url.isLocalFile()) return QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
  return "x-scheme-handler/" + url.scheme().toLower();
}

// Both parameters may be empty: without a lookup the handler check is skipped, and without a
// launcher Qt opens the URL.
QtShell::QtShell(HandlerLookup lookup, Launcher launch)
    : lookup_(std::move(lookup)),
      launch_(launch ? std::move(launch) : Launcher([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

int QtShell::Open(const std::string& target) {
  const QUrl url = ShellTargetUrl(target);
  if (!url.isValid()) return kShellFileNotFound;
  // A target written as a "file:" URL was accepted for its scheme alone, so whether the file
  // exists is checked here.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return kShellFileNotFound;
  // Only a definite false stops the call. An unknown result, nullopt, does not equal false, so the
  // launcher still gets its try.
  if (lookup_ && lookup_(HandlerKind(url)) == false) return kShellNoAssociation;
  return launch_(url) ? kShellOk : kShellNoAssociation;
}

// Empty text on the clipboard counts as no text.
bool QtClipboard::HasText() { return !QGuiApplication::clipboard()->text().isEmpty(); }
std::string QtClipboard::Text() { return QGuiApplication::clipboard()->text().toStdString(); }
bool QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
  return true;
}

QStringList QtNameFilters(const std::string& filters) {
  QStringList parts = Q(filters).split('|');
  QStringList result;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i], pattern = parts[i + 1];
    if (name.isEmpty()) break;
    QString patterns = pattern;
    patterns.replace(';', ' ');
    result << (name.endsWith("(" + pattern + ")") ? name : name + " (" + patterns + ")");
  }
  return result;
}

namespace {

// The extension of a name filter's first pattern: "lr7" for "layrix7 File (*.lr7)".
QString FilterSuffix(const QString& filter) {
  // Only letters, digits and underscores count as an extension, so "(*.*)" yields an empty suffix
  // and no extension is added to the name.
  static const QRegularExpression pattern("\\(\\*\\.([A-Za-z0-9_]+)[ ;)]");
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<FileChoice> RunFileDialog(const FileDialogRequest& request, bool save) {
  CentredOnOwner<QFileDialog> dialog(OwnerWindow(), Q(request.title));
  // The name field looked up further down exists only in Qt's own dialog, not in the desktop's
  // native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(request.filters);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The type index counts from 1, with 0 or a number past the list leaving Qt's own selection.
    if (request.typeIndex >= 1 && request.typeIndex <= filters.size())
      dialog.selectNameFilter(filters[request.typeIndex - 1]);
  }
  // An extension given by the caller holds for every file type; otherwise, when saving, it follows
  // the selected type.
  if (!request.defaultExt.empty()) {
    dialog.setDefaultSuffix(Q(request.defaultExt));
  } else if (save) {
    // A name typed without an extension gets the chosen type's.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
  }
  if (!request.proposedName.empty()) dialog.selectFile(Q(request.proposedName));
  // Picking another file type rewrites the name field by the caller's rule.
  // (Qt has already swapped the name's last suffix by then; the caller's rule
  // looks only at the text before the first point, so its result is the same
  // as on the field the user left.)
  QLineEdit* nameField = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (save && request.onTypeChange && nameField) {
    // The handler holds request and filters by reference, which works because the dialog runs and
    // ends inside this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, nameField,
                     [&request, &filters, nameField](const QString& filter) {
                       // An unknown filter gives -1 + 1 = 0 and is ignored, since types count from
                       // 1.
                       const int index = int(filters.indexOf(filter)) + 1;
                       if (index < 1) return;
                       const std::string renamed =
                           request.onTypeChange(nameField->text().toStdString(), index);
                       nameField->setText(Q(renamed));
                     });
  }
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileChoice choice;
  choice.path = dialog.selectedFiles().first().toStdString();
  // Never below 1: without any filters indexOf gives -1, and the result is still 1.
  choice.typeIndex = std::max(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1);
  return choice;
}

}  // namespace

std::optional<FileChoice> QtFileDialog::SaveAs(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

std::optional<std::string> QtFileDialog::Open(const FileDialogRequest& request) {
  const std::optional<FileChoice> choice = RunFileDialog(request, false);
  if (!choice) return std::nullopt;
  return choice->path;
}

// The order of the members matters. The scopes refer to the services, so they come after them and
// are destroyed before them.
struct InstalledServices::Impl {
  QtMessageBox messageBox;
  QtProfile profile;
  QtShell shell;
  QtClipboard clipboard;
  QtFileDialog fileDialog;
  ScopedService<IMessageBox> s1{messageBox};
  ScopedService<IProfile> s2{profile};
  ScopedService<IShell> s3{shell};
  ScopedService<IClipboard> s4{clipboard};
  ScopedService<IFileDialog> s5{fileDialog};
};

InstalledServices::InstalledServices() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
InstalledServices::~InstalledServices() = default;

// The caller has to keep the returned pointer; dropping it destroys the services at once.
std::unique_ptr<InstalledServices> InstallQtServices() { return std::make_unique<InstalledServices>(); }

}  // namespace platform
