#include "app/ProjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/DocTables.h"
#include "app/NameTables.h"
#include "app/ProjectArchive.h"
#include "app/ProjectFileItems.h"
#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/RegularFile.h"
#include "base/WriteAside.h"
#include "engine/ElasticStatus.h"
#include "engine/FormulasMaterials.h"
#include "engine/FormulasTraffic.h"

using namespace projectfile;

namespace {

// Measures a project's file instead of writing it: its items, its bytes and
// the first thing its reader would refuse. The gates follow the given version.
class FileMeasure {
 public:
  static constexpr bool kLoading = false;
  int items = 0;
  size_t bytes = 0;
  // "the project holds 1001 user fatigue models, more than ...", "the
  // project's design life (150) is out of range"; empty when none
  std::string refused;
  void Int(const int&) { Add(4); }
  void Int(const int& value, const ItemRange& range) {
    Refuse(RangeProblem(range, value));
    Add(4);
  }
  void Double(const double& value) {
    Refuse(FiniteProblem(value, items));
    Add(8);
  }
  void Double(const double& value, const ItemRange& range) {
    Refuse(RangeProblem(range, value));
    Add(8);
  }
  void Result(const double&, double) { Add(8); }
  void Results(const DoubleArray& values, const DoubleArray&) { List(values.GetSize(), 8, nullptr); }
  void String(const std::string& text) { Add(ArchiveWriter::StringBytes(text.size())); }
  void Date(const OleDateTime&) { Add(12); }
  void Pair(const DocPoint&) { Add(8); }
  void Ints(const IntArray& values, const ListLimit* limit = nullptr) { List(values.GetSize(), 4, limit); }
  void Doubles(const DoubleArray& values, const ListLimit* limit = nullptr) {
    for (int i = 0; i < values.GetSize(); ++i) Refuse(FiniteProblem(values[i], items, i));
    List(values.GetSize(), 8, limit);
  }
  void Strings(const StringArray& values, const ListLimit* limit = nullptr) {
    size_t texts = 0;
    for (const std::string& text : values) texts += ArchiveWriter::StringBytes(text.size());
    List(values.GetSize(), 0, limit);
    bytes += texts;
  }
  void Version(const int&, int) { Add(4); }

 private:
  void Add(size_t size) {
    ++items;
    bytes += size;
  }
  void Refuse(const std::string& problem) {
    if (!problem.empty() && refused.empty()) refused = "the project's " + problem;
  }
  void List(int count, size_t elementSize, const ListLimit* limit) {
    const auto n = static_cast<size_t>(count);
    if (limit && !limit->Allows(n) && refused.empty()) refused = "the project " + limit->Excess(n);
    Add(ArchiveWriter::CountBytes(n) + elementSize * n);
  }
};

FileMeasure Measure(const LayrixDocData& doc, int version) {
  FileMeasure measure;
  projectfile::Serialize(measure, doc, version);
  return measure;
}

template <class T>
void FillUp(GrowableArray<T>& array, const GrowableArray<T>& constructorValues) {
  GrowTo(array, constructorValues.GetSize(), constructorValues);
}

// After loading. The file's lists come back with the sizes they were saved
// with; only the option arrays, the E* coefficients and the rut-depth
// coefficients, which the program reads at fixed positions in every project,
// grow to a new project's length (older files lack their later elements).
// Code that reads another list checks its size. The rut-depth coefficients'
// default copy is not stored: it is the constructor's.
void MendLists(LayrixDocData& d) {
  const LayrixDocData& ctor = Defaults();
  FillUp(d.m_OptionFlags, ctor.m_OptionFlags);
  FillUp(d.m_OptionInts, ctor.m_OptionInts);
  FillUp(d.m_OptionValues, ctor.m_OptionValues);
  FillUp(d.m_WitczakCoef, ctor.m_WitczakCoef);
  FillUp(d.m_ModulusCoef, ctor.m_ModulusCoef);
  d.m_ModulusCoefDefault = ctor.m_ModulusCoefDefault;

  // Files older than 6000 had their model lists rebuilt on reading; a
  // selection that lies past the rebuilt list falls back to the first model,
  // as that conversion does. A newer file stores the lists as they are, and a
  // selection past them is a damaged file (CheckIndexes).
  if (d.m_FileVersion < 6000) {
    if (d.FatSel < 0 || d.FatSel >= doctables::kFatigueSetCount + d.TFat.GetSize()) d.FatSel = 0;
    if (d.RutSel < 0 || d.RutSel >= doctables::kRuttingSetCount + d.TRut.GetSize()) d.RutSel = 0;
  }

  // A date outside the calendar is kept as an invalid date.
  for (OleDateTime* date : {&d.ProjectDate, &d.m_ExtraDate1})
    if (date->status == OleDateTime::Valid && !date->IsValid()) date->status = OleDateTime::Invalid;
}

struct Range {
  const char* what;
  int value, low, high;
};

// The indexes a project file must hold in range; the first one outside gives
// the message.
bool CheckIndexes(const LayrixDocData& d, std::string& problem) {
  std::vector<Range> ranges = {
      {"structure design level", d.StrucMode, 0, 2},
      {"traffic design level", d.SpecMode, 0, 2},
      {"number of layers", d.HMALayers, 0, 4},
      {"last HMA layer", d.m_LastHMALayer, -1, 3},
      {"last asphalt layer", d.m_LastAsphaltLayer, -1, 3},
      {"rutting layer", d.m_EvalLayer, 0, 4},
      {"aggregate test method", d.AggTest, 0, 3},
      {"soil test method", d.SoilTest, 0, 3},
      {"property tab", d.m_PropertyTab, 0, 3},
      {"thickness display", d.m_ThicknessDisplay, 0, 2},
      {"dynamic modulus equation", d.WitczakVersion, 0, 2},
      {"traffic type", d.SpecTrafficType, 0, 8},
      {"selected season", d.m_SelectedSeason(), 0, 5},
      {"geogrid layer", d.m_nGeogrid(), -1, 4},
      {"county", d.m_CountyIndex, 0, std::numeric_limits<int>::max()},
      {"custom axle", d.AxleSelection, 0, 5},
      {"functional type", d.m_EsalDataSet, 0, 4},
      {"climate map overlay", d.m_LocationMode, 0, 3},
      {"district", d.m_ExtraInt3, 0, 8},
      {"result table", d.m_ResultView, 0, 4},
      {"fatigue model", d.FatSel, 0, doctables::kFatigueSetCount + d.TFat.GetSize() - 1},
      {"rutting model", d.RutSel, 0, doctables::kRuttingSetCount + d.TRut.GetSize() - 1},
  };
  if (d.m_LWDInts.GetSize() > 2) ranges.push_back({"LWD layer", d.m_LWDInts[2], 0, 4});
  // A sub-layer class below 0 stands for the layer's own class.
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 0; k < 4; ++k)
      ranges.push_back({"sub-layer class", d.m_SubLayerClass(layer, k), std::numeric_limits<int>::min(), 6});
  // Load levels count from 1 (2 kips) to 45 (90 kips); the reference load,
  // entry 0, holds 0. Axle types 0-7, and 8: the standard ESAL axle, the
  // one load of a project with ESAL traffic.
  for (int type : d.m_TrafficIntList1) ranges.push_back({"design load axle type", type, 0, 8});
  for (int level : d.m_TrafficIntList2) ranges.push_back({"design load level", level, 0, 45});
  for (const auto& layer : d.m_ExtraInt14)
    for (int sieve : layer) ranges.push_back({"sieve", sieve, 0, 26});  // 26: no sieve
  for (const auto& axle : d.m_ModelInt1)
    for (int level : axle) ranges.push_back({"strain estimate load level", level, 0, 44});
  for (int layer = 0; layer < 5; ++layer) {
    ranges.push_back({"layer type", d.nMat[layer], 0, 11});
    for (int code : d.LayerMaterialCodes[layer]) ranges.push_back({"material code", code, 0, 59});
  }
  for (int layer = 0; layer < 3; ++layer)
    ranges.push_back({"number of lifts", d.nLifts[layer], 0, 3});
  for (int lift = 0; lift < 4; ++lift) {
    ranges.push_back({"binder grade", d.m_BinderGrade[lift], 0, 59});
    ranges.push_back({"mix type", d.BinderSpec[lift], 0, 7});
    ranges.push_back({"nominal maximum size", d.NomMaxSize[lift], 0, 5});
  }
  for (const Range& r : ranges)
    if (r.value < r.low || r.value > r.high) {
      problem = "its " + OutOfRange(r.what, std::to_string(r.value));
      return false;
    }
  const double confidence = d.Confidence();
  if (!(confidence > 0 && confidence < 100)) {
    problem = "its reliability level is not between 0 and 100 percent";
    return false;
  }
  // The serviceability equation takes the logarithm of 4.2 - pt.
  if (!(d.m_Pt < kInitialServiceability)) {
    problem = "its terminal serviceability is not below 4.2";
    return false;
  }
  for (const OleDateTime* date : {&d.ProjectDate, &d.m_ExtraDate1})
    if (date->status < OleDateTime::Valid || date->status > OleDateTime::Null) {
      problem = "it holds a date that cannot be read";
      return false;
    }
  return true;
}

// A project the program accepts must save into a file it accepts: read from
// an older version, it gains the items of the current one.
bool CheckSavedSize(const LayrixDocData& d, std::string& problem) {
  if (Measure(d, kProjectFileVersion).bytes <= static_cast<size_t>(kLargestProjectFile)) return true;
  problem = "saved again it would take more than the " + std::to_string(kLargestProjectFile >> 20) +
            " MB a project file may hold";
  return false;
}

// ---- Values held on reading

// A number as the message on opening shows it: thousands commas and at most
// two decimals, or the exponent form for one far beyond any range (1e+300).
std::string HeldNumber(double v) {
  if (std::fabs(v) < 1e7) return DoubleToText(false, v, 2, true, true);
  return CrtFormat("%g", v);
}

// "Aggregate Base, Druvo Class 6". Class 5 is the pair of every other base
// material ("Other", "Multi-Layer"); classes 3 and 4 have no material.
std::string StrengthPairName(int kind, int mohrClass) {
  const int type = kind == 0 ? 2 : 3;  // aggregate base, aggregate subbase
  std::string material = MaterialName(false, type, mohrClass);
  if (material.empty())
    material = mohrClass == 5 ? MaterialName(false, type, 58) : "class " + std::to_string(mohrClass);
  return LayerTypeName(false, type) + ", " + material;
}

// With one asphalt layer the four mix records are its lifts; with several,
// record k is the mix of layer k + 1.
std::string MixRecordName(const LayrixDocData& d, int record) {
  return (d.m_LastAsphaltLayer < 1 ? "HMA lift " : "HMA layer ") + std::to_string(record + 1);
}

// Earlier builds took a friction angle of 90 degrees and more in the strength
// dialog and any binder content (1e300) in the dynamic modulus dialog, and
// saved them. Such a value, either angle of every base and subbase class or
// the binder content of every mix record, is held to what the windows take
// now, and opening says which (CLayrixDoc::OnOpenDocument). Held and said,
// where the format reads every value as stored and says nothing, and where
// reading changes a value only by a conversion step: these projects exist
// and must open, not be refused as other values out of range are
// (CheckIndexes), nor reach the checks as they stand. A stored NaN never gets
// here: the reader refuses every non-finite input.
void HoldFrictionAngles(LayrixDocData& d, std::vector<std::string>& held) {
  for (int kind = 0; kind < 2; ++kind)
    for (int mohrClass = 0; mohrClass < 6; ++mohrClass) {
      double* pair = d.m_StrengthPairs[kind][mohrClass];
      double cohesions = pair[0], frictions = pair[1];
      double springC = 0, summerFallC = 0, springPhi = 0, summerFallPhi = 0;
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, cohesions, frictions, false);
      bool changed = false;
      for (auto [phi, season] : {std::pair{&springPhi, "Spring"}, std::pair{&summerFallPhi, "Summer/Fall"}}) {
        const double kept = std::clamp(*phi, 0.0, kMostFrictionAngle);
        if (kept == *phi) continue;
        held.push_back(StrengthPairName(kind, mohrClass) + ": " + season + " friction angle " + HeldNumber(*phi) +
                       " held to " + HeldNumber(kept));
        *phi = kept;
        changed = true;
      }
      // Only the friction item is packed again; the cohesions keep theirs.
      if (changed) PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, cohesions, pair[1], true);
    }
}

void HoldBinderContents(LayrixDocData& d, std::vector<std::string>& held) {
  for (int record = 0; record < 4; ++record) {
    double& pb = d.m_MixRecord[record][kMixPb];
    const double kept = std::clamp(pb, 0.0, kMostBinderContent);
    if (kept == pb) continue;
    held.push_back(MixRecordName(d, record) + ": binder content " + HeldNumber(pb) + " % held to " +
                   HeldNumber(kept) + " %");
    pb = kept;
  }
}

// A season's length as the message on opening says it: in days, with the
// exponent form for a length too short for two decimals, or in years for a
// share of the year so far out that its days have no number.
std::string HeldSeasonLength(double share) {
  const double days = share * 365;
  if (!std::isfinite(days)) return HeldNumber(share) + " years";
  if (days != 0 && std::fabs(days) < 0.005) return CrtFormat("%g", days) + " days";
  return HeldNumber(days) + " days";
}

constexpr char kUserClimate[] = "User-defined climate";
constexpr char kStationClimate[] = "Map point's climate";

// Five start weeks as a line names them: "0, 30, 20, 40, 45".
std::string WeekList(const int (&weeks)[5]) {
  std::string list;
  for (int s = 0; s < 5; ++s) list += (s ? ", " : "") + HeldNumber(weeks[s]);
  return list;
}

// Whether start weeks of 0..51, counted from Fall's modulo 52, strictly
// increase: then each season has at least one week of the year, and the
// weekly run, the week controls and the climate view count the same weeks.
bool WeeksInOrder(const int (&weeks)[5]) {
  const auto fromFall = [&](int s) { return (weeks[s] - weeks[0] + 52) % 52; };
  for (int s = 1; s < 5; ++s)
    if (fromFall(s) <= fromFall(s - 1)) return false;
  return true;
}

// Holds each of five start weeks to 0..51 and returns whether they are then
// in order. Each week held is said only when they are; out of order, the
// caller says the five in one line.
bool HoldStartWeeks(int (&weeks)[5], const char* climate, std::vector<std::string>& held) {
  std::vector<std::string> lines;
  for (int s = 0; s < 5; ++s) {
    const int kept = std::clamp(weeks[s], 0, 51);
    if (kept == weeks[s]) continue;
    lines.push_back(std::string(climate) + ": " + PeriodName(s) + " start week " + HeldNumber(weeks[s]) +
                    " held to " + HeldNumber(kept));
    weeks[s] = kept;
  }
  if (!WeeksInOrder(weeks)) return false;
  held.insert(held.end(), lines.begin(), lines.end());
  return true;
}

// The seasons' start weeks, typed (m_SeasonWeek) or the map point's
// (m_LocSeasonWeek), are held to 0..51, as the output already reads them.
// Weeks so held that are out of order would leave a season without a week:
// the weekly run would have none of it, and the week controls, which count
// from the stored weeks, would store a week the weekly walk does not show.
// A user-defined climate's then take a new project's weeks; the map point's
// are worked out again from the point by the after-read rule, as the
// climate view's refresh does, and this line says so (`stationWeeks`) in
// place of the rule's line on the point's climate. Held and said, where the
// format reads the weeks as stored and says nothing: no window writes the
// typed weeks and the refresh works the point's out again, so only a file
// of another program or one edited by hand holds such weeks. A point's list
// of fewer than five weeks is taken as the program reads it, the missing
// weeks 0.
void HoldSeasonWeeks(LayrixDocData& d, HeldOnReading& held) {
  int user[5];
  std::copy_n(d.m_SeasonWeek, 5, user);
  if (!HoldStartWeeks(d.m_SeasonWeek, kUserClimate, held.lines)) {
    std::copy_n(Defaults().m_SeasonWeek, 5, d.m_SeasonWeek);
    held.lines.push_back(std::string(kUserClimate) + ": season start weeks " + WeekList(user) + " held to " +
                         WeekList(d.m_SeasonWeek));
  }
  const int stored = std::min(5, d.m_LocSeasonWeek.GetSize());
  int station[5] = {};
  for (int s = 0; s < stored; ++s) station[s] = d.m_LocSeasonWeek[s];
  const int asRead[5] = {station[0], station[1], station[2], station[3], station[4]};
  const bool inOrder = HoldStartWeeks(station, kStationClimate, held.lines);
  for (int s = 0; s < stored; ++s) d.m_LocSeasonWeek[s] = station[s];
  if (inOrder) return;
  held.stationWeeks = true;
  held.lines.push_back(std::string(kStationClimate) + ": season start weeks " + WeekList(asRead) +
                       " worked out again from the map point");
}

// Each season's share of the year, typed (userDur) or the map point's
// (m_LocDur), is held to 0 to 1 year. A run weighs the season's damage by
// its share, so a negative share gave a negative damage, or one of -infinity
// over allowed repetitions of 0; earlier builds could save one (the season
// total was evened out on the longest season with no floor, and the map
// point's shares are stored as they were). A share above the year is held
// too, where the reader used to refuse it.
//
// Held each on its own, the shares no longer make a year: five seasons of
// -3, 1, 1, 1, 1 years become four whole years, by which every run would
// weigh the damage while the climate view, on its first refresh, evens them
// out to one and the reports print lengths of one year. Opening brings the
// climate the project uses back to the year as the climate view's refresh
// does (the after-read rule, RestoreUnstoredClimate): the typed shares
// evened out on the longest seasons, none below 0, in the project's season
// unit; the map point's worked out again from the point. When a share of
// that climate was held, this line says so, and the rule adds none of its
// own; the shares of the climate the project does not use are held only.
void HoldSeasonShares(LayrixDocData& d, HeldOnReading& held) {
  const auto hold = [&](double& share, const char* climate, int season) {
    const double kept = std::clamp(share, 0.0, 1.0);
    if (kept == share) return false;
    held.lines.push_back(std::string(climate) + ": " + PeriodName(season) + " length " +
                         HeldSeasonLength(share) + " held to " + HeldSeasonLength(kept));
    share = kept;
    return true;
  };
  for (int s = 0; s < 5; ++s) held.userShares |= hold(d.userDur[s], kUserClimate, s);
  for (int s = 0; s < std::min(5, d.m_LocDur.GetSize()); ++s)
    held.stationShares |= hold(d.m_LocDur[s], kStationClimate, s);
  if (!held.UsedSharesHeld(d)) return;
  held.lines.push_back(d.UserClimateData
                           ? std::string(kUserClimate) + ": season lengths brought back to a whole year, evened out "
                                                         "on the longest seasons"
                           : std::string(kStationClimate) + ": season lengths brought back to a whole year, worked "
                                                            "out again from the map point");
}

// The stored reliabilities were computed from the values as stored, before
// any was held: they belong to other inputs, and are zeroed whatever was held
// (an input of the runs or not, it cannot be told here). The line saying so
// comes last, and only when a value other than 0 was zeroed.
void ZeroReliabilitiesOfHeldInputs(LayrixDocData& d, std::vector<std::string>& held) {
  if (held.empty() || !ZeroStoredReliabilities(d)) return;
  held.push_back(kHeldReliabilitiesLine);
}

}  // namespace

std::string HeldValuesMessage(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string text = "This project holds values that Layrix no longer takes. They were held to the nearest "
                     "value it takes:\n";
  for (const std::string& line : lines) text += "\n" + line;
  return text + "\n\nThe project file keeps the old values until the project is saved.";
}

void AddBroughtBackLine(std::vector<std::string>& lines, const std::string& line, bool reliabilitiesZeroed) {
  const auto reliabilities = std::find(lines.begin(), lines.end(), kHeldReliabilitiesLine);
  const bool said = reliabilities != lines.end();
  lines.insert(reliabilities, line);
  if (reliabilitiesZeroed && !said) lines.push_back(kHeldReliabilitiesLine);
}

std::string WriteProjectBytesAsVersion(const LayrixDocData& doc, int version) {
  ArchiveWriter writer;
  projectfile::Serialize(writer, doc, version);
  return writer.TakeBytes();
}

namespace {

// What keeps the reader from taking `doc` back, or empty.
std::string WhyUnreadable(const LayrixDocData& doc) {
  const FileMeasure measure = Measure(doc, kProjectFileVersion);
  if (!measure.refused.empty()) return measure.refused;
  if (measure.bytes > static_cast<size_t>(kLargestProjectFile))
    return "the project would take more than the " + std::to_string(kLargestProjectFile >> 20) +
           " MB a project file may hold";
  return {};
}

}  // namespace

std::string WriteProjectBytes(const LayrixDocData& doc) {
  const std::string why = WhyUnreadable(doc);
  if (!why.empty()) throw ProjectLimitError(why);
  return WriteProjectBytesAsVersion(doc, kProjectFileVersion);
}

int ProjectItemCount(int version) { return Measure(Defaults(), version).items; }

bool ReadProjectBytes(std::string_view bytes, LayrixDocData& doc, std::string& error, HeldOnReading* held) {
  if (held) *held = {};
  const auto invalid = [&](const std::string& problem) {
    error = "The file is not a valid project: " + problem + ". It may be damaged or not a project file at all.";
    return false;
  };
  if (bytes.empty()) {
    error = "The file is empty; it holds no project.";
    return false;
  }
  try {
    ArchiveReader reader(bytes);
    projectfile::Serialize(reader, doc, 0);
  } catch (const ProjectLimitError& e) {
    return invalid(e.what());
  } catch (const ProjectFileError& e) {
    error = std::string("The file is not a complete project: it ") + e.what() +
            ". It may be damaged, cut short or not a project file at all.";
    return false;
  }
  MendLists(doc);
  std::string problem;
  if (!CheckIndexes(doc, problem) || !CheckSavedSize(doc, problem)) return invalid(problem);
  HeldOnReading heldValues;
  HoldFrictionAngles(doc, heldValues.lines);
  HoldBinderContents(doc, heldValues.lines);
  HoldSeasonWeeks(doc, heldValues);
  HoldSeasonShares(doc, heldValues);
  ZeroReliabilitiesOfHeldInputs(doc, heldValues.lines);
  if (held) *held = std::move(heldValues);
  return true;
}

namespace {

// A pipe, a device or a folder is no project file. The type is checked before
// opening, and the file is opened without blocking (a pipe that was swapped in
// meanwhile waits for no writer) and checked again on what was opened.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const auto notAFile = [&] {
    error = "Cannot open \"" + path + "\": it is not a file.";
    return false;
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notAFile();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = "Cannot open \"" + path + "\": " + SystemReason(errno) + ".";
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return notAFile();
  }
  if (info.st_size > kLargestProjectFile) {
    ::close(fd);
    error = "\"" + path + "\" is far too large to be a project file (more than " +
            std::to_string(kLargestProjectFile >> 20) + " MB).";
    return false;
  }
  bytes.clear();
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "Cannot read \"" + path + "\": " + SystemReason(errno) + ".";
      ::close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(kLargestProjectFile)) {
      ::close(fd);
      error = "\"" + path + "\" is far too large to be a project file (more than " +
              std::to_string(kLargestProjectFile >> 20) + " MB).";
      return false;
    }
  }
  ::close(fd);
  return true;
}

}  // namespace

bool LoadProjectFile(const std::string& path, LayrixDocData& doc, std::string& error, HeldOnReading* held) {
  if (held) *held = {};
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  auto fresh = std::make_unique<LayrixDocData>();
  std::string problem;
  if (!ReadProjectBytes(bytes, *fresh, problem, held)) {
    error = "Cannot open \"" + path + "\". " + problem;
    return false;
  }
  doc = std::move(*fresh);
  return true;
}

bool SaveProjectFile(const std::string& path, const LayrixDocData& doc, std::string& error) {
  const auto fail = [&](const std::string& why, bool replaced) {
    error = "Cannot save the project as \"" + path + "\": " + why +
            (replaced ? "." : ". The file on disk was not changed.");
    return false;
  };
  std::string bytes;
  try {
    bytes = WriteProjectBytes(doc);
  } catch (const ProjectFileError& e) {
    return fail(e.what(), false);
  }
  const WriteAsideResult written = WriteAside(path, bytes);
  return written || fail(written.reason, written.replaced);
}
