#include "app/ProjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "app/DocTables.h"
#include "app/ProjectArchive.h"
#include "app/ProjectFileItems.h"
#include "base/WriteAside.h"

namespace {

// Counts items instead of writing them; the gates follow the given version.
class ItemCounter {
 public:
  static constexpr bool kLoading = false;
  int count = 0;
  template <class T>
  void Int(const T&) {
    ++count;
  }
  template <class T>
  void Double(const T&) {
    ++count;
  }
  template <class T>
  void String(const T&) {
    ++count;
  }
  template <class T>
  void Date(const T&) {
    ++count;
  }
  template <class T>
  void Pair(const T&) {
    ++count;
  }
  template <class T>
  void Ints(const T&) {
    ++count;
  }
  template <class T>
  void Doubles(const T&) {
    ++count;
  }
  template <class T>
  void Strings(const T&) {
    ++count;
  }
  void Version(const int&, int) { ++count; }
};

}  // namespace

namespace projectfile {

// Constructor values of the arrays that code addresses at fixed positions.
const LayrixDocData& Defaults() {
  static const LayrixDocData defaults;
  return defaults;
}

// Conversions of older versions (load mode only).

// Files older than 5020 kept the mix values of three mixes in m_MixSaved in an
// older order, the gradations as percent retained, and one binder grade and
// mix specification for every lift.
void ConvertLiftRecordsBefore5020(LayrixDocData& d) {
  const double speed = d.m_MixSaved[0][5];
  for (int r = 0; r < 3; ++r) {
    const double* o = d.m_MixSaved[r];
    const double reordered[9] = {o[6], o[7], o[8], o[9], o[1], o[0], o[2], o[3], o[4]};
    for (int v = 0; v < 9; ++v) d.m_MixSaved[r][v] = d.m_MixRecord[r][v] = reordered[v];
  }
  for (auto& layer : d.m_MixGradation)
    for (auto& type : layer)
      for (auto& size : type)
        for (int sieve = 0; sieve < 3; ++sieve) size[sieve] = 100.0 - size[sieve];
  const int grade = d.LayerMaterialCodes[0][0];
  const bool gradeKnown = grade >= 0 && grade < 60;
  for (int lift = 0; lift < 4; ++lift) {
    d.m_BinderGrade[lift] = grade;
    d.BinderSpec[lift] = d.m_OldLiftSpec[0][0];
    d.NomMaxSize[lift] = d.m_OldLiftSpec[0][1];
    double* mix = d.m_MixRecord[lift];
    if (d.m_LastHMALayer == 0)
      for (int v = 0; v <= 8; ++v) mix[v] = d.m_MixSaved[0][v];
    // The old layout kept the effective binder volume of the first three
    // layers beside the mixes (the per-layer binder volume).
    if (lift < 3) mix[kMixVbeff] = d.m_MaterialValue10[lift];
    mix[kMixFreq] = 0.3125 * speed;
    if (gradeKnown && d.nMat[lift] == 0) {
      mix[kMixA] = d.m_AByGrade[grade];
      mix[kMixVTS] = d.m_VTSByGrade[grade];
    } else if (gradeKnown && d.nMat[lift] == 1) {
      mix[kMixA] = d.m_AByGrade2[grade];
      mix[kMixVTS] = d.m_VTSByGrade2[grade];
    }
  }
}

// Files older than 5037 listed three built-in rutting models; the user models
// that stood where the two newer built-in ones now are move to the end.
void ConvertRuttingListBefore5037(LayrixDocData& d) {
  const int n = d.TRut.GetSize();
  for (int index = 3; index <= 4 && n > index; ++index) {
    const int k = 2 * index;  // the model's K1, K2
    GrowTo(d.m_RutKList, k + 2, DoubleArray{});
    const double k1 = d.m_RutKList[k], k2 = d.m_RutKList[k + 1];
    d.m_RutKList.Add(k1);
    d.m_RutKList.Add(k2);
    const std::string name = d.TRut[index];
    d.TRut.Add(name);
    d.m_RutKList[k] = d.m_DefRutK[k];
    d.m_RutKList[k + 1] = d.m_DefRutK[k + 1];
    d.TRut[index] = d.m_RutModelNames[index];
  }
}

// Files older than 6000 kept one reliability per model without the user
// models' slots, the fatigue C-mode flags in another list and the fatigue
// polymer factors of the three HMA layers in m_ExtraValueList4.
void ConvertModelListsBefore6000(LayrixDocData& d) {
  const int nF = d.TFat.GetSize();
  const int nR = d.TRut.GetSize();
  if (nF > 0) {
    d.FatMCRel.InsertAt(5, 0.0, nF);
    d.FatMCRel.SetSize(nF + 6);
    if (d.FatSel > nF + 5) d.FatSel = 0;
  }
  if (nR > 0) {
    d.RutMCRel.InsertAt(6, 0.0, nR);
    d.RutMCRel.SetSize(nR + 7);
    if (d.RutSel > nR + 6) d.RutSel = 0;
  }
  d.bCalcFatC.Copy(d.m_OutputIntList1);
  for (int i = 0; i < 3 && i < d.m_ExtraValueList4.GetSize(); ++i)
    d.m_LiftGradeFactor1[i] = d.m_ExtraValueList4[i];
  if (d.ResearchMode == 0) {
    GrowTo(d.bRPoly, 1, Defaults().bRPoly);
    GrowTo(d.bFPoly, 1, Defaults().bFPoly);
    d.bRPoly[0] = d.bFPoly[0] = 1;
    d.m_PropertyTab = 0;
    d.AggTest = 2;
    d.SoilTest = 1;
    d.m_ThicknessDisplay = 0;
    d.ShowDamage = 0;
  }
  d.m_OptionInts.Add(0);
}

}  // namespace projectfile

namespace {

using namespace projectfile;

template <class T>
void FillUp(GrowableArray<T>& array, const GrowableArray<T>& constructorValues) {
  GrowTo(array, constructorValues.GetSize(), constructorValues);
}

// Checks after loading. Values from a file are not trusted: every index that
// code uses to address a table must lie in its range, and every list that code
// reads at fixed positions must be long enough.

template <class T>
void GrowToAtLeast(GrowableArray<T>& array, int size) {
  if (array.GetSize() < size) array.SetSize(size);
}

// Lists read at fixed positions come back at least as long as a new
// project's; the parallel lists of models, loads and FWD rows agree in length.
void MendLists(LayrixDocData& d) {
  const LayrixDocData& ctor = Defaults();
  FillUp(d.nLatLon, ctor.nLatLon);
  FillUp(d.m_LocDur, ctor.m_LocDur);
  FillUp(d.m_LocAirT, ctor.m_LocAirT);
  FillUp(d.m_LocSeasonWeek, ctor.m_LocSeasonWeek);
  FillUp(d.MohrWt, ctor.MohrWt);
  FillUp(d.m_OptionFlags, ctor.m_OptionFlags);
  FillUp(d.m_OptionInts, ctor.m_OptionInts);
  FillUp(d.m_OptionValues, ctor.m_OptionValues);
  FillUp(d.m_WitczakCoef, ctor.m_WitczakCoef);
  FillUp(d.m_ExtraValueList1, ctor.m_ExtraValueList1);
  FillUp(d.m_ModulusCoefDefault, ctor.m_ModulusCoefDefault);
  FillUp(d.m_GradeKV, ctor.m_GradeKV);
  FillUp(d.m_LWDInts, ctor.m_LWDInts);
  FillUp(d.m_LWDValues, ctor.m_LWDValues);
  FillUp(d.m_ExtraValueList8, ctor.m_ExtraValueList8);
  FillUp(d.m_ExtraValueList9, ctor.m_ExtraValueList9);
  FillUp(d.m_LiftGradeFactor1, ctor.m_LiftGradeFactor1);
  FillUp(d.m_LiftGradeFactor2, ctor.m_LiftGradeFactor2);
  FillUp(d.FWDOffset, ctor.FWDOffset);

  // Per user model: one threshold, three C factors, CF1/CF2/0, six K values,
  // one C-mode flag (and its older list), one polymer record; per model
  // (built-in first): one reliability plus the quick estimate, one polymer
  // flag and three polymer factors.
  const int userFatigue = d.TFat.GetSize();
  const int userRutting = d.TRut.GetSize();
  const int fatigueModels = doctables::kFatigueSetCount + userFatigue;
  const int ruttingModels = doctables::kRuttingSetCount + userRutting;
  GrowToAtLeast(d.m_OutputValueList1, userFatigue);
  GrowToAtLeast(d.CFat, 3 * userFatigue);
  GrowToAtLeast(d.m_FatCF, 3 * userFatigue);
  GrowToAtLeast(d.m_FatK, 6 * userFatigue);
  GrowToAtLeast(d.bCalcFatC, userFatigue);
  GrowToAtLeast(d.m_OutputIntList1, userFatigue);
  GrowToAtLeast(d.m_ModelTextList1, userFatigue);
  GrowToAtLeast(d.CRut, 3 * userRutting);
  GrowToAtLeast(d.m_RutKList, 2 * userRutting);
  GrowToAtLeast(d.bCalcRutC, userRutting);
  GrowToAtLeast(d.m_ModelTextList2, userRutting);
  FillUp(d.FatMCRel, ctor.FatMCRel);
  FillUp(d.RutMCRel, ctor.RutMCRel);
  GrowToAtLeast(d.FatMCRel, fatigueModels + 1);
  GrowToAtLeast(d.RutMCRel, ruttingModels + 1);
  FillUp(d.bFPoly, ctor.bFPoly);
  FillUp(d.bRPoly, ctor.bRPoly);
  GrowToAtLeast(d.bFPoly, fatigueModels);
  GrowToAtLeast(d.bRPoly, ruttingModels);
  GrowToAtLeast(d.m_LiftGradeFactor1, 3 * fatigueModels);
  GrowToAtLeast(d.m_LiftGradeFactor2, 3 * ruttingModels);

  // The design load list: five lists of one length.
  const int loads = std::max({d.m_TrafficIntList1.GetSize(), d.m_TrafficIntList2.GetSize(),
                              d.m_TrafficValueList1.GetSize(), d.m_TrafficValueList2.GetSize(),
                              d.m_SpectrumIntList1.GetSize()});
  GrowToAtLeast(d.m_TrafficIntList1, loads);
  GrowToAtLeast(d.m_TrafficIntList2, loads);
  GrowToAtLeast(d.m_TrafficValueList1, loads);
  GrowToAtLeast(d.m_TrafficValueList2, loads);
  GrowToAtLeast(d.m_SpectrumIntList1, loads);

  // The FWD data set: a flag, eight values and a comment per test row.
  const int rows = std::max({d.m_ExtraIntList1.GetSize(), (d.m_ExtraValueList7.GetSize() + 7) / 8,
                             d.m_ExtraTextList1.GetSize()});
  GrowToAtLeast(d.m_ExtraIntList1, rows);
  GrowToAtLeast(d.m_ExtraValueList7, 8 * rows);
  GrowToAtLeast(d.m_ExtraTextList1, rows);

  // Files older than 6000 had their model lists rebuilt on reading; a
  // selection that lies past the rebuilt list falls back to the first model,
  // as that conversion does. A newer file stores the lists as they are, and a
  // selection past them is a damaged file (CheckIndexes).
  if (d.m_FileVersion < 6000) {
    if (d.FatSel < 0 || d.FatSel >= fatigueModels) d.FatSel = 0;
    if (d.RutSel < 0 || d.RutSel >= ruttingModels) d.RutSel = 0;
  }

  // A date outside the calendar is kept as an invalid date.
  for (OleDateTime* date : {&d.ProjectDate, &d.m_ExtraDate1})
    if (date->status == OleDateTime::Valid && !date->IsValid()) date->status = OleDateTime::Invalid;
}

// Counts that other lists multiply (records per model or per test row) stay
// within what a project can hold; checked before the lists are mended.
bool CheckCounts(const LayrixDocData& d, std::string& problem) {
  const int fwdRows =
      std::max({d.m_ExtraIntList1.GetSize(), (d.m_ExtraValueList7.GetSize() + 7) / 8,
                d.m_ExtraTextList1.GetSize()});
  const struct {
    const char* what;
    int count, most;
  } counts[] = {{"user fatigue models", d.TFat.GetSize(), kMostUserModels},
                {"user rutting models", d.TRut.GetSize(), kMostUserModels},
                {"FWD test rows", fwdRows, kMostFwdTestRows}};
  for (const auto& c : counts)
    if (c.count > c.most) {
      problem = "it holds " + std::to_string(c.count) + " " + c.what + ", more than the " +
                std::to_string(c.most) + " a project can hold";
      return false;
    }
  return true;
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
      {"selected season", d.m_OptionInts[0], 0, 5},
      {"geogrid layer", d.m_OptionInts[9], -1, 4},
      {"county", d.m_CountyIndex, 0, std::numeric_limits<int>::max()},
      {"custom axle", d.AxleSelection, 0, 5},
      {"functional type", d.m_EsalDataSet, 0, 4},
      {"climate map overlay", d.m_LocationMode, 0, 3},
      {"district", d.m_ExtraInt3, 0, 8},
      {"result table", d.m_ResultView, 0, 4},
      {"LWD layer", d.m_LWDInts[2], 0, 4},
      {"fatigue model", d.FatSel, 0, doctables::kFatigueSetCount + d.TFat.GetSize() - 1},
      {"rutting model", d.RutSel, 0, doctables::kRuttingSetCount + d.TRut.GetSize() - 1},
  };
  // A sub-layer class below 0 stands for the layer's own class.
  for (int i = 10; i <= 17; ++i)
    ranges.push_back({"sub-layer class", d.m_OptionInts[i], std::numeric_limits<int>::min(), 6});
  for (int load = 0; load < d.m_TrafficIntList1.GetSize(); ++load) {
    ranges.push_back({"design load axle type", d.m_TrafficIntList1[load], 0, 7});
    ranges.push_back({"design load level", d.m_TrafficIntList2[load], 0, 44});
  }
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
      problem = std::string("its ") + r.what + " (" + std::to_string(r.value) + ") is out of range";
      return false;
    }
  const double confidence = d.Confidence();
  if (!(confidence > 0 && confidence < 100)) {
    problem = "its reliability level is not between 0 and 100 percent";
    return false;
  }
  for (const OleDateTime* date : {&d.ProjectDate, &d.m_ExtraDate1})
    if (date->status < OleDateTime::Valid || date->status > OleDateTime::Null) {
      problem = "it holds a date that cannot be read";
      return false;
    }
  return true;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

std::string WriteProjectBytesAsVersion(const LayrixDocData& doc, int version) {
  ArchiveWriter writer;
  // The writer only reads the members; the routine is shared with the reader.
  Serialize(writer, const_cast<LayrixDocData&>(doc), version);
  return writer.TakeBytes();
}

std::string WriteProjectBytes(const LayrixDocData& doc) {
  return WriteProjectBytesAsVersion(doc, kProjectFileVersion);
}

int ProjectItemCount(int version) {
  ItemCounter counter;
  LayrixDocData scratch = Defaults();
  Serialize(counter, scratch, version);
  return counter.count;
}

bool ReadProjectBytes(std::string_view bytes, LayrixDocData& doc, std::string& error) {
  if (bytes.empty()) {
    error = "The file is empty; it holds no project.";
    return false;
  }
  try {
    ArchiveReader reader(bytes);
    Serialize(reader, doc, 0);
  } catch (const ProjectFileError& e) {
    error = std::string("The file is not a complete project: it ") + e.what() +
            ". It may be damaged, cut short or not a project file at all.";
    return false;
  }
  std::string problem;
  if (!CheckCounts(doc, problem)) {
    error = "The file is not a valid project: " + problem +
            ". It may be damaged or not a project file at all.";
    return false;
  }
  MendLists(doc);
  if (!CheckIndexes(doc, problem)) {
    error = "The file is not a valid project: " + problem +
            ". It may be damaged or not a project file at all.";
    return false;
  }
  return true;
}

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Cannot open \"" + path + "\": " + std::strerror(errno) + ".";
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "Cannot open \"" + path + "\": it is not a file.";
    return false;
  }
  if (info.st_size > kLargestProjectFile) {
    ::close(fd);
    error = "\"" + FileName(path) + "\" is far too large to be a project file (more than " +
            std::to_string(kLargestProjectFile >> 20) + " MB).";
    return false;
  }
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "Cannot read \"" + path + "\": " + std::strerror(errno) + ".";
      ::close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(kLargestProjectFile)) {
      ::close(fd);
      error = "\"" + FileName(path) + "\" is far too large to be a project file (more than " +
              std::to_string(kLargestProjectFile >> 20) + " MB).";
      return false;
    }
  }
  ::close(fd);
  return true;
}

}  // namespace

bool LoadProjectFile(const std::string& path, LayrixDocData& doc, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  auto fresh = std::make_unique<LayrixDocData>();
  std::string problem;
  if (!ReadProjectBytes(bytes, *fresh, problem)) {
    error = "Cannot open \"" + FileName(path) + "\". " + problem;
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
