#pragma once
// The thickness goal seek of the damage run: the chosen layer's mean
// thickness moves in fixed steps (0.1 in. for hot-mix asphalt, 1.0 in.
// otherwise) until the first fatigue and rutting models' damages both lie
// below 1.0 just after a thickness increase, over at most 100 damage runs.

#include <string>

struct OutputWork;
class IOutputRuns;

struct GoalSeekRequest {
  int layer = 0;             // 0..3, the layer the seek varies
  int layer1Lifts = 0;       // lifts of layer 1 minus one: fatigue grows layer 1 only without lifts
  bool stressCheckOn = false;  // an allowable-stress option is on (for the thin-base warning)
};

struct GoalSeekResult {
  bool converged = false;  // both damages below 1.0 after an increase
  bool noDamage = false;   // neither damage above 0: nothing was changed
  int runs = 0;
  double thickness = 0;    // the layer's mean thickness found (or last tried), in.
  // The varied layer is an aggregate base whose design thickness fell below
  // 3.0 in. while an allowable-stress option is on (warned once a seek).
  bool thinBaseWarning = false;
  // Why the seek stopped: the engine refused a damage run (its message); the
  // thickness is then the one that run was given.
  std::string refusal;
};

inline constexpr int kGoalSeekMaxRuns = 100;

// Runs the seek on the working members: the standard-axle driver, or the
// load-spectrum one for load-spectrum traffic. The found thickness stays in
// the layer's mean thickness (and layer 1's, which fatigue may have grown).
GoalSeekResult RunGoalSeek(OutputWork& w, IOutputRuns& runs, const GoalSeekRequest& request);

extern const char kGoalSeekThinBaseWarning[];
// Said when the seek stops without meeting both limits.
std::string GoalSeekNotConvergedText(const GoalSeekResult& r, bool si);
