/*
 * Writes the text to a .tmp file next to the target and renames it only once the stream reports no
 * error.
 */
#include "game/core/write_atomically.h"

#include <fstream>
#include <system_error>

namespace game {

bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing pushes buffered text out, so a full disk shows in the check below, before the
    // target is touched.
    file.flush();
    if (!file) {
      err << "cannot write " << temp.string() << "\n";
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    err << "cannot replace " << path.string() << ": " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace game
