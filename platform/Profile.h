#pragma once
// Per-user settings (the registry key "Druvo\Layrix" of the original program,
// QSettings here) and the recent-file list kept in them.

#include <string>
#include <vector>

namespace platform {

class IProfile {
 public:
  virtual ~IProfile() = default;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) = 0;
  virtual int GetInt(const std::string& section, const std::string& key, int fallback) = 0;
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
};

// Fallback when nothing is installed: an in-memory profile.
IProfile& DefaultService(IProfile*);

// Most recently used files, newest first, at most `capacity` entries, stored in
// the profile under "Recent File List" as "File1" ... "FileN".
class RecentFileList {
 public:
  explicit RecentFileList(int capacity = 6) : capacity_(capacity) {}
  void Load(IProfile& profile);
  void Save(IProfile& profile) const;
  // Moves `path` to the front (adding it if new) and drops what passes capacity.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& Files() const { return files_; }
  int Capacity() const { return capacity_; }

 private:
  int capacity_;
  std::vector<std::string> files_;
};

}  // namespace platform
