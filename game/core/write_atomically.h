#pragma once
// Writes a whole file beside its target and renames it over the target, so a
// reader (or a crash) never sees half a file. On failure it writes one line
// naming the file to `err`, leaves the target as it was and returns false.
#include <filesystem>
#include <ostream>
#include <string>

namespace game {

bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::ostream& err);

}  // namespace game
