#pragma once
// What the tool buttons of the Basic output page do to the project around
// their dialogs: the overlay's serviceability at the chosen age, the age
// spin, and the preparation of the FWD data dialog ("Spring Axle Load
// Limit") with what a cancel leaves behind. (The overburden, distress and
// R-value exchanges belong to the structure and models modules.)

#include <optional>

#include "app/LayrixDocData.h"
#include "models/Serviceability.h"

// The present serviceability rating of the overlay design at the age the
// project keeps (m_nPsrAge), from the subgrade's design modulus of the
// first season at the structure's design level; none for an age without one.
std::optional<double> OverlayPsrAtAge(const LayrixDocData& d);
// The overlay's performance-curve inputs as the PSR dialog shows them.
OverlayPsrInputs OverlayPsrInputsOfDesign(const LayrixDocData& d);

// The age after one click of its spin (delta +1 or -1): 1 to 20 years.
int StepPsrAge(int age, int delta);

// Before the FWD data dialog: the structure is designed at the Intermediate
// level from now on (also when the dialog is cancelled), the FWD parameter
// list holds at least 8 values (its 8th 0.11 when it had to grow) and its
// 7th is twice the design lane AADT.
void PrepareFwdDataLaunch(LayrixDocData& d);
// The dialog cancelled: without at least two FWD tests the old asphalt's
// moduli cannot come from deflections.
void CancelFwdDataLaunch(LayrixDocData& d);
