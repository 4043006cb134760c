#pragma once
// The output view's fixed texts, shared by the view, its reports and the
// design summaries. Only texts something shows or writes are kept: the view
// has no table of response titles ("X Stress@Top" .. "Stress3@Bottom") and
// no fixed list of model names, since no window, report or file reads them;
// the model names shown come from the transfer-function lists.

#include <array>
#include <string>
#include <string_view>

// The disclaimer: ten lines, then two empty ones.
const std::array<std::string_view, 12>& OutputDisclaimerLines();
// The twelve lines run together, each followed by one blank, as the design
// summaries wrap them.
std::string OutputDisclaimerText();

inline constexpr std::string_view kConfidenceLine = "Confidence Level for Preliminary Life Estimate = ";
inline constexpr std::string_view kConfidenceWarning =
    "Confidence and Reliability may not agree. Thickness and modulus are reduced when Confidence > 50%.";
inline constexpr std::string_view kMonteCarloNote = "Monte Carlo Reliability randomly selects values for each layer.";

// The name of a traffic spectrum (TrafficType 0..11; empty for 9..11 and
// any other value).
std::string SpectrumName(int trafficType);

// The name of an axle as the load-type box shows it: 0 "Dual Tire" .. 6
// "Single Tridem", then an empty entry (and empty for any other value).
std::string AxleName(int index);

struct LayrixDocData;

// Entry `index` of the Basic page's axle box: entry 0 the ESAL axle ("ESAL 18
// kips", "ESAL 80 kN", or the custom axle's name and weight: "Dual Tandem 34
// kips"), then the load list's axles with their loads ("Dual Tridem 60
// kips"); empty beyond the list.
std::string SelectedAxleName(const LayrixDocData& doc, int index);

// The program's version as the summaries print it: 6504 with a point after
// its first digit, "6.504".
std::string OutputVersionText();
