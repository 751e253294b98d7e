/*
 * Pops a word in at full size with a punch, holds it and fades it out, together with an optional
 * backdrop image. PopBackdrop::Take has to run once beforehand, to note the image's own alpha and
 * hide it until the first pop.
 */
#include "game/ui/pop_word.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace game {

void PopBackdrop::Take(engine::GameObject& object) {
  image = object.GetComponent<engine::Image>();
  if (!image) return;
  // Must be read before the image is hidden; taking the same image again would record 0 and keep
  // the backdrop invisible.
  alpha = image->color.a;
  image->SetAlpha(0.0f);
}

void PopWord(engine::Text& text, engine::Transform& t, std::string_view word, const engine::Color& color,
             const PopStyle& style, const PopBackdrop* backdrop) {
  engine::World& world = text.world();
  engine::TweenSystem& tweens = engine::TweensOf(world);
  // The fade belongs to the text and the punch to the transform, so both are cleared; a leftover
  // fade would dim the new word.
  tweens.KillTweensOf(&text, false);
  tweens.KillTweensOf(&t, false);
  t.SetLocalScale(glm::vec3(1.0f));
  text.SetText(word);
  text.color = color;
  engine::PunchScale(t, glm::vec3(style.punch), style.punchSeconds, 6, 0.5f);
  engine::Image* image = backdrop ? backdrop->image.get() : nullptr;
  const float imageAlpha = backdrop ? backdrop->alpha : 1.0f;
  const auto setAlpha = [&text, image, imageAlpha](float a) {
    text.SetAlpha(a);
    // The backdrop keeps its own strength: an image of alpha 0.6 stands at 0.3 when the text is at
    // 0.5.
    if (image) image->SetAlpha(a * imageAlpha);
  };
  setAlpha(text.alpha());
  engine::TweenValue<float>(
      world, [&text] { return text.alpha(); }, setAlpha, 0.0f, style.fadeSeconds, &text, text.id())
      .SetDelay(style.holdSeconds);
}

}  // namespace game
