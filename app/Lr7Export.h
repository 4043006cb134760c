#pragma once
// The version-7 export (".lr7"): the whole project as tagged text for the
// newer major version of the program, so that a project prepared here can be
// continued there. Nothing reads this format back.
//
// The file is XML in Windows-1252, declared as such: a root element "lrdata"
// with a check number and twelve typed lists of numbered entries (bList,
// iList, dList, sList, vList, nsList and the fatigue and rutting model
// lists). The export reads the project and changes nothing in it: the layer
// folding and the text replacements work on copies.

#include <string>
#include <string_view>
#include <vector>

class CLayrixDoc;
struct LayrixDocData;

inline constexpr int kLr7VerifyNumber = 233548830;  // 0x0DEBAC1E

enum class Lr7Kind { Int, Double, String };

struct Lr7Entry {
  std::string comment;  // the value's name, array indices in brackets: "userE[0][1]"
  std::string value;    // the value (Windows-1252); the file holds it as XML text
};

struct Lr7List {
  std::string tag;  // "bList"
  Lr7Kind kind = Lr7Kind::Int;
  std::vector<Lr7Entry> entries;  // the entry's index is its position

  // The first entry with this comment, or null.
  const Lr7Entry* Find(std::string_view comment) const;
};

// The twelve lists of a project, in file order.
std::vector<Lr7List> BuildLr7Lists(const LayrixDocData& doc);

// The file's bytes: Windows-1252, every line ended by CR LF, no line end after
// the closing root tag; '&', '<' and '>' in a value as XML entities.
std::string Lr7FileBytes(const std::vector<Lr7List>& lists);

// --- The steps, for the callers and tests that need one of them.

// A layer 1 of hot-mix asphalt, old HMA or cold in-place recycling becomes part
// of layer 0 and the layers below move up (the newer version knows HMA lifts
// but not two asphalt layers). Applied to a copy of the project.
void FoldLayersForVersion7(LayrixDocData& copy);

// The newer version's code of a LayerType (-1 for a type outside 0..11).
int Version7LayerCode(int layerType);
// The newer version's code of a material of one of the layer types 0..5.
int Version7MaterialCode(int layerType, int code);

// Punctuation and typographic characters as "chr" and their decimal code
// (an ampersand becomes chr38), for the project texts but District and County.
std::string ReplacePunctuation(std::string_view text);

// The lines of the notes, at most 255 characters each, empty lines left out;
// notes with nothing to write give one empty line.
std::vector<std::string> SplitNoteLines(std::string_view notes);

// The name the file dialog proposes: the project's path without a final
// ".lrv" (exactly that case); empty for an untitled project.
std::string Version7ProposedName(std::string_view projectPath);

// --- The command.

// Asks for the file ("Export as a layrix7 File ..."), writes it and returns its
// full path; returns an empty string when the user cancelled or the file could
// not be written (after telling the user why).
std::string ExportVersion7File(const CLayrixDoc& doc);

// The control panel's "Export layrix 7 file" command (33095): the export, then
// "File saved as <path>" or "File not saved.". The project's modified flag is
// left alone: an export is not a save.
void RunVersion7Export(const CLayrixDoc& doc);
