#include "base/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/RegularFile.h"
#include "base/TextEncoding.h"

namespace {

WriteAsideResult Failed(WriteAsideFailure failure, std::string reason) {
  WriteAsideResult result;
  result.failure = failure;
  result.reason = std::move(reason);
  return result;
}

// Takes back what the system took of a row that failed. Should that fail too,
// the row's failure is still what the caller reports.
void CutBack(int fd, off_t length) {
  while (::ftruncate(fd, length) != 0 && errno == EINTR) {
  }
}

// Appends the rows of `bytes` one by one; the first that fails is cut back
// off, so the file never ends in part of a row.
WriteAsideResult AppendRows(const std::string& path, std::string_view bytes) {
  std::string reason;
  const int fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, reason);
  if (fd < 0) return Failed(WriteAsideFailure::CannotReplace, reason);
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  off_t length = st.st_size;
  while (!error && !bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view row = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    error = WriteAll(fd, row);
    if (error) {
      CutBack(fd, length);
    } else {
      length += static_cast<off_t>(row.size());
      bytes.remove_prefix(row.size());
    }
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (error) return Failed(WriteAsideFailure::CannotWrite, SystemReason(error));
  return {};
}

}  // namespace

WriteAsideResult WriteDataFile(const std::string& path, std::string_view text, DataFileMode mode) {
  const std::string bytes = ToWindowsTextFile(text);
  if (mode == DataFileMode::StartAnew) return WriteAside(path, bytes);
  return AppendRows(path, bytes);
}
