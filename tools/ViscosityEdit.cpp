/*
 * Holds a binder's default and user values side by side and copies one set into the shown fields.
 * `MakeViscosityEdit` leaves the shown values at zero and the binder name empty, so
 * `ApplyViscositySource` has to follow it and each change of `source`.
 */
#include "tools/ViscosityEdit.h"

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"

int ViscosityDefaultCode(int code) { return code >= 58 || code < 0 ? 28 : code; }

ViscosityEdit MakeViscosityEdit(bool si, int code, double defaultA, double defaultVTS, double defaultKV, double userA,
                                double userVTS, double userKV, const std::string& userName, int source) {
  ViscosityEdit v;
  v.si = si;
  v.gradeCode = code;
  v.defaultCode = ViscosityDefaultCode(code);
  v.defaultA = defaultA;
  v.defaultVTS = defaultVTS;
  v.defaultKV = defaultKV;
  v.userA = userA;
  v.userVTS = userVTS;
  v.userKV = userKV;
  v.userName = userName;
  v.source = source;
  return v;
}

// With no source chosen (-1), neither branch runs and the shown values stay as they are.
void ApplyViscositySource(ViscosityEdit& v) {
  if (v.source == kViscosityUser) {
    v.gradeCode = 58;
    v.binderName = v.userName;
    v.a = v.userA;
    v.vts = v.userVTS;
    v.kv = v.userKV;
  } else if (v.source == kViscosityDefaults) {
    v.gradeCode = v.defaultCode;
    v.binderName = MaterialName(false, 0, v.defaultCode);
    v.a = v.defaultA;
    v.vts = v.defaultVTS;
    v.kv = v.defaultKV;
  }
}

bool EditViscosityValue(ViscosityEdit& v, ViscosityValue which, double typed) {
  double& current = which == ViscosityValue::A ? v.a : which == ViscosityValue::VTS ? v.vts : v.kv;
  double& user = which == ViscosityValue::A ? v.userA : which == ViscosityValue::VTS ? v.userVTS : v.userKV;
  // Compared before rounding, so leaving a field unchanged does not copy a default over the user's
  // own value. A changed value goes to both places, while `source` is left to the caller.
  if (typed == current) return false;
  current = user = RoundTo(true, typed, which == ViscosityValue::KV ? 4 : 5);
  return true;
}

std::string KinematicViscosityLabel(bool si) {
  return "Kinematic Viscosity at " + DoubleToText(false, FahrenheitToCelsius(si, 275.0), 0, true, false) + " " +
         TempUnitLabel(si);
}
