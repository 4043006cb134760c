#pragma once
// The traffic items of one time step of a load-spectrum run, shared by the
// damage run and the Monte Carlo cycles, by the calling thread and the
// workers that compute ahead of it: the points of each axle entry, each
// item's load, the engine at the item's own load or at its axle type's three
// reference loads (engine/LoadInterpolation.h), and the item's damage.
//
// The hooks say what each caller does at each point:
//   bool BeforeItem(int item)  the cancel test and progress; false ends the step
//   void SetUpEntry(int entry) the points of a new axle entry
//   void SetUpItem(int item)   the item's own load
//   void Engine()              one engine call on the working members
//   void AddItemDamage(int item)

#include <algorithm>

#include "engine/LoadInterpolation.h"
#include "engine/OutputWork.h"

// Runs items first .. end of a step of season `season`; false when a hook
// ended it.
template <class Hooks>
bool RunStepItems(OutputWork& w, int season, int first, int end, Hooks& hooks) {
  int previousEntry = -1;
  ReferenceLoadStrains reference;
  for (int item = first; item <= end; ++item) {
    if (!hooks.BeforeItem(item)) return false;
    const int entry = w.m_AxleList[item];
    const bool newEntry = entry != previousEntry;
    if (newEntry) {
      hooks.SetUpEntry(entry);
      previousEntry = entry;
    }
    hooks.SetUpItem(item);
    if (w.m_nEngLoads <= 0 || w.m_nEngPoints <= 0) continue;  // an axle without wheels
    if (InterpolatesItem(w, season, entry)) {
      // The axle type's reference loads run once per change of axle entry.
      if (newEntry)
        for (int k = 0; k < 3; ++k) {
          SetReferenceLoadRadius(w, entry, k);
          hooks.Engine();
          std::copy(w.m_engCritHorz, w.m_engCritHorz + 4, reference.critH[k]);
          std::copy(w.m_engCritVert, w.m_engCritVert + 4, reference.critV[k]);
        }
      SetInterpolatedStrains(w, entry, reference, ItemWheelLoad(w, item));
    } else {
      hooks.Engine();
    }
    hooks.AddItemDamage(item);
  }
  return true;
}
