#pragma once
// The project document: every input and option of one pavement project
// (LayrixDocData), its file life cycle and the View > Warnings switches.

#include <string>

#include "app/LayrixDocData.h"
#include "platform/Document.h"

class CLayrixDoc : public platform::Document, public LayrixDocData {
 public:
  // View > Warnings commands that the document answers.
  static constexpr int kCmdThicknessWarning = 32989;
  static constexpr int kCmdBinderWarning = 33035;
  static constexpr int kCmdCriticalStress1 = 33009;
  static constexpr int kCmdCriticalStress2 = 33010;

  CLayrixDoc();
  CLayrixDoc(const CLayrixDoc&) = delete;
  CLayrixDoc& operator=(const CLayrixDoc&) = delete;

  // Reads the project file into a fresh set of members and takes them over
  // only when the whole file was read and checked; clears the modified flag.
  bool OnOpenDocument(const std::string& path, std::string& error) override;
  // Writes the current version through a temporary file beside `path`; on
  // success stamps m_FileVersion and clears the modified flag.
  bool OnSaveDocument(const std::string& path, std::string& error) override;

  // The warning switches; each marks the project modified, since the project
  // file keeps them.
  void OnThicknessWarning();
  void OnBinderWarning();
  void OnCriticalStress1();
  void OnCriticalStress2();
};

// The document of the active project window, or null when none is active or
// its document is not a project document.
CLayrixDoc* GetDoc();
