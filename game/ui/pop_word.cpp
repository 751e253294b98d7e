#include "game/ui/pop_word.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace game {

void PopWord(engine::Text& text, engine::Transform& t, std::string_view word, const engine::Color& color,
             const PopStyle& style, engine::Image* backdrop, float backdropAlpha) {
  engine::World& world = text.world();
  engine::TweenSystem& tweens = engine::TweensOf(world);
  tweens.KillTweensOf(&text, false);
  tweens.KillTweensOf(&t, false);
  t.SetLocalScale(glm::vec3(1.0f));
  text.SetText(word);
  text.color = color;
  engine::PunchScale(t, glm::vec3(style.punch), style.punchSeconds, 6, 0.5f);
  const auto setAlpha = [&text, backdrop, backdropAlpha](float a) {
    text.SetAlpha(a);
    if (backdrop) backdrop->SetAlpha(a * backdropAlpha);
  };
  setAlpha(text.alpha());
  engine::TweenValue<float>(
      world, [&text] { return text.alpha(); }, setAlpha, 0.0f, style.fadeSeconds, &text, text.id())
      .SetDelay(style.holdSeconds);
}

}  // namespace game
