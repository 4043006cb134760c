#pragma once
// The cracked HMA modulus reduction factor, as information: the factor that
// lowers the modulus of asphalt less than 5 ft. from a crack, by the HMA
// temperature. Opened from the dynamic modulus equation dialog of an old HMA
// layer; it computes and returns nothing.

#include "tools/ui/ToolDialog.h"

class CCrackedHMAFactorDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CCrackedHMAFactorDialog(QWidget* parent = nullptr);
};

// Shows the dialog; `captureName` is the base name of a screen capture.
void ShowCrackedHMAFactor(const std::string& captureName, QWidget* parent = nullptr);
