#pragma once
// "Layrix - Select Material": one of up to four layers, each shown with its
// layer number and its material, chosen before a tool that works on one
// layer. OK closes only with a layer chosen.

#include <string>
#include <vector>

#include "app/ui/LayrixWindow.h"

class CSelectMaterialDialog : public LayrixDialog {
  Q_OBJECT
 public:
  CSelectMaterialDialog();

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  int m_Choice = -1;  // the row chosen, -1 none
  std::string m_Layer[4];
  std::string m_Material[4];
  int m_LastRow = 1;  // the last row offered (rows - 1)

 private:
  void OnRow();
};

// The rows offered, top to bottom: the layer's number text and its material.
struct MaterialRow {
  std::string layer;
  std::string material;
};

// Offers `rows` (two to four), with row `preset` chosen at the start (-1:
// none), and returns the index of the row chosen, or -1 after Cancel.
int SelectMaterialRow(const std::vector<MaterialRow>& rows, int preset = -1);
