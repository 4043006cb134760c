#pragma once
// The batch settings of the project as the batch run takes them, and the
// count of batch cases the Batch Mode page shows: one walk of the ranges,
// the run's own (engine/Batch.h), so that the count and the run agree.

#include <cstdint>
#include <string>

#include "engine/Batch.h"

struct LayrixDocData;
struct OutputWork;
struct OutputViewData;

// Ranges of the 18 batch variables (thickness, thickness COV, modulus,
// modulus COV; Vary, Begin, End, Incr.), the kind, the frost-free rows of
// layers 2 to 4, the damage limits and the two filters. The batch data file
// carries the five modulus columns when the traffic is ESAL and a modulus row
// is varied.
BatchSettings BatchSettingsOf(const LayrixDocData& doc);

// The settings of the batch run the Batch Mode page asks for: the project's,
// with the batch file of export slot 2 in the view's format, the page's
// "Layer 1 Seek", and in research mode one damage column per model. The batch
// file's header and the case rows both follow these.
BatchSettings BatchRunSettingsOf(const LayrixDocData& doc, const OutputViewData& view);

// The rows the page does not vary take the current values: a thickness row
// Begin = End = the layer's thickness (or its COV); a modulus row Begin = End
// = the first season's modulus (or its COV) with the increment half the
// modulus to two significant digits (5 for a COV), so that varying it starts
// from there. Then the count of the cases that pass the filters; a batch the
// run would refuse counts 0 and `refusal` says why.
struct BatchCaseCount {
  std::int64_t cases = 0;
  std::string refusal;
};
BatchCaseCount CountViewBatchCases(LayrixDocData& doc, const OutputWork& work);
