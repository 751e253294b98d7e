#pragma once
// The `dragrace prefs` command: reads and edits the save from a shell, for
// testers and support. The main program hands over the words after `prefs`;
// this parses them, opens `<data-dir>/prefs.sqlite3` and runs one command:
//   list                                one `key<TAB>kind<TAB>value` line per key, sorted
//   get KEY                             the value on its own line
//   set KEY int|float|string VALUE      VALUE must parse entirely as the kind
//   delete KEY                          remove one key
//   clear                               remove every key
// Exit codes: 0 done, 1 missing key or failed write, 2 bad usage or value.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class Log;

// --- Running
int RunPrefsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err, Log& log);

}  // namespace engine
