#pragma once
// Rewriting a whole file so that a failure never costs the user the file they
// had. The new contents go to a temporary file in the target's folder, which
// is synced to disk and then renamed over the target, and the folder is synced
// after the rename: the name holds either the old file or the complete new
// one, never a mix, and a failure leaves no temporary file behind.
//
// The target keeps what the user set on it: a write-protected file is refused
// rather than replaced, the mode (and, where the system allows, the owner) is
// carried over, and a symbolic link stays a link while the file it names gets
// the new contents. The temporary name is short and fixed in length, so every
// file name the system allows can be rewritten.
//
// Every writer that replaces a file uses this: the project save, the workbook,
// the exports and the bitmaps. Files opened for appending do not.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

enum class WriteAsideFailure {
  None,
  // The target may not be replaced: it is write-protected, a folder or not a
  // plain file, its folder is missing, or no file can be created there.
  CannotReplace,
  // Writing, syncing or closing the new file, or the rename, failed; or the
  // folder could not be synced after the rename (then `replaced` is set).
  CannotWrite,
};

struct WriteAsideResult {
  WriteAsideFailure failure = WriteAsideFailure::None;
  std::string reason;     // plain words for a message ("the file is write-protected")
  bool replaced = false;  // the target holds the new contents
  explicit operator bool() const { return failure == WriteAsideFailure::None; }
};

// The new file as a writer callback sees it.
class AsideFile {
 public:
  explicit AsideFile(int fd) : fd_(fd) {}
  // Writes every byte, going on after a partial write; false on the first
  // failure, after which nothing more is written.
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // The system's error number of the failed write, 0 when none failed.
  int Error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Writes the file at `path` through `write`, which returns false when it could
// not produce its contents (the target then stays as it was).
WriteAsideResult WriteAside(const std::string& path, const std::function<bool(AsideFile&)>& write);
WriteAsideResult WriteAside(const std::string& path, std::string_view bytes);
WriteAsideResult WriteAside(const std::string& path, std::span<const std::uint8_t> bytes);

// The checks WriteAside makes before it writes (the target may be replaced
// and a file can be created in its folder), for callers that refuse early.
// Leaves nothing behind.
WriteAsideResult CheckWriteAside(const std::string& path);

// What the user is told when a file they chose cannot be written: "The file
// <path> cannot be written: <reason>." with the reason the system gave,
// "File is in use by another program." where none is known (no file chosen).
// The dialogs' own text blames every failure on another program, also a
// read-only folder or a full disk; the reason is our departure from it.
std::string FileNotWrittenMessage(const std::string& path, const WriteAsideResult& result);
