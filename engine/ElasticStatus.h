#pragma once
// What the layered elastic engine says of a call, and the one way its
// callers tell a refused call to the user.
//
// The engine trusts its callers with the input it is given: it checks that
// input before it computes, computes nothing for input it refuses and says
// why in its status, but it shows nothing and stops nothing itself. Its
// callers check the status of every call. A call the engine refused (a layer
// thickness of 0, a modulus or Poisson's ratio it cannot take, an
// integration that does not converge) has no strains, so a caller that read
// on would report zero damage, a pavement that never fails. Every caller
// therefore stops its run at the first refused call and says so once, with
// ElasticRefusalMessage; nothing of the refused run is shown or written.

#include <string>

// What a checked call found wrong with its input (Ok when it ran).
enum class ElasticStatus {
  Ok,
  BadLoadCount,       // not 1 to 20 loads
  BadPointCount,      // not 1 to 50 points
  BadThickness,       // first thickness not > 0, another one < 0, or not finite
  BadModulus,         // a modulus not > 0 or not finite
  BadPoissonRatio,    // a Poisson's ratio not inside (-1, 1)
  BadInterfaceFactor, // an interface factor not finite
  BadLoad,            // radius not > 0, or pressure or centre not finite
  BadPointLayer,      // a point's layer not 1 to 5
  BadPoint,           // a point's position not finite or its depth negative
  PointOutsideLayer,  // a point below the surface lies outside its layer
  BadSlotMode,        // slot mode neither 0 nor 1
  MissingArray,       // an input or output array is null
  NotConverged,       // the integration met non-finite values or ran out of its work bound
};

// A sentence for a message box.
const char* ElasticStatusText(ElasticStatus status);

// One call's status and the load or point it names (0-based; -1 when the
// status names none).
struct ElasticOutcome {
  ElasticStatus status = ElasticStatus::Ok;
  int failedItem = -1;
  bool Refused() const { return status != ElasticStatus::Ok; }
  friend bool operator==(const ElasticOutcome&, const ElasticOutcome&) = default;
};

// The name of a time step in a refusal: the season's ("Fall", "Winter",
// "Early Spring", "Late Spring", "Summer"), or "Week N" (from 1) for a
// week of a weekly run (week >= 0).
std::string PeriodName(int season, int week = -1);

// "<period>: the layered elastic analysis refused its input: " and the
// status's sentence, followed by " (load N)" or " (point N)" (from 1) when
// the engine named the load or point it refused.
std::string ElasticRefusalMessage(const std::string& period, const ElasticOutcome& outcome);
