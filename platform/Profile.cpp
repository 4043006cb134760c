/*
 * Keeps the list in memory between Load and Save; Add and Remove change only files_, so a change
 * reaches the profile at the next Save.
 */
#include "platform/Profile.h"

#include <algorithm>

namespace platform {

namespace {
const char kSection[] = "Recent File List";
std::string EntryKey(int index) { return "File" + std::to_string(index + 1); }
}  // namespace

void RecentFileList::Load(IProfile& profile) {
  files_.clear();
  for (int i = 0; i < capacity_; ++i) {
    std::string path = profile.GetString(kSection, EntryKey(i), "");
    // Empty slots are skipped, so gaps in the stored list close up.
    if (!path.empty()) files_.push_back(path);
  }
}

void RecentFileList::Save(IProfile& profile) const {
  // Writes all slots, blanking the unused ones, so that entries of a longer earlier list do not
  // return.
  for (int i = 0; i < capacity_; ++i)
    profile.WriteString(kSection, EntryKey(i), i < static_cast<int>(files_.size()) ? files_[i] : "");
}

void RecentFileList::Add(const std::string& path) {
  // Removing the path first keeps it from appearing twice.
  Remove(path);
  files_.insert(files_.begin(), path);
  if (static_cast<int>(files_.size()) > capacity_) files_.resize(capacity_);
}

void RecentFileList::Remove(const std::string& path) {
  files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
}

}  // namespace platform
