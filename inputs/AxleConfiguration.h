#pragma once
// The axle of the ESAL traffic view: tire pressure, axle weight, wheel
// spacing and axle spacing, their limits, and the adjustment that keeps the
// circular tire contact areas of neighbouring tires from overlapping.
//
// The checks work in the units the view shows (psi or kPa, kips or kN,
// inches or millimetres); the project stores psi, pounds and inches.

#include <string>

#include "app/EsalAxle.h"
#include "app/LayrixDocData.h"
#include "inputs/EsalTraffic.h"

int TiresPerAxle(int choice);  // 4, 8, 12, 2, 4, 6 by EsalAxleChoice; 0 outside the choices

enum class AxleQuantity : int { TirePressure = 0, AxleWeight = 1, WheelSpacing = 2, AxleSpacing = 3 };

// The range of a quantity in psi, kips or inches, and the name its messages
// begin with ("Tire pressure "). The load-spectrum geometry keeps the same
// ranges.
struct QuantityInfo {
  const char* name;
  double low, high;
};
const QuantityInfo& AxleQuantityInfo(AxleQuantity q);

// The axle inputs as the view shows them, in the view's units.
struct AxleInputs {
  bool si = false;
  int choice = kDualTire;
  double tirePressure = 0;  // psi or kPa, whole
  double axleWeight = 0;    // kips or kN, 3 significant digits
  double wheelSpacing = 0;  // in. or mm, LengthDecimals
  double axleSpacing = 0;   // in. or mm
  double& operator[](AxleQuantity q);
  double operator[](AxleQuantity q) const;
};

// The weight of one tire, to 3 significant digits (the view's wheel weight).
double WheelWeight(const AxleInputs& a);

// The limits of a quantity in the shown unit (whole numbers): tire pressure
// 25-250 psi, axle weight 1-100 kips, wheel spacing 6-36 in., axle spacing
// 18-120 in. While the axle spacing is in use and below 36 in., it is the
// wheel spacing's maximum.
struct AxleLimit {
  double low = 0;
  double high = 0;
};
AxleLimit AxleInputLimit(const AxleInputs& a, AxleQuantity q);

// Checks the value of quantity `which` in `a`: first its range (a value
// outside becomes the limit: "Tire pressure must be at least 25 psi"), then,
// except for a single-tire single axle, the overlap of the contact areas:
//  - tire pressure: at least 4000 P / (pi s^2), rounded up to a whole psi
//    (to 10 kPa in SI): "Tire pressure was adjusted to avoid overlapping loads";
//  - axle weight: at most tires x p x s^2 x pi / 4000 to 3 significant
//    digits: "Weight was adjusted to avoid overlapping loads";
//  - wheel and axle spacing: at least the contact diameter 2 sqrt(1000 P /
//    (pi p)), rounded up to 0.1 in. (to 10 mm in SI): "Wheel spacing was
//    adjusted ..." / "Axle spacing was adjusted ...".
// P is the wheel weight, p the tire pressure (MPa in SI) and s the wheel
// spacing of dual tires or the axle spacing of single-tire tandems and
// tridems. The other quantities must lie within their ranges.
EditResult ValidateAxleInput(AxleInputs& a, AxleQuantity which);

// The axle inputs the view shows for the project's load: the standard axle
// (18 kips on dual tires, its own spacings) in the ESAL load mode, the custom
// axle of `AxleSelection` otherwise; in the project's units, or in SI or
// English as asked.
AxleInputs EsalAxleInputs(const LayrixDocData& d);
AxleInputs EsalAxleInputs(const LayrixDocData& d, bool si);

// An axle edit of the view: the stored inputs in use are first brought into
// their ranges (each change named in the message), then the typed value is
// checked by ValidateAxleInput and stored with every value that changed:
// the tire pressure in Pressure[8] (ESAL load) or Pressure[9], the axle weight
// in m_AxleWt, the spacings in xSpace and ySpace [8] (ESAL) or [9]. It runs
// through EditEsalTraffic, which completes a finished traffic again.
EditResult SetAxleInput(LayrixDocData& d, AxleQuantity which, double shown);

// Brings every stored axle input in use into its range (what "Finished
// Traffic" does before it derives the contact radius). Returns the messages,
// one line per change, or empty.
std::string ClampStoredAxleInputs(LayrixDocData& d);
