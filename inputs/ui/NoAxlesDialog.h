#pragma once
// "Layrix - No Axles": the spectrum holds no axles. OK ("Switch to ESAL
// input") ends with 1, "Return to Load Spectrum" with 2.

#include <string>

#include "app/ui/LayrixWindow.h"

class CNoAxlesDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CNoAxlesDialog(std::string message = "No axles have been checked.");

  void DoDataExchange(platform::DataExchange& dx) override;

  std::string m_Message;
};
