/*
 * Reads and writes whole files, reporting failure through FileResult rather than exceptions for
 * file errors. Reading checks type and size before it opens or allocates anything. Writing sends
 * the text either straight to a device or to a temporary neighbour that is then renamed; both go
 * through the same write, flush and close.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Reason(int error) {
  return std::strerror(error);
}

// Writes and closes; the close is where a full disk often shows.
FileResult WriteAndClose(std::FILE* file, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // errno is saved after each step because the next call may overwrite it; the first step that
  // failed supplies the reason.
  const int writeError = errno;
  const bool flushed = std::fflush(file) == 0;
  const int flushError = errno;
  // Runs even after a failed write, so the handle is released on every path.
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && closed) return {true, {}};
  return {false, Reason(!written ? writeError : !flushed ? flushError : errno)};
}

}  // namespace

FileResult ReadFile(const fs::path& path, std::string& text, std::size_t maxBytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return {false, ec.message()};
  if (!fs::is_regular_file(status)) return {false, "not a regular file"};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {false, ec.message()};
  if (size > maxBytes) return {false, "larger than " + std::to_string(maxBytes >> 20) + " MB"};
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {false, Reason(errno)};
  // The size may change while reading; never take more than the limit.
  text.assign(static_cast<std::size_t>(size), '\0');
  std::size_t got = std::fread(text.data(), 1, text.size(), file.get());
  if (std::ferror(file.get())) return {false, Reason(errno)};
  text.resize(got);
  char more = 0;
  // One extra byte tells whether the file outgrew the measured size. A file that shrank is
  // accepted at its shorter length. On this failure text already holds the partial content, so
  // callers must check ok first.
  if (std::fread(&more, 1, 1, file.get()) == 1) return {false, "it grew while being read"};
  return {true, {}};
}

FileResult WriteFile(const fs::path& path, std::string_view text) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    if (fs::is_directory(status)) return {false, "is a folder"};
    std::FILE* device = std::fopen(path.c_str(), "wb");
    if (!device) return {false, Reason(errno)};
    return WriteAndClose(device, text);
  }
  // The temporary sits in the same folder, which keeps the rename within one file system.
  fs::path temp = path;
  temp += ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return {false, Reason(errno)};
  FileResult result = WriteAndClose(file, text);
  if (result.ok) {
    fs::rename(temp, path, ec);
    if (ec) result = {false, ec.message()};
  }
  // Clears the leftover temporary; an error from the removal is ignored, so result keeps the
  // original reason.
  if (!result.ok) fs::remove(temp, ec);
  return result;
}

}  // namespace engine
