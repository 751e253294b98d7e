// The save file on any bytes: opening never crashes; a damaged file is moved
// aside; whatever opens can be read, written and reopened with the write kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::Scratch() / "save";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite3";
  fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

  engine::Log log;
  log.SetEcho(false);
  {
    auto prefs = engine::Prefs::OpenFile(file, log);
    fuzz::Require(prefs->KeptOnDisk(), "a damaged save is replaced by a fresh one on disk");
    for (const engine::Prefs::Entry& e : prefs->Entries()) {
      prefs->GetInt(e.key);
      prefs->GetFloat(e.key);
      prefs->GetString(e.key);
    }
    engine::Prefs::Batch batch(*prefs);
    prefs->SetInt("main_money", 77);
    prefs->SetString("last_save_version", "fuzz");
    fuzz::Require(batch.Commit(), "a write to an opened save is kept");
  }
  auto again = engine::Prefs::OpenFile(file, log);
  fuzz::Require(again->GetInt("main_money") == 77 && again->GetString("last_save_version") == "fuzz",
                "the write is there after reopening");
  return 0;
}
