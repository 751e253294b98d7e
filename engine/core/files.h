#pragma once
// Reading and writing whole files, safely for data from outside.
//
// ReadFile takes only regular files (not a device, a pipe or a folder) up to a
// size limit, so `/dev/zero` or a huge file is refused with a reason instead of
// exhausting memory. WriteFile checks every write and the close; over a
// regular file (or where none is) it writes beside it and renames, so a reader
// never sees half a file; a device or pipe (`/dev/stdout`, `/dev/full`) is
// written in place, never replaced.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxDataFileBytes = 8u << 20;  // content, imports: far above any real file

struct FileResult {
  bool ok = false;
  std::string error;  // why not, for a message naming the file: "not a regular file", "larger than 8 MB", ...
};

// --- Reading
FileResult ReadFile(const std::filesystem::path& path, std::string& text,
                    std::size_t maxBytes = kMaxDataFileBytes);

// --- Writing
FileResult WriteFile(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
