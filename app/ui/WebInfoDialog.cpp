#include "app/ui/WebInfoDialog.h"

#include <QLabel>

#include "res/Ids.h"
#include "app/ui/PrntScreen.h"
#include "app/ui/WebAddresses.h"

namespace {
constexpr int kTemplate = 362;
}  // namespace

CWebInfoDialog::CWebInfoDialog(QWidget* parent) : platform::Dialog(kTemplate, parent) {
  OnCommand(cmd::kScreenCapture, [this] { OnScreenCapture(); });
}

bool CWebInfoDialog::OnInitDialog() {
  struct Link {
    CHyperLink& link;
    int id;
    std::string target, text;
  };
  const Link links[] = {
      {m_Home, 1837, web::kLayrixHome, "Layrix Home"},
      {m_Bituminous, 1838, web::kBituminousSpecifications, "Bituminous Specifications"},
      {m_GradingAndBase, 1839, web::kGradingAndBase, "Grading and Base Information"},
      {m_PavementDesign, 1840, web::kPavementDesign, "Pavement Design"},
      {m_PavementManagement, 1841, web::kPavementManagement, "Pavement Management"},
      {m_PavementEngineering, 1842, web::kPavementEngineering, "Druvo Pavement Engineering"},
      {m_MailLab, 1843, std::string("mailto:") + web::kMaterialsLab, web::kMaterialsLab},
      {m_MailContact, 1844, std::string("mailto:") + web::kContactPerson, web::kContactPerson},
  };
  for (const Link& l : links) {
    l.link.SetURL(l.target);
    l.link.SubclassWindow(Control<QLabel>(l.id));
    l.link.SetLinkText(l.text);
  }
  return platform::Dialog::OnInitDialog();
}

void CWebInfoDialog::OnScreenCapture() { CaptureWindow(this, m_WindowName, "_WebInfo"); }
