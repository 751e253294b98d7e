#pragma once
// A fresh folder under the system's temporary folder for one test (its name
// starts with `stem`), removed with everything in it when the test is done,
// whether its assertions passed or not.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace test_support {

struct ScratchDir {
  std::filesystem::path path;
  explicit ScratchDir(const std::string& stem) {
    std::string name = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    path = mkdtemp(name.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

}  // namespace test_support
