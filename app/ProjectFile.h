#pragma once
// The project file (".lrv"): the whole project document as one flat stream of
// items, the current version 6504 and every older version, which the reader
// converts to the present meaning. One routine (ProjectFile.cpp) describes the
// item sequence; the writer, the reader and the item counter all walk it.

#include <string>
#include <string_view>
#include <vector>

#include "app/LayrixDocData.h"

inline constexpr int kProjectFileVersion = 6504;

// What one project can hold. The reader refuses a file beyond these: several
// lists hold a record per model or per test row, so a damaged count would
// otherwise multiply into gigabytes. A new project's file takes 54,180 bytes;
// a project at every limit below stays far under the size limit.
inline constexpr int kMostUserModels = 1000;           // of each kind, fatigue and rutting
inline constexpr int kMostFwdTestRows = 10000;         // rows of the FWD data set
// Entries of the design load list: the reference load and one per loaded axle
// type and load level in each season or the whole year.
inline constexpr int kMostDesignLoads = 1 + 6 * 8 * 45;
inline constexpr int kLongestDesignLife = 100;         // years, of both design-life items
inline constexpr long kLargestProjectFile = 8L << 20;  // bytes

// The line of the held-values message when stored reliabilities were zeroed.
inline constexpr char kHeldReliabilitiesLine[] =
    "Monte Carlo reliabilities and quick estimates: set to 0, as they were computed from the values before they "
    "were held";

// The bytes of `doc` in the current version. Throws ProjectFileError for a
// project the reader would refuse: a list beyond its limit, a number item
// outside its range or not finite (ProjectFileItems.h), or more than
// kLargestProjectFile bytes in all.
std::string WriteProjectBytes(const LayrixDocData& doc);

// The bytes a program of an older `version` would have written: only the
// items that version holds. Used to build old files in tests.
std::string WriteProjectBytesAsVersion(const LayrixDocData& doc, int version);

// How many items a file of `version` holds (9163 for the current version).
int ProjectItemCount(int version);

// What the reader held: the values others follow from, which only the
// climate's own rules can work out again (the program's after-read rule,
// CLayrixDoc::AfterRead, brings the climate in line and says nothing again
// of what the reader's lines say it did), and the lines of the held-values
// box.
struct HeldOnReading {
  bool userShares = false;     // a season's share of the user-defined climate (userDur)
  bool stationShares = false;  // a season's share of the map point's climate (m_LocDur)
  bool stationWeeks = false;   // the map point's season start weeks (m_LocSeasonWeek), out of order
  // The box's lines in order: one per value held, what the after-read rule
  // does with what was held, and last kHeldReliabilitiesLine when a
  // reliability other than 0 was zeroed. Empty: nothing was held.
  std::vector<std::string> lines;

  // Whether a share of the climate the project uses was held: its seasons
  // are then brought back to the year, and the box says so.
  bool UsedSharesHeld(const LayrixDocData& d) const { return d.UserClimateData ? userShares : stationShares; }
  // Whether the box already says that the map point's climate is worked out
  // again from the point: its start weeks were out of order, or a share of
  // it was held and the project uses it.
  bool StationClimateSaid(const LayrixDocData& d) const {
    return stationWeeks || (stationShares && !d.UserClimateData);
  }
};

// What the after-read rule does with a climate the climate view's first
// refresh would change in what the runs read: the program opens a file with
// the climate brought in line (InLine); the document also works out what
// the project would read with the climate as stored (AsStored), to tell
// whether bringing it in line moved a value the runs read.
enum class ClimateOnOpening { InLine, AsStored };

// The held-values box for its lines (HeldOnReading::lines), or empty when
// there is none.
std::string HeldValuesMessage(const std::vector<std::string>& lines);

// The after-read rule's line saying what it brought back of the climate,
// among the box's lines: after the values held, before the reliabilities
// line, which follows when `reliabilitiesZeroed` and the reader did not
// say it already.
void AddBroughtBackLine(std::vector<std::string>& lines, const std::string& line, bool reliabilitiesZeroed);

// Reads a project into `doc`, which must hold the defaults of a new project
// (members a file's version lacks keep them). On failure returns false with a
// message for the user in `error`; `doc` is then in an undefined state, so
// callers read into a fresh document and keep it only on success. A project
// it accepts always saves into a file it accepts: its lists keep the sizes
// the file gave them (but the option arrays and the E* coefficients, which
// grow to a new project's length), each within its limit, and the whole
// within kLargestProjectFile. A stored result that is not finite comes back
// as its constructor value. A friction angle of a strength pair or a lift's
// binder content outside what the windows take is held to that range
// (kMostFrictionAngle, kMostBinderContent), a season's share of the year
// (userDur, m_LocDur) to 0 to 1, and a season's start week (m_SeasonWeek,
// m_LocSeasonWeek) to 0 to 51, a user-defined climate's five weeks to a new
// project's when they are then out of order: earlier builds took such
// values, and their projects still open. When any value is held, the stored
// reliabilities, computed from the values before, are zeroed. `held`, when
// given, receives what was held: the kinds the after-read rule brings in
// line, and the lines of the held-values box (HeldValuesMessage), none when
// nothing was held; they say too what the after-read rule does with what was
// held (the map point's climate worked out again, the seasons of the climate
// the project uses brought back to the year), and last comes the line
// kHeldReliabilitiesLine when a reliability other than 0 was zeroed.
bool ReadProjectBytes(std::string_view bytes, LayrixDocData& doc, std::string& error,
                      HeldOnReading* held = nullptr);

// The file operations behind Open and Save. Loading reads into a fresh
// document and hands it over only when the whole file was read and checked.
// Saving writes the file aside and then replaces the old one (WriteAside);
// on failure the old file is untouched and `error` says why. `held` as for
// ReadProjectBytes.
bool LoadProjectFile(const std::string& path, LayrixDocData& doc, std::string& error,
                     HeldOnReading* held = nullptr);
bool SaveProjectFile(const std::string& path, const LayrixDocData& doc, std::string& error);
