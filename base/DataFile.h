#pragma once
// Data files the program appends to or starts anew (the batch data file, the
// response files of a batch, the rows of all Monte Carlo cycles): the text is
// written as the program's text files hold it, Windows-1252 bytes with CR LF
// line ends.
//
// Starting anew writes the file aside and then replaces it (WriteAside), so a
// failure leaves the file the user had. Appending takes whole rows: a row
// that cannot be written in full (a full disk) is taken back, and the file
// ends after the last whole row. Either way only a plain file is written,
// and nothing waits: a FIFO or a device under the name is refused.

#include <string>
#include <string_view>

#include "base/WriteAside.h"

enum class DataFileMode {
  Append,     // keeps what the file holds and adds at its end; makes it when missing
  StartAnew,  // replaces what the file holds
};

// Writes UTF-8 text with "\n" line ends (each row ending in one) to the file
// at `path`. On failure the result holds the reason in plain words (for
// FileNotWrittenMessage): every failure takes this one path, and the caller
// says so once.
WriteAsideResult WriteDataFile(const std::string& path, std::string_view text, DataFileMode mode);
