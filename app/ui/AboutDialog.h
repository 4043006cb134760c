#pragma once
// The about box (Help > About Layrix): the version, the credits and links to
// the maker's pavement-design page and contact addresses. Its menu offers
// Screen Capture and the Help commands.

#include <string>

#include "app/ui/HyperLink.h"
#include "app/ui/LayrixWindow.h"

// The file version of this program and its release date.
inline constexpr int kFileVersion = 6504;
inline constexpr char kReleaseDate[] = "May 2025";

// "Version 6.504   May 2025": the file version with a point after its first
// digit, three blanks, the release date.
std::string AboutVersionText(int fileVersion, const std::string& releaseDate);

// The credits of the about box, lines ended by CR LF, columns by tabs.
std::string AboutCreditsText(const std::string& releaseDate);

class CAboutDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CAboutDialog();

  void DoDataExchange(platform::DataExchange& dx) override;

  CHyperLink m_MailLab;
  CHyperLink m_MailContact;
  CHyperLink m_WebLink;
  std::string m_strVersion;

 protected:
  void OnRefresh() override;
};
