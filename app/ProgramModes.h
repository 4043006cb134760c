#pragma once
// The program modes of a project (standard design, research, TRTABLE) and the
// resets a change of mode makes, so that a standard or TRTABLE project always
// starts from the calibrated settings.

#include "app/LayrixDocData.h"

enum class ProgramMode { Design, Research, Trtable };

// The active mode; research wins when both flags are set.
ProgramMode ModeOf(const LayrixDocData& d);

// Sets the mode's flags and applies its resets: the climate, traffic and
// structure modules must be completed again; research brings back a traffic
// type set aside; TRTABLE takes load-spectrum traffic at the Basic level;
// standard and TRTABLE reset the calibrated settings; every mode refreshes the
// binder viscosity of the asphalt lifts. Returns true when a CBR aggregate
// test at the Intermediate structure level was replaced, which the user is told.
bool ApplyProgramMode(LayrixDocData& d, ProgramMode mode);

inline constexpr char kCbrNotAllowedMessage[] =
    "CBR input is not allowed in Standard Mode.\nPlease select a different input in Intermediate Structure";
