/*
 * Fills the about box from the version and date constants. OnRefresh builds the texts and attaches
 * the links; the version goes into m_strVersion and reaches its control through the kValues
 * binding in DoDataExchange, while the credits are set on their control directly.
 */
#include "app/ui/AboutDialog.h"

#include <QLabel>

#include "app/ui/WebAddresses.h"

namespace {

using Ids = dlg::About;
using Self = CAboutDialog;

const ProjectBinding<Self> kValues[] = {{.id = Ids::kVersionText, .member = &Self::m_strVersion}};

}  // namespace

std::string AboutVersionText(int fileVersion, const std::string& releaseDate) {
  std::string number = std::to_string(fileVersion);
  // For 6504 the point goes in at position 1, giving 6.504.
  number.insert(std::min<std::size_t>(1, number.size()), ".");
  return "Version " + number + "   " + releaseDate;
}

std::string AboutCreditsText(const std::string& releaseDate) {
  // The date has to end in a four-digit year: May 2025 gives 2025. Shorter text is used whole,
  // which keeps the subtraction from wrapping below zero.
  const std::string lastYear = releaseDate.size() >= 4 ? releaseDate.substr(releaseDate.size() - 4) : releaseDate;
  const char* const lines[] = {
      "Layrix - Mechanistic-Empirical Design of Flexible Pavements",
      nullptr,  // the years of the releases
      "",
      "Developed by:\tthe Druvo Pavement Engineering Office",
      "Co-developer:\tthe Druvo Technical University, Road Laboratory",
      "Calibration data:\tthe Druvo long-term pavement test sections",
      "",
      "Limitation of liability: the Druvo and the developers give no warranty",
      "for the results of this program. The user is responsible for checking",
      "every design before it is built.",
      "",
      "Contact:",
      "Materials laboratory:\tmaterials.lab@druvo.example",
      "Program support:\tlayrix.support@druvo.example",
  };
  std::string text;
  for (const char* line : lines) {
    // Null marks the place of the line that needs lastYear, while an empty string is an ordinary
    // blank line, so the two must stay distinct.
    text += line ? std::string(line) : "Releases 1998, 2004, 2011, 2018, " + lastYear;
    text += "\r\n";
  }
  return text;
}

CAboutDialog::CAboutDialog() : LayrixDialog(Ids::kTemplate) { EnableScreenCapture("_About"); }

void CAboutDialog::DoDataExchange(platform::DataExchange& dx) { platform::ExchangeBindings(dx, *this, kValues); }

void CAboutDialog::OnRefresh() {
  m_WindowName = "Layrix";
  m_strVersion = AboutVersionText(kFileVersion, kReleaseDate);
  SetDlgItemText(Ids::kCredits, AboutCreditsText(kReleaseDate));

  // Starts the query part of a mailto link, so it has to come after the address.
  const std::string copy = std::string("?cc=") + web::kCopyAddress;
  // The strings own their characters because the mailto targets are built from temporaries; link
  // refers to the dialog's own member, not to a copy.
  struct Link {
    CHyperLink& link;
    int id;
    std::string target, text;
  };
  const Link links[] = {
      {m_WebLink, Ids::kWebLink, web::kPavementDesign, web::kPavementDesign},
      {m_MailLab, Ids::kMailLabLink, std::string("mailto:") + web::kMaterialsLab + copy, web::kMaterialsLab},
      {m_MailContact, Ids::kMailContactLink, std::string("mailto:") + web::kContactPerson + copy,
       web::kContactPerson},
  };
  for (const Link& l : links) AttachLink(l.link, Control<QLabel>(l.id), l.target, l.text);
}
