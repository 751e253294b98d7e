#include "game/ui/pop_word.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace game {

void PopWord(engine::Text& text, engine::Transform& t, std::string_view word, const engine::Color& color,
             const PopStyle& style) {
  engine::World& world = text.world();
  engine::TweenSystem& tweens = engine::TweensOf(world);
  tweens.KillTweensOf(&text, false);
  tweens.KillTweensOf(&t, false);
  t.SetLocalScale(glm::vec3(1.0f));
  text.SetText(word);
  text.color = color;
  engine::PunchScale(t, glm::vec3(style.punch), style.punchSeconds, 6, 0.5f);
  engine::TweenValue<float>(
      world, [&text] { return text.alpha(); }, [&text](float a) { text.SetAlpha(a); }, 0.0f,
      style.fadeSeconds, &text, text.id())
      .SetDelay(style.holdSeconds);
}

}  // namespace game
