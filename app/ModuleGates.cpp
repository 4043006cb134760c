/*
 * Turns a requested module and the project's completion flags into the text that blocks it; an
 * empty result means the module may open.
 */
#include "app/ModuleGates.h"

std::string ModuleGateMessage(PanelModule module, const CompletionFlags& done) {
  switch (module) {
    case PanelModule::ProjectInfo:
    case PanelModule::Climate:
      return {};
    case PanelModule::Traffic:
      return done.climate ? std::string() : "Climate must be completed first.";
    case PanelModule::Structure:
      return done.traffic ? std::string() : "Climate and Traffic must be completed first.";
    case PanelModule::Output:
      if (OutputReady(done)) return {};
      // A location change clears only the climate flag.
      if (done.traffic && done.structure) return "Climate must be verified after changing location.";
      // Missing climate outranks the other gaps: with only traffic done the general text appears,
      // so the two messages below need climate complete.
      if (!done.climate) return "All modules must be completed before viewing Output";
      if (done.traffic) return "Structure must be completed before viewing Output";
      if (done.structure) return "Traffic must be completed before viewing Output";
      return "All modules must be completed before viewing Output";
  }
  return {};
}
