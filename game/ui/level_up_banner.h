#pragma once
// LevelUpBanner: the moment the car crosses into a new level: "LEVEL N!"
// pops in over the road with a punch and a fanfare, stays `holdDuration`
// seconds and fades over `fadeDuration`. Only a rise counts: the level is
// announced again at every restart, and the debug panel may set any level,
// and neither is a level reached.
//
// It sits on a Text and listens to GameController's level from its first
// frame; the word is empty until a level is reached. An Image on the same
// object, listed before the Text, is the banner's backdrop (see PopBackdrop).
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/text.h"
#include "game/ui/pop_word.h"

namespace game {

class LevelUpBanner final : public engine::Component {
 public:
  // --- Art (content fields)
  engine::AudioClip sound;    // played through the SoundController
  float holdDuration = 1.2f;  // seconds at full strength
  float fadeDuration = 0.4f;  // seconds of the fade out
  float punch = 0.4f;         // extra scale of the pop-in

  // --- Reading
  static std::string BannerText(int levelIndex) { return "LEVEL " + std::to_string(levelIndex + 1) + "!"; }
  int shownLevel() const { return _level; }  // the highest level index seen; -1 before the first frame

  // --- Lifecycle
  void Start() override;  // empties the word, takes the level the session starts on
  void Reflect(engine::Reflector& r) override;

 private:
  void OnLevelChanged(int level);

  engine::Ref<engine::Text> _text;
  PopBackdrop _backdrop;
  int _level = -1;
};

}  // namespace game
