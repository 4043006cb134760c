#include "structure/ui/StrucView.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include "app/DrawingHelpers.h"
#include "app/LayrixDoc.h"
#include "app/NameTables.h"
#include "app/ui/LayrixWindow.h"
#include "app/ui/PrntScreen.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/MessageBox.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtDeviceContext.h"
#include "res/Ids.h"
#include "structure/DefaultStructures.h"
#include "structure/MaterialCommands.h"
#include "structure/ui/OverburdenDialog.h"
#include "structure/ui/StrucPPage1.h"

namespace {

// The subtype a layer row shows: its material's long name, "Click Here"
// while none is chosen, nothing for the kinds without subtypes.
std::string SubtypeText(const LayrixDocData& d, int layer) {
  const int type = d.nMat[layer];
  if (type < 0 || type > 5) return {};
  const int code = d.LayerMaterialCodes[layer][type];
  return code == kUndefinedMaterial ? "Click Here" : MaterialName(false, type, code);
}

}  // namespace

CStrucView::CStrucView()
    : ModuleStandInView(""), sheet_(new platform::PropertySheet), basic_(new CStrucPPage1) {
  QPushButton* finished = FinishedButton();
  finished->setText("Finished Structure");
  finished->setGeometry(470, 12, 150, 26);
  overburden_ = new QPushButton("Overburden Calculation", this);
  overburden_->setGeometry(310, 12, 150, 26);
  overburden_->hide();
  connect(overburden_, &QPushButton::clicked, this, [this] {
    if (CLayrixDoc* doc = Project()) EditOverburden(*doc);
  });
  sheet_->AddPage(basic_);
  OnCommand(cmd::kScreenCapture, [this] { CaptureWindow(this, ProjectCaptureName(GetDocument()), "_Structure"); });
}

CStrucView::~CStrucView() = default;

CLayrixDoc* CStrucView::Project() const { return dynamic_cast<CLayrixDoc*>(GetDocument()); }

void CStrucView::OnInitialUpdate() {
  sheet_->Create(this);
  sheet_->move(5, 46);
  ModuleStandInView::OnInitialUpdate();
}

void CStrucView::OnUpdate(platform::View* sender, long hint) {
  ModuleStandInView::OnUpdate(sender, hint);
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  overburden_->setVisible(doc->ResearchMode != 0);
  RefreshBasicPage();
}

void CStrucView::RefreshBasicPage() {
  const CLayrixDoc& d = *Project();
  CStrucPPage1::LayerRow rows[5];
  for (int layer = 0; layer < 5; ++layer) {
    const int type = d.nMat[layer];
    rows[layer] = {type, type >= 0 && type < 12 ? d.m_LayerColor[type] : 0, SubtypeText(d, layer)};
  }
  basic_->SetLayerRows(d.HMALayers, rows, d.ResearchMode != 0, d.Overlay != 0, d.m_StructureTemplate);
  basic_->Refresh();
  basic_->m_bTemplateApplied = false;
}

void CStrucView::OnFinished() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  bool complete = false;
  doc->Edit(DocField::Structure, [&complete](LayrixDocData& d) {
    d.UserStruc() = 1;
    complete = SubtypesChosen(d);
    if (complete) d.m_StructureDone = 1;
  });
  if (!complete) {
    platform::MessageBox(kSubtypesMissingMessage);
    return;
  }
  ModuleStandInView::OnFinished();
}

void CStrucView::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  {
    platform::qt::QtDeviceContext dc(&image);
    DrawModuleTitle(dc, {35, 5}, "Structure", platform::Rgb(128, 128, 128));
  }
  QPainter(this).drawImage(0, 0, image);
}

CStrucView* GetStrucView() {
  platform::ChildFrame* frame = GetActiveChildFrame();
  return frame ? dynamic_cast<CStrucView*>(frame->GetActiveView()) : nullptr;
}
