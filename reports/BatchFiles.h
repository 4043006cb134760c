#pragma once
// The batch file and the separate data files of a batch run. The batch file
// is the design report of the base case followed by the batch section whose
// columns the case rows fill; the batch kinds whose results do not fit one
// table (maximum strains, stress-strain-deflection details, deflection
// simulation) get separate data files, each begun here with its head and
// column codes and filled by the drivers, which find their paths in the
// working members' path list (group and entry below).
//
// Names: the batch file's path up to its extension (the last '.' of its file
// name, not of a folder), then the file's suffix, then '.' and the extension
// of the report slot: runL1Str.txt, runL1Mod.txt, runS2L1.txt, runS3.txt.
// A single data file (maximum strains of one season, or the deflection
// simulation in one file) is base + extension, unless that is the batch file
// itself: it then takes the suffix "Data" (runData.txt), so that it never
// replaces the batch file.

#include <string>
#include <vector>

#include "engine/Batch.h"
#include "reports/ReportSections.h"

// The batch file's path up to the last '.' of its file name (the whole path
// when the file name has none).
std::string BatchFileBase(const std::string& batchPath);

struct BatchDataFile {
  int group = 0;  // the path list's row: layer - 1, or season - 1
  int entry = 0;  // its column: strain 0 / modulus 1, or location - 1
  std::string path;
  std::string text;  // ends without a line end where the rows begin with one
};

// The separate data files of the settings' batch kind, in the order they are
// created; none for kinds 0 and 1. At most the path list's 5 rows of 6.
std::vector<BatchDataFile> BatchDataFiles(const ReportSource& src, const BatchSettings& settings);

// The batch section that follows the design report in the batch file: the
// heading and column titles of the case rows, or the note that the results
// are in separate files.
void WriteBatchSection(ReportSink& out, const ReportSource& src, const BatchSettings& settings);
