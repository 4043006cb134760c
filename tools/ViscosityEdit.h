#pragma once
// The viscosity-temperature relationship of one lift's binder, as its dialog
// edits it: log10(log10 eta) = A + VTS log10 T (eta in centipoise, T in
// degrees Rankine), with the kinematic viscosity KV at 275 F. The values are
// either the defaults of a grade or the user's own, under a name of theirs.

#include <string>

struct ViscosityEdit {
  bool si = false;
  int gradeCode = 28;    // returned: the default grade code, or 58 for the user's binder
  int defaultCode = 28;  // the grade whose table values are the defaults
  double defaultA = 0, defaultVTS = 0, defaultKV = 0;
  double userA = 0, userVTS = 0, userKV = 0;
  std::string userName;
  int source = -1;  // 0 the default values, 1 the user's; -1 none chosen yet
  // What the dialog shows and returns.
  double a = 0, vts = 0, kv = 0;
  std::string binderName;
};

constexpr int kViscosityDefaults = 0;
constexpr int kViscosityUser = 1;

// The grade whose table values are a lift's defaults: its own, or 28
// (PG58-34) for a user-defined (58) or undefined (59) binder.
int ViscosityDefaultCode(int code);

// A binder grade's relationship for the dialog: `code` the lift's grade, the
// defaults the grade table's values at ViscosityDefaultCode(code), the user's
// values and name, and the source to start with.
ViscosityEdit MakeViscosityEdit(bool si, int code, double defaultA, double defaultVTS, double defaultKV, double userA,
                                double userVTS, double userKV, const std::string& userName, int source);

// The values of the chosen source: the defaults under the default grade's
// name and code, or the user's under their name and code 58.
void ApplyViscositySource(ViscosityEdit& v);

enum class ViscosityValue { A, VTS, KV };
// A value typed by the user: only a changed value is taken, rounded (A and
// VTS to 5, KV to 4 significant digits), as the current and the user's value.
// True when it was taken.
bool EditViscosityValue(ViscosityEdit& v, ViscosityValue which, double typed);

// "Kinematic Viscosity at 275 °F" (135 °C in SI).
std::string KinematicViscosityLabel(bool si);
