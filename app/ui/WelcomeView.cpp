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
#include "app/ui/CommandIds.h"
#include "app/ui/DamageThresholdsDialog.h"
#include "app/ui/HyperLink.h"
#include "app/ui/PrntScreen.h"
#include "app/ui/WebAddresses.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/InfoView.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputView.h"
#include "platform/MessageBox.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/ui/StrucView.h"

using platform::Rgb;

namespace {

CLayrixDoc* ProjectOf(const platform::View* view) { return dynamic_cast<CLayrixDoc*>(view->GetDocument()); }

// The module button's picture: a raised face with the module's name and, at
// the top right, a small box that carries a check mark once the module is
// completed; a dark red border when it has the focus or is pressed.
void PaintModuleButton(QPainter& p, const QRect& r, const platform::OwnerDrawButton::State& state,
                       const QString& text, bool completed) {
  p.fillRect(r, QColor(212, 208, 200));
  const QRect face = r.adjusted(0, 0, -1, -1);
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
  const int shift = state.pressed ? 1 : 0;
  p.drawText(r.adjusted(6 + shift, shift, -20 + shift, shift), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

CWelcomeView::CWelcomeView() : platform::FormView(cmd::kControlPanelForm) {
  for (int id : {kInfoButton, kClimateButton, kTrafficButton, kStructureButton, kOutputButton, kExportButton}) {
    if (auto* button = Control<platform::OwnerDrawButton>(id)) {
      const QString text = button->text();
      button->SetPainter([this, id, text](QPainter& p, const QRect& r, const platform::OwnerDrawButton::State& s) {
        PaintModuleButton(p, r, s, text, ShowsCompleted(id));
      });
    }
  }
  OnClicked(kClimateButton, [this] { OnModule(PanelModule::Climate); });
  OnClicked(kTrafficButton, [this] { OnModule(PanelModule::Traffic); });
  OnClicked(kStructureButton, [this] { OnModule(PanelModule::Structure); });
  OnClicked(kOutputButton, [this] { OnModule(PanelModule::Output); });
  OnClicked(kEsalRadio, [this] { OnTrafficKind(); });
  OnClicked(kLoadSpectrumRadio, [this] { OnTrafficKind(); });
  OnClicked(kInfoButton, [this] { OnModule(PanelModule::ProjectInfo); });
  OnClicked(kExportButton, [this] { OnExport(); });

  const std::pair<int, ProgramMode> modes[] = {
      {cmd::kModeDesign, ProgramMode::Design},
      {cmd::kModeResearch, ProgramMode::Research},
      {cmd::kModeTrtable, ProgramMode::Trtable}};
  for (const auto& [id, mode] : modes) {
    OnCommand(id, [this, mode = mode] { OnMode(mode); });
    // The item of the active mode carries the check mark.
    OnUpdateUI(id, [this, mode = mode](platform::CmdUI& ui) {
      const CLayrixDoc* doc = ProjectOf(this);
      ui.SetCheck(doc && ModeOf(*doc) == mode);
    });
  }
  OnCommand(cmd::kExportVersion7, [this] { OnExport(); });

  // The FWD and damage options, each a change of one project field; three of
  // them can be switched on in research mode only.
  struct Option {
    int id;
    DocField fieldId;
    int LayrixDocData::*field;
    int value;
    bool researchOnly;
  };
  const Option options[] = {
      {cmd::kFwdRegularIntervals, DocField::FwdOptions, &LayrixDocData::m_FWDRegularIntervals, 1, false},
      {cmd::kFwdNearCracks, DocField::FwdOptions, &LayrixDocData::m_FWDRegularIntervals, 0, true},
      {cmd::kFwdMeanModulus, DocField::FwdOptions, &LayrixDocData::m_FWDMeanModulus, 1, true},
      {cmd::kFwdMeanMinus2SD, DocField::FwdOptions, &LayrixDocData::m_FWDMeanModulus, 0, false},
      {cmd::kUseAllStrains, DocField::DamageOptions, &LayrixDocData::Perpetual, 0, false},
      {cmd::kIgnoreLowStrains, DocField::DamageOptions, &LayrixDocData::Perpetual, 1, true},
  };
  for (const Option& o : options) {
    OnCommand(o.id, [this, o] {
      CLayrixDoc* doc = ProjectOf(this);
      if (!doc) return;
      if (o.researchOnly && !doc->ResearchMode) {
        platform::MessageBox("Layrix must be in Research Mode to make this selection.");
        return;
      }
      doc->Change(o.fieldId, o.field, o.value);
    });
    OnUpdateUI(o.id, [this, o](platform::CmdUI& ui) {
      const CLayrixDoc* doc = ProjectOf(this);
      ui.SetCheck(doc && ((doc->*o.field != 0) == (o.value != 0)));
    });
  }
  OnCommand(cmd::kViewThresholdValues, [this] {
    if (CLayrixDoc* doc = ProjectOf(this)) EditDamageThresholds(*doc);
  });
  // The export needs a project document.
  OnUpdateUI(cmd::kExportVersion7, [this](platform::CmdUI& ui) { ui.Enable(ProjectOf(this) != nullptr); });
  OnCommand(cmd::kScreenCapture, [this] { OnScreenCapture(); });

  if (auto* label = Control<QLabel>(kDownloadLink)) {
    link_ = std::make_unique<CHyperLink>();
    link_->SubclassWindow(label);
  }
}

CWelcomeView::~CWelcomeView() = default;

void CWelcomeView::DoDataExchange(platform::DataExchange& dx) { dx.Radio(kEsalRadio, trafficKind_); }

void CWelcomeView::OnInitialUpdate() {
  platform::FormView::OnInitialUpdate();
  if (!research_ && !trtable_ && link_) {
    link_->SetURL(web::kLayrixDownload);
    link_->SetLinkText("Download Layrix Here");
  }
  banner_ = {};
  maskSource_ = {};
  mask_.reset();
  platform::Palette palette;
  LoadBitmapAndPalette(174, maskSource_, palette);
  LoadBitmapAndPalette(362, banner_, palette);
  if (!maskSource_.IsEmpty()) {
    platform::qt::QtDeviceContext screen({1, 1}, false);
    auto keyed = MakeBitmapDC(screen, maskSource_);
    CreateColorMask(*keyed, mask_, Rgb(255, 0, 0), 0, 0);
  }
}

void CWelcomeView::OnUpdate(platform::View* sender, long hint) {
  CLayrixDoc* doc = ProjectOf(this);
  if (!doc) return;
  title_ = doc->GetTitle();
  research_ = doc->ResearchMode != 0;
  trtable_ = doc->TRTABLE != 0;
  trafficKind_ = doc->LoadSpectrum;
  ApplyControlPanelRules(*doc);
  done_ = CompletionOf(*doc);

  completed_ = {{kInfoButton, done_.info},           {kClimateButton, done_.climate},
                {kTrafficButton, done_.traffic},     {kStructureButton, done_.structure},
                {kOutputButton, OutputReady(done_)}, {kExportButton, OutputReady(done_)}};
  for (const auto& [id, on] : completed_)
    if (QWidget* button = GetDlgItem(id)) button->update();

  // The focus waits on the next module to complete.
  int focus = kClimateButton;
  if (done_.info) focus = kClimateButton;
  if (done_.climate) focus = kTrafficButton;
  if (done_.traffic) focus = kStructureButton;
  if (done_.structure) focus = done_.traffic ? kOutputButton : done_.climate ? kTrafficButton : kClimateButton;
  FocusControl(focus);

  const std::string notice = OldFileNotice(*doc);
  if (!notice.empty()) platform::MessageBox(notice);

  ShowControl(kExportButton, doc->m_Export7Enabled() != 0);
  ShowModeControls();
  UpdateData(false);
}

void CWelcomeView::ShowModeControls() {
  ShowControl(kEsalRadio, research_);
  ShowControl(kLoadSpectrumRadio, research_);
  const bool standard = !research_ && !trtable_;
  ShowControl(kDownloadLink, standard);
  ShowControl(kLinkNote, standard);
}

bool CWelcomeView::ShowsCompleted(int buttonId) const {
  const auto it = completed_.find(buttonId);
  return it != completed_.end() && it->second;
}

std::string CWelcomeView::CaptureBaseName() const {
  const platform::Document* doc = GetDocument();
  if (!doc) return {};
  return doc->GetPathName().empty() ? doc->GetTitle() : doc->GetPathName();
}

void CWelcomeView::OnScreenCapture() { CaptureWindow(this, CaptureBaseName(), "_Welcome"); }

void CWelcomeView::OnExport() {
  if (const CLayrixDoc* doc = ProjectOf(this)) RunVersion7Export(*doc);
}

bool CWelcomeView::Gate(PanelModule module) {
  const std::string message = ModuleGateMessage(module, done_);
  if (message.empty()) return true;
  platform::MessageBox(message);
  return false;
}

void CWelcomeView::OnModule(PanelModule module) {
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
      UpdateData(true);
      if (frame) {
        if (trafficKind_ == 1) SwitchFrameView<CLoadView>(frame);
        else SwitchFrameView<CESALView>(frame);
      }
      return;
    case PanelModule::Structure:
      if (Gate(module) && frame) SwitchFrameView<CStrucView>(frame);
      return;
    case PanelModule::Output: {
      UpdateData(true);
      CLayrixDoc* doc = ProjectOf(this);
      if (doc && doc->LoadSpectrum == 1) doc->Edit(DocField::BatchSelections, ClearBatchSelections);
      if (OutputReady(done_)) {
        if (frame) SwitchFrameView<COutputView>(frame);
        return;
      }
      Gate(module);
      if (doc) doc->UpdateAllViews(nullptr);
      return;
    }
  }
}

// The mode's flags and resets are one change of the project; its update
// refreshes this view's copies and mode controls.
void CWelcomeView::OnMode(ProgramMode mode) {
  CLayrixDoc* doc = ProjectOf(this);
  if (!doc) return;
  bool cbrReplaced = false;
  doc->Edit(DocField::ProgramMode, [&](LayrixDocData& d) { cbrReplaced = ApplyProgramMode(d, mode); });
  if (cbrReplaced) platform::MessageBox(kCbrNotAllowedMessage);
  update();  // the banner's mode texts
}

void CWelcomeView::OnTrafficKind() {
  const int before = trafficKind_;
  UpdateData(true);
  if (trafficKind_ == before) return;
  // The change clears the traffic flag; its update refreshes the radios and
  // the button pictures.
  if (CLayrixDoc* doc = ProjectOf(this)) doc->Change(TrafficKindField{}, trafficKind_);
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
  return lines[8] + (!lines[8].empty() && !lines[9].empty() ? ": " : "") + lines[9];
}

void CWelcomeView::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  {
    platform::qt::QtDeviceContext dc(&image);
    PaintBanner(dc);
  }
  QPainter(this).drawImage(0, 0, image);
}

void CWelcomeView::PaintBanner(platform::DeviceContext& dc) {
  const QRect place = ControlRect(kBanner);
  CLayrixDoc* doc = ProjectOf(this);
  if (!banner_.IsEmpty() && mask_) {
    auto picture = MakeBitmapDC(dc, banner_);
    DrawMaskedBitmap(&dc, mask_.get(), place.left(), place.top(), place.width(), place.height(), picture.get(), 0,
                     0, doc ? doc->m_WindowsVersionCode : 0);
  }
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);

  // The file version 6504 shown as 6.5.
  const std::string digits = std::to_string(6504).substr(0, 2);
  const std::string version = "Version " + digits.substr(0, 1) + "." + digits.substr(1);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(16, 0, "Arial", true, false)));
  dc.SetTextAlign(platform::TA_CENTER);
  dc.SetTextColor(Rgb(128, 128, 128));
  dc.TextOut({390, 185}, version);
  dc.SetTextColor(Rgb(0, 128, 128));
  dc.TextOut({389, 184}, version);

  const auto lines = BannerLines(research_, trtable_);
  if (doc) doc->m_ModeCaption = ModeCaption(lines);
  dc.SetTextAlign(platform::TA_LEFT);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(8, 0, "Arial", false, false)));
  dc.SetTextColor(Rgb(0, 0, 0));
  for (int i = 0; i < 8; ++i)
    if (!lines[i].empty()) dc.TextOut({310, 210 + 10 * i}, lines[i]);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(16, 0, "Arial", true, false)));
  for (int i = 8; i < 10; ++i) {
    if (lines[i].empty()) continue;
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.TextOut({160, 295 + 20 * (i - 8)}, lines[i]);
    dc.SetTextColor(Rgb(255, 0, 0));
    dc.TextOut({159, 294 + 20 * (i - 8)}, lines[i]);
  }
  if (!research_ && !trtable_) {
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(10, 0, "Arial", false, false)));
    dc.SetTextColor(Rgb(0, 0, 128));
    dc.TextOut({160, 300}, "Layrix will be updated periodically.");
  }
  dc.RestoreDC(saved);
}
