#pragma once
// Files the user names, opened only when they are plain files and never by
// waiting. Opening a FIFO for writing waits for a reader, reading one waits
// for a writer, and a device such as /dev/zero never ends: a report to append
// to or a bitmap to print could then hang the program. The kind of file is
// checked before it is opened and again on the open file, and the open does
// not block.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The system's words for an error number, in English whatever the user's
// locale: the program's messages are English, and a reason is part of one.
std::string SystemReason(int error);

// Why a file of this mode (from stat) is not taken as a plain file, in plain
// words for a message ("it is a folder"); nullptr for a plain file.
const char* NotPlainFileReason(mode_t mode);

// Opens `path` with the open(2) `flags` (O_RDONLY, or O_WRONLY with O_APPEND
// and O_CREAT) when it names a plain file, or, with O_CREAT, nothing yet.
// The descriptor, or -1 with `reason` set in plain words.
int OpenRegularFile(const std::string& path, int flags, std::string& reason);

// The bytes of the plain file at `path`, when it holds at most `maxBytes`;
// nothing with `reason` set otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& reason);

// Writes every byte to `fd`, going on after a partial write or an
// interruption. 0, or the system's error number of the failed write.
int WriteAll(int fd, std::string_view bytes);
