#pragma once
// The output view's update, first half: the copy of the project into the
// run's working members (OutputWork) and the view's own members and pages
// (OutputViewData), the corrections of settings the project cannot keep in
// its mode, and the values derived from them: the seasonal and weekly layer
// properties, the quick-reliability inputs, the allowable-stress inputs and
// the unit labels. Nothing here runs an analysis; output/OutputUpdate.h runs
// the requested ones after it.
//
// The update is a refresh: it never marks the project modified. The
// corrections it writes into the project (outside research mode the
// research-only settings and a confidence of 70; batch settings the mode
// does not allow; an output point in the semi-infinite layer; an aggregate
// layer whose sub-layers its position cannot have) are made again by every
// update, so nothing is lost when the project is closed without saving, and a
// writer of a value the user found or changed marks the project itself.

#include <functional>
#include <memory>

#include "engine/OutputWork.h"
#include "models/TransferFunctionEditor.h"
#include "results/OutputViewData.h"
#include "checks/SpringDeflection.h"

struct LayrixDocData;
class CLayrixDoc;
namespace platform {
class IMessageBox;
}

struct OutputLoadHooks {
  platform::IMessageBox* messages = nullptr;  // null: the installed service
  // The spring deflection check of overlay designs: its allowed load (0 for
  // no limit), or its refusal. Without it an overlay shows no limit.
  std::function<SpringCheckResult(const LayrixDocData&, const OutputWork&)> springDeflectionAllowed;
};

struct OutputLoadResult {
  bool documentCorrected = false;  // a correction changed a value of the project
  // The first-layer thickness the allowable-stress check found was taken
  // over: a change the user chose (the caller marks the project modified).
  bool thicknessTaken = false;
};

OutputLoadResult LoadOutputWork(LayrixDocData& doc, OutputWork& work, OutputViewData& view,
                                const OutputLoadHooks& hooks = {});

// The same for the open project: its path name and title come along.
OutputLoadResult LoadOutputWork(CLayrixDoc& doc, OutputWork& work, OutputViewData& view,
                                const OutputLoadHooks& hooks = {});

// The update's load for a reader outside the output view, run on a copy:
// the project stays as it is, and every box the load would show is answered
// by its default, unseen.
struct LoadedCopy {
  std::unique_ptr<OutputWork> work;
  std::unique_ptr<OutputViewData> view;
};
LoadedCopy LoadOutputWorkOnACopy(const LayrixDocData& doc);

// The values of the current design the rut-depth model reads beside the
// structure (the annual temperature, the asphalt's governing modulus and
// equivalent thickness there, the subgrade's design modulus, the binder's
// viscosity), found as the update finds them (on a copy), for an opener of
// the transfer functions outside the output view.
KimSite KimSiteOfProject(const LayrixDocData& doc);

// The captions and values that depend on the unit system (the thickness
// caption, the base-compression caption, the overlay limit and the Batch Mode
// page's captions and ranges).
void UpdateUnitLabels(const LayrixDocData& doc, OutputViewData& view);

// "Aggregate layer not compatible with multilayer function."
extern const char kMultiLayerPositionMessage[];
