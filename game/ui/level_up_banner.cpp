/*
 * Announces a newly reached level with a sound and a popping word. Start records the current level
 * before subscribing, and each change is compared with the last one received, so only a rise gets
 * through to PopWord, which animates the text and its backdrop.
 */
#include "game/ui/level_up_banner.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/presentation/sound_controller.h"
#include "game/ui/pop_word.h"

namespace game {

void LevelUpBanner::Reflect(engine::Reflector& r) {
  r.Field("sound", sound);
  r.Field("holdDuration", holdDuration);
  r.Field("fadeDuration", fadeDuration);
  r.Field("punch", punch);
}

void LevelUpBanner::Start() {
  _text = GetComponent<engine::Text>();
  ENGINE_FAIL_IF(!_text, *this, "UI", "a LevelUpBanner needs a Text on its object");
  _text->SetText("");
  _backdrop.Take(gameObject());
  if (GameController* session = GameController::Instance(world())) {
    _level = session->Level();
    Listen(session->OnLevelChanged, [this](int level) { OnLevelChanged(level); });
  }
}

void LevelUpBanner::OnLevelChanged(int level) {
  // From level 2, a change to 3 pops "LEVEL 4!", a repeated 3 stays silent, and a drop to 0 is
  // silent but makes the following 1 pop "LEVEL 2!".
  const bool reached = level > _level;
  // A lower level (the debug panel's reset) is where the next rise is counted from.
  _level = level;
  if (!reached || !_text) return;
  if (SoundController* player = SoundController::Instance(world())) player->CreateSoundEffect(sound);

  engine::Color color = _text->color;
  // The previous pop faded the text to alpha 0, and PopWord takes its starting strength from this
  // colour, so it has to be made opaque again.
  color.a = 1.0f;
  PopWord(*_text, transform(), BannerText(level), color,
          {.punch = punch, .punchSeconds = 0.4f, .holdSeconds = holdDuration, .fadeSeconds = fadeDuration},
          &_backdrop);
}

}  // namespace game
