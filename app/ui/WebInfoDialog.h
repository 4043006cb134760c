#pragma once
// Help > Info on the Web: links to the maker's web pages and contact
// addresses. Its menu offers Screen Capture and the Help commands.

#include <string>

#include "app/ui/HyperLink.h"
#include "app/ui/LayrixWindow.h"

class CWebInfoDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CWebInfoDialog();

  CHyperLink m_Home;
  CHyperLink m_Bituminous;
  CHyperLink m_GradingAndBase;
  CHyperLink m_PavementDesign;
  CHyperLink m_PavementManagement;
  CHyperLink m_PavementEngineering;
  CHyperLink m_MailLab;
  CHyperLink m_MailContact;

 protected:
  void OnRefresh() override;
};
