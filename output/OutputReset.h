#pragma once
// What the output view's input handlers and design checks share: the sizes
// of the per-model result arrays, the clearing of every shown result when an
// input changes, and the question whether to recalculate now.

#include "app/DocChange.h"  // ResultsStaleAfter, the rule of which changes make results stale

struct LayrixDocData;
struct OutputWork;
struct OutputViewData;
struct ReliabilityPageData;
namespace platform {
class IMessageBox;
}

// Every per-model result array sized to the numbers of fatigue (n) and
// rutting (m) models: 15 per model for the season tables, 3 per model for the
// totals, one per model for the damages, n + 1 and m + 1 reliabilities (the
// last one the quick estimate); the fatigue variants all 0. Values kept.
void SizeModelResultArrays(OutputWork& work, OutputViewData& view);

// The shown results cleared: the result texts empty, the results table "0" in
// every used cell, the damages, lives, allowed load and reliabilities shown
// 0, and the project's reliability arrays sized to n + 1 and m + 1 values,
// which keep what they hold (the project zeroes those of other run inputs).
void ClearOutput(OutputWork& work, OutputViewData& view, LayrixDocData& doc);

// The Monte Carlo run the Reliability page shows is of other inputs: a run
// is needed, and the after-run save buttons hide until one completes. The
// page takes this only when the view recomputes the damage; it is called
// also when an input change clears the results, a departure recorded at
// MarkResultsStale.
void MarkMonteCarloRunStale(ReliabilityPageData& page);

// An input the results depend on changed: the results are stale (the
// Recalculate button comes on) and cleared at once, so that no result is ever
// shown for inputs it was not computed from; so is the Monte Carlo run.
void MarkResultsStale(OutputWork& work, OutputViewData& view, LayrixDocData& doc);

// "Recalculate now?" (caption "Recalculate Output", Yes and No, question
// icon): true on Yes, when the caller recalculates.
bool PromptRecalculate(platform::IMessageBox* messages = nullptr);
inline constexpr char kRecalculateQuestion[] = "Recalculate now?";
inline constexpr char kRecalculateCaption[] = "Recalculate Output";
