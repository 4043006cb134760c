#pragma once
// Data files the program appends to or starts anew (the batch data file, the
// response files of a batch, the rows of all Monte Carlo cycles): the text is
// written as the program's text files hold it, Windows-1252 bytes with CR LF
// line ends. Files the program rewrites as a whole are written aside and then
// replaced; this writer is for the files that grow row by row.

#include <string>
#include <string_view>

enum class DataFileMode {
  Append,     // keeps what the file holds and adds at its end; makes it when missing
  StartAnew,  // empties the file first
};

// Writes UTF-8 text with "\n" line ends to the file at `path` in one piece.
// False when the file cannot be opened, a byte cannot be written or the file
// cannot be closed (its last bytes flushed): every failure takes this one
// path, and the caller says so once.
bool WriteDataFile(const std::string& path, std::string_view text, DataFileMode mode);
