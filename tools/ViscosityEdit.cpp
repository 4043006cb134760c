#include "tools/ViscosityEdit.h"

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"

ViscosityEdit MakeViscosityEdit(bool si, int code, const double tableA[60], const double tableVTS[60],
                                const double tableKV[60], double userA, double userVTS, double userKV,
                                const std::string& userName, int source) {
  ViscosityEdit v;
  v.si = si;
  v.gradeCode = code;
  v.defaultCode = code >= 58 || code < 0 ? 28 : code;
  v.defaultA = tableA[v.defaultCode];
  v.defaultVTS = tableVTS[v.defaultCode];
  v.defaultKV = tableKV[v.defaultCode];
  v.userA = userA;
  v.userVTS = userVTS;
  v.userKV = userKV;
  v.userName = userName;
  v.source = source;
  return v;
}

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
  if (typed == current) return false;
  current = user = RoundTo(true, typed, which == ViscosityValue::KV ? 4 : 5);
  return true;
}

std::string KinematicViscosityLabel(bool si) {
  return "Kinematic Viscosity at " + DoubleToText(false, FahrenheitToCelsius(si, 275.0), 0, true, false) + " " +
         TempUnitLabel(si);
}
