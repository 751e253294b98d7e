#pragma once
// The `dragrace params` command: the designer's way to take the race's
// tunables (RemoteParameters) out of the Race scene as JSON and to put an
// edited set back. The main program hands over the words after `params`:
//   export [FILE]   a JSON object with exactly the nine parameter keys: the
//                   scene's values, the code defaults for keys it leaves out;
//                   written to FILE, or to standard output without one or for "-"
//   import FILE     overwrites in the scene file the parameters FILE names and
//                   leaves every other byte of the scene as it was
// An import is all or nothing: a key that names no parameter, or a value of
// the wrong type, is refused with a line naming it, and the scene file is not
// touched, as it is when the scene or FILE repeats a key. Regular files are
// replaced atomically (written aside, then renamed); a device is written in
// place. Every write is checked.
// Exit codes: 0 done, 1 unreadable scene or failed write, 2 bad usage or input.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game {

// The scene whose RemoteParameters the tool reads and edits, relative to the content folder.
inline constexpr const char* kParamsSceneFile = "scenes/Race.scene.json";

// --- Files the tools write (engine::WriteFile: a regular file is replaced
// whole, a device written in place); false, with a line on `err`, when it fails.
bool WriteToolFile(const std::filesystem::path& path, const std::string& text, std::ostream& err);

// --- Running
int RunParamsTool(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                  std::ostream& out, std::ostream& err);

}  // namespace game
