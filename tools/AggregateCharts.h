#pragma once
// The two charts of the aggregate properties dialog, drawn into a frame of
// any device context: the gradation (percent passing over the sieve size on
// a log scale, with the agency's allowed band of the class) and the soil-water
// characteristic curve (degree of saturation over suction on a log scale).

#include <vector>

#include "platform/DeviceContext.h"
#include "tools/AggregateMaterials.h"

// The plot area inside a chart frame: 50 px left, 15 right, 30 bottom and 55
// at the top of the gradation chart (35 in the SWCC chart).
platform::Rect GradationPlotArea(const platform::Rect& frame);
platform::Rect SwccPlotArea(const platform::Rect& frame);

// Where each row's sieve name stands above the gradation plot: 12, 22, 32 or
// 42 px above it, the lowest level no earlier label on it reaches (with a
// gap of a tenth of a decade), else 2 px. 0 for a row without a sieve.
std::vector<int> SieveLabelLevels(const AggregateGradation& g, bool si, int plotLeft, double decadeWidth);

// The gradation chart: the rows with a sieve as a black 2-px line, their
// sizes as grey lines named above the plot, and the band (when the material
// has one) in red through the default sieves.
void DrawGradationChart(platform::DeviceContext& dc, const platform::Rect& frame, const AggregateGradation& g,
                        const AggregateGradation& defaults, const GradationBand& band, bool si);

// The SWCC chart: suction in the shown units on six decades (0.001 to 1,000
// psi, 0.01 to 10,000 kPa) against the degree of saturation in percent. No
// curve when `saturation` is empty (no reference water content).
void DrawSwccChart(platform::DeviceContext& dc, const platform::Rect& frame, const std::vector<double>& suction,
                   const std::vector<double>& saturation, bool si);
