/*
 * Turns the outcome of an engine call into text for the user. The refusal message joins a
 * caller-supplied period name, the sentence looked up for the status and, if an item was named,
 * its kind and number. Nothing here keeps state, so the functions can be called in any order.
 */
#include "engine/ElasticStatus.h"

#include <algorithm>

const char* ElasticStatusText(ElasticStatus status) {
  switch (status) {
    case ElasticStatus::Ok:
      return "The analysis ran.";
    case ElasticStatus::BadLoadCount:
      return "The analysis takes 1 to 20 loads.";
    case ElasticStatus::BadPointCount:
      return "The analysis takes 1 to 50 evaluation points.";
    case ElasticStatus::BadThickness:
      return "A layer thickness is invalid: the first must be greater than zero and none may "
             "be negative.";
    case ElasticStatus::BadModulus:
      return "A layer modulus is invalid: every modulus must be greater than zero.";
    case ElasticStatus::BadPoissonRatio:
      return "A Poisson's ratio is invalid: it must lie between -1 and 1.";
    case ElasticStatus::BadInterfaceFactor:
      return "An interface factor is not a number.";
    case ElasticStatus::BadLoad:
      return "A load is invalid: its radius must be greater than zero.";
    case ElasticStatus::BadPointLayer:
      return "An evaluation point has no valid layer (1 to 5).";
    case ElasticStatus::BadPoint:
      return "An evaluation point is invalid: its depth may not be negative.";
    case ElasticStatus::PointOutsideLayer:
      return "An evaluation point lies outside its layer.";
    case ElasticStatus::BadSlotMode:
      return "The critical-strain slot mode must be 0 or 1.";
    case ElasticStatus::MissingArray:
      return "An array of the layered elastic analysis is missing.";
    case ElasticStatus::NotConverged:
      return "The layered elastic analysis did not converge.";
  }
  // Reached only for a value outside the enumerators above; leaving out a default label lets
  // compilers warn when a new status has no sentence.
  return "The layered elastic analysis failed.";
}

std::string PeriodName(int season, int week) {
  static constexpr const char* kSeasons[5] = {"Fall", "Winter", "Early Spring", "Late Spring", "Summer"};
  if (week >= 0) return "Week " + std::to_string(week + 1);
  // The clamp keeps the index inside the table: season -2 reads "Fall" and 7 reads "Summer".
  return kSeasons[std::clamp(season, 0, 4)];
}

namespace {

// The kind of item a status names: the loads are checked before the points.
const char* ItemKind(ElasticStatus status) {
  // Every status but BadLoad yields "point", so a new status that names another kind of item needs
  // its own case here.
  return status == ElasticStatus::BadLoad ? "load" : "point";
}

}  // namespace

std::string ElasticRefusalMessage(const std::string& period, const ElasticOutcome& outcome) {
  std::string text = period + ": the layered elastic analysis refused its input: " + ElasticStatusText(outcome.status);
  // Index 0 is a real item, so BadLoad with failedItem 0 ends in " (load 1)".
  if (outcome.failedItem >= 0)
    text += std::string(" (") + ItemKind(outcome.status) + " " + std::to_string(outcome.failedItem + 1) + ")";
  return text;
}
