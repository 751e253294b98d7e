#include "game/ui/level_up_banner.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/presentation/sound_controller.h"

namespace game {

void LevelUpBanner::Reflect(engine::Reflector& r) {
  r.Field("sound", sound);
  r.Field("holdDuration", holdDuration);
  r.Field("fadeDuration", fadeDuration);
  r.Field("punch", punch);
}

void LevelUpBanner::Start() {
  _text = GetComponent<engine::Text>();
  if (!_text) {
    world().log.Error("UI", gameObject().Path() + ": a LevelUpBanner needs a Text on its object");
    return;
  }
  _text->SetText("");
  if (GameController* session = GameController::Instance(world())) {
    _level = session->Level();
    Listen(session->OnLevelChanged, [this](int level) { OnLevelChanged(level); });
  }
}

void LevelUpBanner::OnLevelChanged(int level) {
  const bool reached = level > _level;
  // A lower level (the debug panel's reset) is where the next rise is counted from.
  _level = level;
  if (!reached || !_text) return;
  if (SoundController* player = SoundController::Instance(world())) player->CreateSoundEffect(sound);

  engine::Text& text = *_text;
  engine::Transform& t = transform();
  engine::TweenSystem& tweens = engine::TweensOf(world());
  tweens.KillTweensOf(&text, false);
  tweens.KillTweensOf(&t, false);
  t.SetLocalScale(glm::vec3(1.0f));
  text.SetText(BannerText(level));
  text.SetAlpha(1.0f);
  engine::PunchScale(t, glm::vec3(punch), 0.4f, 6, 0.5f);
  engine::TweenValue<float>(
      world(), [&text] { return text.alpha(); }, [&text](float a) { text.SetAlpha(a); }, 0.0f, fadeDuration,
      &text, text.id())
      .SetDelay(holdDuration);
}

}  // namespace game
