#pragma once
// What the structure pages hand the HMA mix dialog of an asphalt layer and
// take back from it after OK: the layer's thickness, its lift count and the
// binder grade of its top lift (of the lifts of layer 0 while the structure
// has a single asphalt layer, else of the layer's own record).

#include <string>
#include <vector>

#include "app/LayrixDocData.h"

struct HmaMixExchange {
  int layer = 0;  // 0..3
  bool oldHma = false;
  bool si = false;
  bool research = false;
  std::string path;
  int lifts = 0;           // lifts minus one
  double thickness = 0;    // inches
  int binder = 28;         // BinderGrade code of the top lift
};

// The dialog's values for asphalt layer `layer` (0..3).
HmaMixExchange HmaMixExchangeOf(const LayrixDocData& d, int layer, const std::string& path);

// OK: the lift count, a changed thickness (the single lift of layer 0 with
// it), the binder of the top lift into its record and into the layer's
// material code, and the layer's mix marked as confirmed.
void TakeBackHmaMix(LayrixDocData& d, const HmaMixExchange& m);

// The binder grades a layer can take, in code order.
std::vector<int> BinderGradeCodes();
