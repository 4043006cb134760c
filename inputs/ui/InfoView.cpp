/*
 * Shows the project's descriptive texts, letting date and location, and writes each back as the
 * user changes it. The table kTexts drives the texts from end to end: handlers, exchange, refresh
 * and storing all loop over it. District and county choices go through location_, the view's
 * picture of the project's place, which each refresh rebuilds before the county list is filled
 * from it. The Edit menu commands act on whichever text edit has the focus. Go Back hands
 * location_ to the project and returns to the control panel.
 */
#include "inputs/ui/InfoView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/OleDateTime.h"
#include "app/ui/HyperLink.h"
#include "app/ui/WebAddresses.h"
#include "app/ui/ControlPanel.h"
#include "base/TextEncoding.h"
#include "inputs/Region.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"

namespace {

using Ids = dlg::InfoView;
using Self = CInfoView;

// The texts of the project: the edit, the view's member, the project field
// (Windows-1252 there, UTF-8 here).
struct TextField {
  int id;
  std::string Self::*member;
  std::string LayrixDocData::*field;
};
// One row is enough to connect a text to its handler, the exchange, the refresh and the store; the
// edit and both members must exist. Notes is the one field treated specially, in OnTextLeft.
const TextField kTexts[] = {
    {Ids::kCity, &Self::m_City, &LayrixDocData::City},
    {Ids::kProjectNumber, &Self::m_ProjectNumber, &LayrixDocData::SP},
    {Ids::kRoute, &Self::m_Route, &LayrixDocData::Hwy},
    {Ids::kReferencePostFrom, &Self::m_ReferencePostFrom, &LayrixDocData::RP1},
    {Ids::kReferencePostTo, &Self::m_ReferencePostTo, &LayrixDocData::RP2},
    {Ids::kConstructionType, &Self::m_ConstructionType, &LayrixDocData::ConstType},
    {Ids::kDesigner, &Self::m_Designer, &LayrixDocData::Designer},
    {Ids::kSoilsEngineer, &Self::m_SoilsEngineer, &LayrixDocData::SoilsEngineer},
    {Ids::kNotes, &Self::m_Notes, &LayrixDocData::Notes},
};

// The notes keep CR LF line ends in the project; the edit gives line feeds.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A line feed gets a carriage return only if none stands before it: "a\nb" becomes "a\r\nb",
    // while "a\r\nb" stays as it is. The test for empty output covers a text that begins with a
    // line feed, where back() would be undefined.
    if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += c;
  }
  return out;
}

// Edit > Cut, Copy and Paste work on the edit that has the focus.
platform::IClipboard& Clipboard() { return platform::Service<platform::IClipboard>::Get(); }
// Null when nothing has the focus or the focus is on another kind of control; the helpers below
// then do nothing or return an empty result.
QLineEdit* FocusedLine() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
QPlainTextEdit* FocusedText() { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); }
bool FocusedEditHasSelection() {
  if (QLineEdit* line = FocusedLine()) return line->hasSelectedText();
  if (QPlainTextEdit* text = FocusedText()) return text->textCursor().hasSelection();
  return false;
}
std::string FocusedSelection() {
  if (QLineEdit* line = FocusedLine()) return line->selectedText().toStdString();
  // Qt separates the paragraphs of a selection with U+2029 instead of a line feed, so it is turned
  // back before the text leaves for the clipboard.
  if (QPlainTextEdit* text = FocusedText()) return text->textCursor().selectedText().replace(QChar(0x2029), "\n").toStdString();
  return {};
}
// Inserting replaces the selection in both kinds of edit, or adds at the cursor if there is none.
// An empty string therefore just deletes the selection, which is how Cut uses it.
void ReplaceFocusedSelection(const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  if (QLineEdit* line = FocusedLine()) line->insert(text);
  else if (QPlainTextEdit* plain = FocusedText()) plain->insertPlainText(text);
}

}  // namespace

CInfoView::CInfoView() : LayrixView(Ids::kTemplate) {
  using platform::Notification;
  OnClicked(Ids::kGoBack, [this] { OnGoBack(); });
  for (const TextField& t : kTexts) {
    OnNotify(t.id, Notification::KillFocus, [this, id = t.id] { OnTextLeft(id); });
    KeepTypedText(t.id);  // the project keeps each text as typed
  }
  OnNotify(Ids::kLettingDate, Notification::DateTimeChange, [this] { OnLettingDate(); });
  // One handler serves both combos; the function that applies the choice and the member holding
  // the chosen index are passed in.
  OnNotify(Ids::kDistrict, Notification::SelChange, [this] { OnLocationChoice(SelectDistrict, &Self::m_District); });
  OnNotify(Ids::kCounty, Notification::SelChange, [this] { OnLocationChoice(SelectCounty, &Self::m_County); });
  OnClicked(Ids::kAllCounties, [this] { OnListMode(); });
  OnClicked(Ids::kByDistrict, [this] { OnListMode(); });

  OnCommand(cmd::kEditCopy, [] { Clipboard().SetText(FocusedSelection()); });
  OnCommand(cmd::kEditCut, [] {
    // The copy has to come first, since the next step removes the selection it reads.
    Clipboard().SetText(FocusedSelection());
    ReplaceFocusedSelection("");
  });
  OnCommand(cmd::kEditPaste, [] { ReplaceFocusedSelection(Clipboard().Text()); });
  OnUpdateUI(cmd::kEditCopy, [](platform::CmdUI& ui) { ui.Enable(FocusedEditHasSelection()); });
  OnUpdateUI(cmd::kEditCut, [](platform::CmdUI& ui) { ui.Enable(FocusedEditHasSelection()); });
  OnUpdateUI(cmd::kEditPaste,
             [](platform::CmdUI& ui) { ui.Enable((FocusedLine() || FocusedText()) && Clipboard().HasText()); });
  RefuseModeCommands();
  EnableScreenCapture("_Info");

  // Added in district order, so that an entry's index in the combo is the district's index.
  if (auto* districts = Control<QComboBox>(Ids::kDistrict))
    for (int district = 0; district < kRegionDistrictCount; ++district)
      districts->addItem(QString::fromStdString(DistrictName(district)));
  if (auto* label = Control<QLabel>(Ids::kLink)) {
    // Created only if the template has the label, so link_ can be null and OnInitialUpdate tests
    // it.
    link_ = std::make_unique<CHyperLink>();
    link_->SubclassWindow(label);
  }
}

// Defined here, where CHyperLink is a complete type, as deleting the object link_ owns requires.
CInfoView::~CInfoView() = default;

void CInfoView::DoDataExchange(platform::DataExchange& dx) {
  dx.CBIndex(Ids::kDistrict, m_District);
  dx.CBIndex(Ids::kCounty, m_County);
  dx.Radio(Ids::kAllCounties, m_ListMode);
  for (const TextField& t : kTexts) dx.Text(t.id, this->*t.member);
  dx.Date(Ids::kLettingDate, m_LettingDate);
}

void CInfoView::OnInitialUpdate() {
  if (link_) {
    link_->SetURL(web::kBituminousSpecifications);
    link_->SetLinkText("View Druvo Bituminous Specifications");
  }
  LayrixView::OnInitialUpdate();
}

void CInfoView::OnRefresh() {
  const CLayrixDoc* doc = Project();
  // The view remembers that the user changed the location until Go Back.
  const bool changed = location_.changed;
  // Of builds a new value from the project alone, so the flag is saved before this line and put
  // back after it.
  location_ = InfoLocation::Of(*doc);
  location_.changed = changed;
  m_ListMode = location_.listMode;
  for (const TextField& t : kTexts) this->*t.member = Windows1252ToUtf8(doc->*t.field);
  // A project date that cannot be converted is shown as the current day. Only the member is set;
  // the project's date is left alone.
  if (!doc->ProjectDate.ToLocalTime(m_LettingDate))
    m_LettingDate = platform::Service<platform::IClock>::Get().Now();
  ShowCountyList(FillCountyList(location_));
}

void CInfoView::ShowCountyList(const CountyList& list) {
  if (auto* counties = Control<QComboBox>(Ids::kCounty)) {
    // Emptied first, because the list depends on the mode and the place, and entries from the
    // previous one would otherwise remain.
    counties->clear();
    for (int county : list.counties) counties->addItem(QString::fromStdString(CountyName(county)));
  }
  // These are positions in the combos, not county numbers: if the list holds counties 4 and 9,
  // county 9 is selected by 1. The exchange carries them to the controls.
  m_County = list.selected;
  m_District = list.districtSelected;
  m_ListMode = location_.listMode;
}

// A district or county chosen in its combo (`entry` names the member): the
// view shows the list the choice leaves, also when the project kept its place.
void CInfoView::OnLocationChoice(LocationChoice choose, int Self::*entry) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Copied because a refresh overwrites the member through ShowCountyList. For a county it is a
  // position in the list on show, so it has meaning only together with location_.
  const int chosen = this->*entry;
  doc->Edit(DocField::Location, [&](LayrixDocData& d) { choose(d, location_, chosen); });
  OnUpdate(nullptr, 0);
}

void CInfoView::OnListMode() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The mode has to be in the project before the update below, since OnRefresh takes it from there
  // and fills the county list by it. It is reported as project information, not as a change of
  // location.
  doc->Change(DocField::ProjectInfo, &LayrixDocData::m_CountyListMode, m_ListMode);
  OnUpdate(nullptr, 0);
}

void CInfoView::OnTextLeft(int id) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  for (const TextField& t : kTexts) {
    if (t.id != id) continue;
    // Reads just the edit that was left, not the whole page, so the other members and controls are
    // not touched.
    std::string text = GetDlgItemText(id);
    // Line ends are completed before the conversion to Windows-1252, so the stored notes have them
    // in the project's form.
    if (t.field == &LayrixDocData::Notes) text = WithCrLf(text);
    doc->Change(DocField::ProjectInfo, t.field, Utf8ToWindows1252(text));
  }
}

// The picker tells of every change of its date, the view's own writing
// included: only a day other than the one the view shows is the user's.
void CInfoView::OnLettingDate() {
  CLayrixDoc* doc = Project();
  const auto* picker = Control<QDateEdit>(Ids::kLettingDate);
  if (!doc || !picker) return;
  const QDate date = picker->date();
  // When a refresh writes the date into the picker, the picker's day equals the member's and the
  // handler stops here, so showing a project does not modify it.
  if (date == QDate(m_LettingDate.year, m_LettingDate.month, m_LettingDate.day)) return;
  // Starting from a blank value keeps a time of day, such as the one Now() leaves in OnRefresh,
  // out of the stored date.
  m_LettingDate = {};
  m_LettingDate.year = date.year();
  m_LettingDate.month = date.month();
  m_LettingDate.day = date.day();
  // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves Monday to
  // Saturday at 1 to 6.
  m_LettingDate.dayOfWeek = date.dayOfWeek() % 7;
  doc->Change(DocField::ProjectInfo, &LayrixDocData::ProjectDate, OleDateTime::FromLocalTime(m_LettingDate));
}

void CInfoView::OnGoBack() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The project takes over what location_ has gathered before the control panel comes back.
  doc->Edit(DocField::ProjectInfo, [&](LayrixDocData& d) { GoBackToControlPanel(d, location_); });
  ReturnToControlPanel(GetParentFrame());
}

void CInfoView::paintEvent(QPaintEvent*) { PaintModuleTitle("Project Information", platform::Rgb(255, 255, 0)); }
