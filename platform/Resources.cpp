/*
 * Searches the embedded table in order for an exact path, stopping at the entry whose path is
 * null.
 */
#include "platform/Resources.h"

namespace platform {

std::optional<std::string_view> FindResource(std::string_view path) {
  for (const EmbeddedResource* r = EmbeddedResourceTable(); r->path; ++r)
    if (path == r->path) return std::string_view(r->data, r->size);
  return std::nullopt;
}

}  // namespace platform
