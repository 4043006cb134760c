#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <locale.h>

#include <cerrno>
#include <cstring>

std::string SystemReason(int error) {
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  if (!english) return std::strerror(error);
  return ::strerror_l(error, english);
}

const char* NotPlainFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (!S_ISREG(mode)) return "it is not a plain file";
  return nullptr;
}

int OpenRegularFile(const std::string& path, int flags, std::string& reason) {
  if (path.empty()) {
    reason = "no file name was given";
    return -1;
  }
  // Looked at first, so that no device is opened at all (opening some has
  // effects of its own); a missing file is made by the open when asked.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (const char* why = NotPlainFileReason(st.st_mode)) {
      reason = why;
      return -1;
    }
  } else if (errno != ENOENT || !(flags & O_CREAT)) {
    reason = SystemReason(errno);
    return -1;
  }
  // Without blocking: a FIFO put in the file's place since the look fails
  // here (no reader) or below (it is not a plain file) instead of waiting.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = SystemReason(errno);
    return -1;
  }
  if (::fstat(fd, &st) == 0) {
    const char* kind = NotPlainFileReason(st.st_mode);
    if (!kind) return fd;
    reason = kind;
  } else {
    reason = SystemReason(errno);
  }
  ::close(fd);
  return -1;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& reason) {
  const int fd = OpenRegularFile(path, O_RDONLY, reason);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= maxBytes)
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  // To the end, which may lie beyond the size seen when the file grows.
  bool whole = false;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = SystemReason(errno);
      break;
    }
    if (n == 0) {
      whole = true;
      break;
    }
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      reason = "the file is too large";
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return bytes;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}
