#pragma once
// Which controls of the structure view are shown and how, from the project
// and the view's "Show Details" state.

#include <string>

#include "app/LayrixDocData.h"

struct StructureControls {
  bool round = false;              // "Round" (1073)
  bool typeBox[5] = {};            // layer type combo boxes 1028-1032
  bool thicknessEdit[4] = {};      // thickness edits 1002, 1005, 1008, 1011
  bool thicknessEnabled[4] = {};   // ... editable (not the adjusted thicknesses)
  bool spin[4] = {};               // their spins 1010, 1013, 1014, 1015
  bool overburden = false;         // "Overburden Calculation" (1642)
  bool meanValues = false;         // "Use Mean Values" (2121)
  bool viewDetails = false;        // "View Details" (1425)
  std::string viewDetailsCaption;  // "Show Details" / "Hide Details"
  bool confidence = false;         // confidence label and edit (2118, 2117)
  bool thicknessGroup = false;     // group 1377 with "Thickness Values" and "Coefficient of Variation"
  bool adjustedThickness = false;  // "Adjusted Thickness" (1378)
  bool millOverlay = false;        // "Mill and Overlay" (1968)
};

// Layers 0..HMALayers have a type box, layers above the last a thickness;
// spins only beside thickness values. Research mode shows the reliability
// inputs (the confidence level unless mean values are used) and the
// thickness views; outside it "View Details" shows the thickness views.
StructureControls StructureControlsOf(const LayrixDocData& d, bool showDetails);

// "View Details": hiding the details goes back to showing thickness values.
// Returns the new "Show Details" state.
bool ToggleStructureDetails(LayrixDocData& d, bool showDetails);
