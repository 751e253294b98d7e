#pragma once
// The toolkit's command-line tools; the main program hands over the words
// after the tool's name.
//   dragrace actions list     every global action a trigger or listener can
//                             name, with its description and its argument
//   dragrace layout SCENE     runs the authoring layouts of a scene (its
//                             ObjectSpawnerEditorTool patterns, HollowBox and
//                             PoolController pieces) and writes the result into
//                             the scene file; SCENE is a path, or relative to
//                             the content folder
// Exit codes: 0 done, 1 a scene that does not load or a failed write, 2 bad usage.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game {

int RunActionsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunLayoutTool(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                  std::ostream& out, std::ostream& err);

}  // namespace game
