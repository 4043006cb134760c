#pragma once
// The results of a damage run over an OutputWork: the seasonal shares of the
// damage, the damage of each selected model, and what the view shows (damage
// or design life of the shown models, the results table of seasons by layers).

struct OutputWork;
class IResultModels;

// Every per-model array of a run sized to the selected models: 15 per model
// for the season tables, 3 per model for the totals, one per model for the
// damages, the variants and the critical lifts. Values are kept.
void SizeResultArrays(OutputWork& w);

// Seasonal sums become percentages of their total and the totals become
// damage, RoundTo(1, T 1e-6 total, 3). A total not above 0 gives no
// percentages (the sums stay). A total that is not finite is a layer failed
// at once: its damage is +infinity, the seasons at +infinity share the 100 %
// and every other season gets 0.
void ComputeSeasonPercentages(OutputWork& w);

// Totals become damage without the seasonal percentages (batch and forced-
// fatigue runs); a total that is not finite becomes +infinity.
void TotalsToDamage(OutputWork& w);

// Each model's damage: fatigue at its critical lift, rutting at m_nEvalLayer.
void FillResultsPerModel(OutputWork& w);

// The damage or life of the shown models, their texts and the results table;
// the rut-depth and serviceability results come from `models` when given.
void FormatDamageResults(OutputWork& w, IResultModels* models);
