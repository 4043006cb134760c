#include "base/WriteAside.h"

#include "base/RegularFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kMaxLinkHops = 40;     // the system's own limit when it resolves a path
constexpr int kNameAttempts = 100;   // fresh temporary names tried before giving up
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the name the file lives under, so the
// file is replaced there and the links stay. A missing name is the end of the
// chain (a new file, or the one a dangling link names).
int FollowLinks(std::string& path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::vector<char> target(PATH_MAX);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (n == 0) return ENOENT;
    if (static_cast<std::size_t>(n) == target.size()) return ENAMETOOLONG;
    const std::string named(target.data(), static_cast<std::size_t>(n));
    path = named.front() == '/' ? named : FolderOf(path) + "/" + named;
  }
  return ELOOP;
}

// A short name of fixed length, so a target of the longest legal name still
// has a temporary beside it; a leading point keeps it out of folder views.
std::string TemporaryName() {
  thread_local std::mt19937 random{std::random_device{}()};
  char name[24];
  std::snprintf(name, sizeof name, ".layrix-%08x", static_cast<unsigned>(random()));
  return name;
}

// One rewrite, step by step. Each step returns false after recording why;
// whatever stopped it, the destructor removes the temporary file.
class Rewrite {
 public:
  explicit Rewrite(std::string path) : target_(std::move(path)) {}
  ~Rewrite() { Discard(); }
  Rewrite(const Rewrite&) = delete;
  Rewrite& operator=(const Rewrite&) = delete;

  // Checks and makes the temporary file; then, given a writer, fills it and
  // puts it in the target's place.
  bool Run(const std::function<bool(AsideFile&)>* write) {
    return Check() && CreateTemporary() &&
           (!write || (Fill(*write) && Complete() && Replace() && SyncFolder()));
  }
  const WriteAsideResult& Result() const { return result_; }

 private:
  bool Check();
  bool CreateTemporary();
  bool Fill(const std::function<bool(AsideFile&)>& write);
  bool Complete();
  bool Replace();
  bool SyncFolder();
  bool Fail(WriteAsideFailure failure, std::string reason) {
    result_.failure = failure;
    result_.reason = std::move(reason);
    return false;
  }
  bool FailWith(WriteAsideFailure failure, int error) { return Fail(failure, SystemReason(error)); }
  void Discard();

  std::string target_;
  std::string folder_;
  std::string temporary_;  // empty once renamed (or never made)
  int fd_ = -1;
  bool exists_ = false;
  struct stat old_ {};
  WriteAsideResult result_;
};

bool Rewrite::Check() {
  if (target_.empty()) return Fail(WriteAsideFailure::CannotReplace, "no file name was given");
  if (const int error = FollowLinks(target_)) return FailWith(WriteAsideFailure::CannotReplace, error);
  folder_ = FolderOf(target_);
  if (::stat(target_.c_str(), &old_) != 0) {
    // A new file; any other failure (a file where a folder should be) is final.
    return errno == ENOENT || FailWith(WriteAsideFailure::CannotReplace, errno);
  }
  exists_ = true;
  if (const char* why = NotPlainFileReason(old_.st_mode)) return Fail(WriteAsideFailure::CannotReplace, why);
  // The superuser passes the access check for any file; a file that nobody
  // may write is still the user's own "do not change", so the bits decide too.
  if ((old_.st_mode & kWriteBits) == 0)
    return Fail(WriteAsideFailure::CannotReplace, "the file is write-protected");
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES) return Fail(WriteAsideFailure::CannotReplace, "the file is write-protected");
    return FailWith(WriteAsideFailure::CannotReplace, errno);
  }
  return true;
}

bool Rewrite::CreateTemporary() {
  // A new file gets the usual mode (the umask applies); a replacement starts
  // no more open than the old file and gets its exact mode once written.
  const mode_t mode = exists_ ? (old_.st_mode & 0666) : 0666;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = folder_ + "/" + TemporaryName();
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return FailWith(WriteAsideFailure::CannotReplace, errno);
  }
  return FailWith(WriteAsideFailure::CannotReplace, EEXIST);
}

bool Rewrite::Fill(const std::function<bool(AsideFile&)>& write) {
  AsideFile file(fd_);
  if (write(file)) return true;
  if (file.Error()) return FailWith(WriteAsideFailure::CannotWrite, file.Error());
  return Fail(WriteAsideFailure::CannotWrite, "the contents could not be made");
}

bool Rewrite::Complete() {
  if (exists_) {
    // Only the superuser may give a file to someone else, and a user may keep
    // the group only if they belong to it: where the system refuses, the new
    // file is the user's own, which is what writing it anew would give.
    if ((old_.st_uid != ::geteuid() || old_.st_gid != ::getegid()) &&
        ::fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
      // Kept as the system allows; the mode below still holds.
    }
    if (::fchmod(fd_, old_.st_mode & 07777) != 0) return FailWith(WriteAsideFailure::CannotWrite, errno);
  }
  if (::fsync(fd_) != 0) return FailWith(WriteAsideFailure::CannotWrite, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return FailWith(WriteAsideFailure::CannotWrite, errno);
  return true;
}

bool Rewrite::Replace() {
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    return FailWith(WriteAsideFailure::CannotWrite, errno);
  temporary_.clear();
  result_.replaced = true;
  return true;
}

// The rename is an entry of the folder: until the folder is synced a crash
// can bring the old file back, or leave neither.
bool Rewrite::SyncFolder() {
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = dir < 0 ? errno : 0;
  // EINVAL: the file system has no folder sync, so there is nothing to wait for.
  if (dir >= 0 && ::fsync(dir) != 0 && errno != EINVAL) error = errno;
  if (dir >= 0 && ::close(dir) != 0 && !error) error = errno;
  if (error)
    return Fail(WriteAsideFailure::CannotWrite,
                "the new file may not be on disk yet (" + SystemReason(error) + ")");
  return true;
}

void Rewrite::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace

bool AsideFile::Write(const void* data, std::size_t size) {
  if (error_) return false;
  error_ = WriteAll(fd_, std::string_view(static_cast<const char*>(data), size));
  return error_ == 0;
}

WriteAsideResult WriteAside(const std::string& path, const std::function<bool(AsideFile&)>& write) {
  Rewrite rewrite(path);
  rewrite.Run(&write);
  return rewrite.Result();
}

WriteAsideResult WriteAside(const std::string& path, std::string_view bytes) {
  return WriteAside(path, [bytes](AsideFile& file) { return file.Write(bytes); });
}

WriteAsideResult WriteAside(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteAside(path, [bytes](AsideFile& file) { return file.Write(bytes.data(), bytes.size()); });
}

WriteAsideResult CheckWriteAside(const std::string& path) {
  Rewrite rewrite(path);
  rewrite.Run(nullptr);
  return rewrite.Result();
}

std::string FileNotWrittenMessage(const std::string& path, const WriteAsideResult& result) {
  if (path.empty() || result.reason.empty()) return "File is in use by another program.";
  return "The file " + path + " cannot be written: " + result.reason + ".";
}
