#pragma once
// SceneLoader: replaces the running scene with one of `scenes` (the game's
// scene list, counted from 1): LoadScene(1) loads the first. Everything of the
// current scene goes at the end of the frame and the new scene is built at the
// start of the next. A number outside the list, or a scene that does not
// load, is logged and nothing changes.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class SceneLoader final : public engine::Component {
 public:
  std::vector<std::string> scenes;  // scene files relative to the content folder

  void LoadScene(int index);

  void Reflect(engine::Reflector& r) override;  // also method "LoadScene"
};

}  // namespace game
