#pragma once
// "HMA Mix Properties" of one asphalt layer, as much of it as the structure
// pages need until the HMA mix tool is built: the layer's thickness (held by
// its lifts when it has several) and the binder grade of its top lift. It
// works on a copy that its opener fills and takes back after OK only.

#include <vector>

#include "app/ui/LayrixWindow.h"
#include "structure/HmaMixExchange.h"

class CHMAMixDialog : public LayrixDialog {
  Q_OBJECT
 public:
  explicit CHMAMixDialog(const HmaMixExchange& mix);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  bool ShowsSI() const override;

  HmaMixExchange m_Mix;

 private:
  std::vector<int> binders_;  // the binder grade of each combo entry
  int binderIndex_ = -1;
};

// Runs the dialog on `mix`; after OK `mix` holds what the user chose and the
// result is true.
bool RunHmaMixDialog(HmaMixExchange& mix);
