/*
 * Shows the project's state as buttons, radios and banner, and turns clicks into view switches or
 * project edits. The constructor binds the handlers; OnRefresh then copies the mode, traffic kind
 * and completion flags out of the document, and painting, gating and switching work from these
 * copies. Handlers that change the project do so through the document, whose update brings the
 * copies up to date again. The banner is drawn in two layers, a masked picture first and the texts
 * of the current mode over it.
 */
#include "app/ui/WelcomeView.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "app/ControlPanelRules.h"
#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/LayrixDoc.h"
#include "app/Lr7Export.h"
#include "app/ProgramModes.h"
#include "app/ui/ControlPanel.h"
#include "app/ui/DamageThresholdsDialog.h"
#include "app/ui/HyperLink.h"
#include "app/ui/WebAddresses.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/InfoView.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputView.h"
#include "platform/MessageBox.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtDeviceContext.h"
#include "res/Ids.h"
#include "structure/ui/StrucView.h"

using platform::Rgb;

namespace {

using Ids = dlg::ControlPanel;

// The module button's picture: a raised face with the module's name and, at
// the top right, a small box that carries a check mark once the module is
// completed; a dark red border when it has the focus or is pressed.
void PaintModuleButton(QPainter& p, const QRect& r, const platform::OwnerDrawButton::State& state,
                       const QString& text, bool completed) {
  p.fillRect(r, QColor(212, 208, 200));
  const QRect face = r.adjusted(0, 0, -1, -1);
  // The light and dark pens trade places when the button is pressed, so the same four lines look
  // raised or sunken.
  p.setPen(state.pressed ? QColor(64, 64, 64) : Qt::white);
  p.drawLine(face.topLeft(), face.topRight());
  p.drawLine(face.topLeft(), face.bottomLeft());
  p.setPen(state.pressed ? Qt::white : QColor(64, 64, 64));
  p.drawLine(face.bottomLeft(), face.bottomRight());
  p.drawLine(face.topRight(), face.bottomRight());
  if (state.pressed || state.focused) {
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.drawRect(r.adjusted(2, 2, -3, -3));
  }
  // The box spans 12 pixels from 17 left of the right edge; the text area below ends 20 pixels
  // before that edge, so a long name wraps before it reaches the box.
  const QRect box(r.right() - 17, r.top() + 5, 12, 12);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(box);
  if (completed) {
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(box.left() + 2, box.top() + 6, box.left() + 5, box.bottom() - 2);
    p.drawLine(box.left() + 5, box.bottom() - 2, box.right() - 1, box.top() + 2);
  }
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  // A pressed button moves its text one pixel right and down to follow the sunken face.
  const int shift = state.pressed ? 1 : 0;
  p.drawText(r.adjusted(6 + shift, shift, -20 + shift, shift), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

CWelcomeView::CWelcomeView() : LayrixView(Ids::kTemplate) {
  for (int id : {Ids::kInfoButton, Ids::kClimateButton, Ids::kTrafficButton, Ids::kStructureButton,
                 Ids::kOutputButton, Ids::kExportButton}) {
    if (auto* button = Control<platform::OwnerDrawButton>(id)) {
      // The caption is read once and kept by the painter, while the completion is looked up at
      // each paint; a refresh therefore only has to ask the button to repaint.
      const QString text = button->text();
      button->SetPainter([this, id, text](QPainter& p, const QRect& r, const platform::OwnerDrawButton::State& s) {
        PaintModuleButton(p, r, s, text, ShowsCompleted(id));
      });
    }
  }
  OnClicked(Ids::kClimateButton, [this] { OnModule(PanelModule::Climate); });
  OnClicked(Ids::kTrafficButton, [this] { OnModule(PanelModule::Traffic); });
  OnClicked(Ids::kStructureButton, [this] { OnModule(PanelModule::Structure); });
  OnClicked(Ids::kOutputButton, [this] { OnModule(PanelModule::Output); });
  OnClicked(Ids::kEsalRadio, [this] { OnTrafficKind(); });
  OnClicked(Ids::kLoadSpectrumRadio, [this] { OnTrafficKind(); });
  OnClicked(Ids::kInfoButton, [this] { OnModule(PanelModule::ProjectInfo); });
  OnClicked(Ids::kExportButton, [this] { OnExport(); });

  const std::pair<int, ProgramMode> modes[] = {
      {cmd::kModeDesign, ProgramMode::Design},
      {cmd::kModeResearch, ProgramMode::Research},
      {cmd::kModeTrtable, ProgramMode::Trtable}};
  for (const auto& [id, mode] : modes) {
    // The init-capture gives each handler its own copy of the mode, since the handler outlives the
    // loop variable.
    OnCommand(id, [this, mode = mode] { OnMode(mode); });
    // The item of the active mode carries the check mark.
    OnUpdateUI(id, [this, mode = mode](platform::CmdUI& ui) {
      // Without a project no mode item is checked.
      const CLayrixDoc* doc = Project();
      ui.SetCheck(doc && ModeOf(*doc) == mode);
    });
  }
  OnCommand(cmd::kExportVersion7, [this] { OnExport(); });

  // The FWD and damage options, each a change of one project field; three of
  // them can be switched on in research mode only.
  HandleOptionCommands(FwdOptionCommands(OptionCommand::Gate::Any));
  // Both commands write the same field, 0 or 1, so choosing one replaces the other.
  const OptionCommand damageOptions[] = {
      {cmd::kUseAllStrains, DocField::DamageOptions, &LayrixDocData::Perpetual, 0},
      {cmd::kIgnoreLowStrains, DocField::DamageOptions, &LayrixDocData::Perpetual, 1, OptionCommand::Gate::Research},
  };
  HandleOptionCommands(damageOptions);
  OnCommand(cmd::kViewThresholdValues, [this] {
    if (CLayrixDoc* doc = Project()) EditDamageThresholds(*doc);
  });
  // The export needs a project document.
  OnUpdateUI(cmd::kExportVersion7, [this](platform::CmdUI& ui) { ui.Enable(Project() != nullptr); });
  EnableScreenCapture("_Welcome");

  // The link object exists only when the template has the label, which is why later code tests the
  // pointer before using it.
  if (auto* label = Control<QLabel>(Ids::kDownloadLink)) {
    link_ = std::make_unique<CHyperLink>();
    link_->SubclassWindow(label);
  }
}

// Defined here because the header only forward-declares CHyperLink, and deleting it through the
// unique_ptr needs the complete type.
CWelcomeView::~CWelcomeView() = default;

// Ties the radio group that starts at the ESAL button to trafficKind_; UpdateData(true) reads the
// user's choice through this, and the value 1 selects the load spectrum view.
void CWelcomeView::DoDataExchange(platform::DataExchange& dx) { dx.Radio(Ids::kEsalRadio, trafficKind_); }

void CWelcomeView::OnInitialUpdate() {
  LayrixView::OnInitialUpdate();
  if (!research_ && !trtable_ && link_) {
    link_->SetURL(web::kLayrixDownload);
    link_->SetLinkText("Download Layrix Here");
  }
  // Old pictures and the old mask are dropped before loading, so a repeated call cannot combine a
  // new banner with an earlier mask.
  banner_ = {};
  maskSource_ = {};
  mask_.reset();
  platform::Palette palette;
  LoadBitmapAndPalette(174, maskSource_, palette);
  LoadBitmapAndPalette(362, banner_, palette);
  // The mask comes from its own picture, with pure red as the key colour. Without that picture the
  // mask stays null and PaintBanner draws only the texts.
  if (!maskSource_.IsEmpty()) {
    platform::qt::QtDeviceContext screen({1, 1}, false);
    auto keyed = MakeBitmapDC(screen, maskSource_);
    CreateColorMask(*keyed, mask_, Rgb(255, 0, 0), 0, 0);
  }
}

void CWelcomeView::OnRefresh() {
  CLayrixDoc* doc = Project();
  research_ = doc->ResearchMode != 0;
  trtable_ = doc->TRTABLE != 0;
  trafficKind_ = doc->LoadSpectrum;
  // The rules run before the completion flags are taken, so the flags describe the project as the
  // rules leave it.
  ApplyControlPanelRules(*doc);
  done_ = CompletionOf(*doc);

  // The output and export buttons have no flag of their own; both follow OutputReady.
  completed_ = {{Ids::kInfoButton, done_.info},           {Ids::kClimateButton, done_.climate},
                {Ids::kTrafficButton, done_.traffic},     {Ids::kStructureButton, done_.structure},
                {Ids::kOutputButton, OutputReady(done_)}, {Ids::kExportButton, OutputReady(done_)}};
  for (const auto& [id, on] : completed_)
    if (QWidget* button = GetDlgItem(id)) button->update();

  // The focus waits on the next module to complete.
  int focus = Ids::kClimateButton;
  // Later tests override earlier ones, so the furthest completed module decides. When structure is
  // done the earlier modules are looked at again: with climate done but traffic not, the focus
  // goes to the traffic button instead of the output button.
  if (done_.info) focus = Ids::kClimateButton;
  if (done_.climate) focus = Ids::kTrafficButton;
  if (done_.traffic) focus = Ids::kStructureButton;
  if (done_.structure) focus = done_.traffic ? Ids::kOutputButton : done_.climate ? Ids::kTrafficButton : Ids::kClimateButton;
  FocusControl(focus);

  const std::string notice = OldFileNotice(*doc);
  if (!notice.empty()) platform::MessageBox(notice);

  ShowControl(Ids::kExportButton, doc->m_Export7Enabled() != 0);
  // Needs the mode flags copied at the top of this method.
  ShowModeControls();
}

void CWelcomeView::ShowModeControls() {
  ShowControl(Ids::kEsalRadio, research_);
  ShowControl(Ids::kLoadSpectrumRadio, research_);
  const bool standard = !research_ && !trtable_;
  ShowControl(Ids::kDownloadLink, standard);
  ShowControl(Ids::kLinkNote, standard);
}

bool CWelcomeView::ShowsCompleted(int buttonId) const {
  // An id that is not in the map counts as not completed, which also covers painting before the
  // first refresh has filled it.
  const auto it = completed_.find(buttonId);
  return it != completed_.end() && it->second;
}

void CWelcomeView::OnExport() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  doc->CheckStoredReliabilities();  // the export carries them
  RunVersion7Export(*doc);
}

bool CWelcomeView::Gate(PanelModule module) {
  // An empty message means the module may open. The test uses the flags of the last refresh, so a
  // project change has to reach OnRefresh before it counts here.
  const std::string message = ModuleGateMessage(module, done_);
  if (message.empty()) return true;
  platform::MessageBox(message);
  return false;
}

void CWelcomeView::OnModule(PanelModule module) {
  // A switch replaces this view, so each branch returns right after it and touches no member
  // again. Project information and climate open without a gate.
  platform::ChildFrame* frame = GetActiveChildFrame();
  switch (module) {
    case PanelModule::ProjectInfo:
      if (frame) SwitchFrameView<CInfoView>(frame);
      return;
    case PanelModule::Climate:
      if (frame) SwitchFrameView<CEnvirView>(frame);
      return;
    case PanelModule::Traffic:
      if (!Gate(module)) return;
      // Reads the radios first, because trafficKind_ picks the view a few lines below.
      UpdateData(true);
      if (frame) {
        if (trafficKind_ == 1) SwitchFrameView<CLoadView>(frame);
        else SwitchFrameView<CESALView>(frame);
      }
      return;
    case PanelModule::Structure:
      // The gate comes first in the condition, so its message appears even when there is no frame
      // to switch.
      if (Gate(module) && frame) SwitchFrameView<CStrucView>(frame);
      return;
    case PanelModule::Output: {
      UpdateData(true);
      CLayrixDoc* doc = Project();
      // The selections are cleared before readiness is tested, whether or not the output then
      // opens.
      if (doc && doc->LoadSpectrum == 1) doc->Edit(DocField::BatchSelections, ClearBatchSelections);
      if (OutputReady(done_)) {
        if (frame) SwitchFrameView<COutputView>(frame);
        return;
      }
      // Called only for its message; the result is not needed, as this branch stays on the control
      // panel and has the views updated.
      Gate(module);
      if (doc) doc->UpdateAllViews(nullptr);
      return;
    }
  }
}

// The mode's flags and resets are one change of the project; its update
// refreshes this view's copies and mode controls.
void CWelcomeView::OnMode(ProgramMode mode) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  bool cbrReplaced = false;
  // The callback reports through a captured local, so the message can wait until the whole edit is
  // finished.
  doc->Edit(DocField::ProgramMode, [&](LayrixDocData& d) { cbrReplaced = ApplyProgramMode(d, mode); });
  if (cbrReplaced) platform::MessageBox(kCbrNotAllowedMessage);
  update();  // the banner's mode texts
}

void CWelcomeView::OnTrafficKind() {
  const int before = trafficKind_;
  UpdateData(true);
  // Clicking the radio that is already selected neither changes the project nor leaves the panel.
  if (trafficKind_ == before) return;
  // The change clears the traffic flag; its update refreshes the radios and
  // the button pictures.
  if (CLayrixDoc* doc = Project()) doc->Change(TrafficKindField{}, trafficKind_);
  OnModule(PanelModule::Traffic);
}

std::array<std::string, 10> CWelcomeView::BannerLines(bool research, bool trtable) {
  std::array<std::string, 10> lines;
  if (!research && !trtable) return lines;
  lines[0] = research ? "CAUTION: RESEARCH VERSION" : "CAUTION: TEST VERSION";
  lines[1] = "This version of Layrix contains";
  lines[2] = "uncalibrated models.  To view the";
  lines[3] = "entire disclaimer, click on";
  lines[4] = "\"View...Disclaimer\".";
  lines[8] = research ? "RESEARCH MODE" : "TEST MODE";
  lines[9] = "NOT FOR DESIGN USE";
  return lines;
}

std::string CWelcomeView::ModeCaption(const std::array<std::string, 10>& lines) {
  // The separator appears only between two non-empty parts: research mode gives "RESEARCH MODE:
  // NOT FOR DESIGN USE", standard mode an empty caption.
  return lines[8] + (!lines[8].empty() && !lines[9].empty() ? ": " : "") + lines[9];
}

void CWelcomeView::paintEvent(QPaintEvent*) {
  PaintThroughDeviceContext([this](platform::DeviceContext& dc) { PaintBanner(dc); });
}

void CWelcomeView::PaintBanner(platform::DeviceContext& dc) {
  const QRect place = ControlRect(Ids::kBanner);
  CLayrixDoc* doc = Project();
  // Both picture and mask are required; if either is absent the texts are still drawn.
  if (!banner_.IsEmpty() && mask_) {
    auto picture = MakeBitmapDC(dc, banner_);
    DrawMaskedBitmap(&dc, mask_.get(), place.left(), place.top(), place.width(), place.height(), picture.get(), 0,
                     0, doc ? doc->m_WindowsVersionCode : 0);
  }
  // Font, alignment, colour and background mode change in the loop; the saved state puts them back
  // for whoever uses the context next.
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  // Painting also stores the caption in the document, so it follows the mode at the next repaint.
  if (doc) doc->m_ModeCaption = ModeCaption(BannerLines(research_, trtable_));
  for (const BannerText& t : BannerTexts(research_, trtable_)) {
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(t.points, 0, "Arial", t.bold, false)));
    dc.SetTextAlign(t.centred ? platform::TA_CENTER : platform::TA_LEFT);
    dc.SetTextColor(t.color);
    dc.TextOut(t.at, t.text);
  }
  dc.RestoreDC(saved);
}

std::vector<CWelcomeView::BannerText> CWelcomeView::BannerTexts(bool research, bool trtable) {
  // The file version 6504 shown as 6.5, in teal over a grey shadow.
  const std::string digits = std::to_string(6504).substr(0, 2);
  // The first two digits, "65", become "Version 6.5"; the rest of the number is not shown.
  const std::string version = "Version " + digits.substr(0, 1) + "." + digits.substr(1);
  std::vector<BannerText> texts = {
      {version, {390, 185}, 16, true, true, Rgb(128, 128, 128)},
      {version, {389, 184}, 16, true, true, Rgb(0, 128, 128)},
  };
  const auto lines = BannerLines(research, trtable);
  for (int i = 0; i < 8; ++i)
    if (!lines[i].empty()) texts.push_back({lines[i], {310, 210 + 10 * i}, 8, false, false, Rgb(0, 0, 0)});
  for (int i = 8; i < 10; ++i) {
    if (lines[i].empty()) continue;
    texts.push_back({lines[i], {160, 295 + 20 * (i - 8)}, 16, true, false, Rgb(0, 0, 0)});
    texts.push_back({lines[i], {159, 294 + 20 * (i - 8)}, 16, true, false, Rgb(255, 0, 0)});
  }
  if (!research && !trtable)
    texts.push_back({"Layrix will be updated periodically.", {160, 300}, 10, false, false, Rgb(0, 0, 128)});
  return texts;
}

void ReturnToControlPanel(platform::ChildFrame* frame) {
  // A null frame is ignored, so callers need not test for one.
  if (frame) SwitchFrameView<CWelcomeView>(frame);
}
