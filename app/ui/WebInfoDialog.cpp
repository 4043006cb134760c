/*
 * Turns the labels of the dialog template into links. The constructor only picks the template and
 * the capture suffix; each refresh walks one table that ties a link member to its label, target
 * and visible text.
 */
#include "app/ui/WebInfoDialog.h"

#include <QLabel>

#include "app/ui/WebAddresses.h"

namespace {
using Ids = dlg::WebInfo;
}  // namespace

CWebInfoDialog::CWebInfoDialog() : LayrixDialog(Ids::kTemplate) { EnableScreenCapture("_WebInfo"); }

void CWebInfoDialog::OnRefresh() {
  struct Link {
    // A reference, so the dialog's own member is attached and not a copy.
    CHyperLink& link;
    int id;
    // Owned strings, because the mail targets are joined at run time.
    std::string target, text;
  };
  const Link links[] = {
      {m_Home, Ids::kHomeLink, web::kLayrixHome, "Layrix Home"},
      {m_Bituminous, Ids::kBituminousLink, web::kBituminousSpecifications, "Bituminous Specifications"},
      {m_GradingAndBase, Ids::kGradingAndBaseLink, web::kGradingAndBase, "Grading and Base Information"},
      {m_PavementDesign, Ids::kPavementDesignLink, web::kPavementDesign, "Pavement Design"},
      {m_PavementManagement, Ids::kPavementManagementLink, web::kPavementManagement, "Pavement Management"},
      {m_PavementEngineering, Ids::kPavementEngineeringLink, web::kPavementEngineering,
       "Druvo Pavement Engineering"},
      {m_MailLab, Ids::kMailLabLink, std::string("mailto:") + web::kMaterialsLab, web::kMaterialsLab},
      {m_MailContact, Ids::kMailContactLink, std::string("mailto:") + web::kContactPerson, web::kContactPerson},
  };
  for (const Link& l : links) AttachLink(l.link, Control<QLabel>(l.id), l.target, l.text);
}
