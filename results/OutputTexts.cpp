/*
 * Builds the fixed and derived wording of the output: disclaimer, spectrum and axle names, version
 * and the label of the selected axle. The names come from tables read through Entry, which checks
 * the index. Labels with a load convert it to the project's units first and then add the matching
 * unit.
 */
#include "results/OutputTexts.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "base/Units.h"

const std::array<std::string_view, 12>& OutputDisclaimerLines() {
  // The views point at string literals and the array is static, so the returned reference stays
  // valid for the whole run.
  static const std::array<std::string_view, 12> lines = {
      "The Druvo makes no guarantee",
      "or warranty, either express or implied, with respect to the reuse",
      "of the data provided herewith, regardless of its format or means of",
      "its transmission. The user accepts the data \"as is\", and assumes",
      "all risks associated with its use. By accepting this data, the user",
      "agrees not to transmit this data or provide access to it or any part",
      "of it to another party unless the user shall include with the data",
      "a copy of this disclaimer. The Druvo",
      "assumes no responsibility, actual or consequential, for damage that",
      "results from any user's reliance on this data.",
      "",
      ""};
  return lines;
}

std::string OutputDisclaimerText() {
  std::string text;
  // The two empty closing lines add a space each, so the text ends in three spaces.
  for (std::string_view line : OutputDisclaimerLines()) {
    text += line;
    text += ' ';
  }
  return text;
}

namespace {

template <std::size_t N>
std::string Entry(const std::array<const char*, N>& names, int index) {
  // An index outside the table gives an empty name instead of reading past the array.
  return index >= 0 && index < static_cast<int>(N) ? names[index] : "";
}

}  // namespace

std::string SpectrumName(int trafficType) {
  static constexpr std::array<const char*, 12> names = {
      "Urban Interstate", "Rural Interstate", "Urban Highway", "Rural Highway", "Low Volume", "Custom Spectrum",
      "Druvo Average", "Druvo Heavy", "MEPDG Default", "", "", ""};
  return Entry(names, trafficType);
}

std::string AxleName(int index) {
  static constexpr std::array<const char*, 8> names = {
      "Dual Tire", "Dual Tandem", "Dual Tridem", "Steer", "Single Tire", "Single Tandem", "Single Tridem", ""};
  return Entry(names, index);
}

std::string OutputVersionText() {
  const std::string digits = IntToText(false, 6504, 1);
  // The point goes after the first digit: 6504 reads 6.504.
  return digits.substr(0, 1) + "." + digits.substr(1);
}

std::string SelectedAxleName(const LayrixDocData& doc, int index) {
  // The names end in a space because the load follows directly.
  static constexpr std::array<const char*, 8> names = {"Dual Tire ",     "Dual Tandem ",   "Dual Tridem ",
                                                       "Steer ",         "Single Tire ",   "Single Tandem ",
                                                       "Single Tridem ", "User Defined "};
  const bool si = doc.SIUnits != 0;
  if (index == 0) {
    if (doc.LoadSpectrum || doc.m_EsalLoadMode == 0) return si ? "ESAL 80 kN" : "ESAL 18 kips";
    const int choice = std::clamp(doc.AxleSelection, 0, 5);
    // The selection has no Steer entry, so choices from 3 up skip index 3: choice 3 is "Single
    // Tire", choice 5 "Single Tridem".
    return Entry(names, choice < 3 ? choice : choice + 1) +
           DoubleToText(true, KipToKN(si, doc.m_AxleWt) * 0.001, 3, true, false) + " " + LoadUnitLabel(si);
  }
  // One index reads both lists, so it must lie inside each; otherwise the label is empty.
  if (index < 0 || index >= doc.m_TrafficIntList1.GetSize() || index >= doc.m_TrafficIntList2.GetSize()) return {};
  // The listed load is doubled before conversion: an entry of 9 shows as 18 in US units.
  return Entry(names, doc.m_TrafficIntList1[index]) +
         DoubleToText(false, KipToKN(si, 2.0 * doc.m_TrafficIntList2[index]), 0, true, true) + " " + LoadUnitLabel(si);
}
