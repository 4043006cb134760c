#pragma once
// Help > Info on the Web: links to the maker's web pages and contact
// addresses. Its menu offers Screen Capture and the Help commands.

#include <string>

#include "app/ui/HyperLink.h"
#include "platform/qt/Dialog.h"

class CWebInfoDialog : public platform::Dialog {
  Q_OBJECT
 public:
  explicit CWebInfoDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;

  CHyperLink m_Home;                // 1837
  CHyperLink m_Bituminous;          // 1838
  CHyperLink m_GradingAndBase;      // 1839
  CHyperLink m_PavementDesign;      // 1840
  CHyperLink m_PavementManagement;  // 1841
  CHyperLink m_PavementEngineering; // 1842
  CHyperLink m_MailLab;             // 1843
  CHyperLink m_MailContact;         // 1844
  std::string m_WindowName;         // screen captures are saved under it

 private:
  void OnScreenCapture();
};
