#include "game/ui/count_down_ui.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void CountDownUI::Reflect(engine::Reflector& r) {
  r.Field("duration", duration);
  r.Field("onCountDownFinished", onCountDownFinished);
}

void CountDownUI::Start() {
  _textController = &gameObject().AddComponent<TextController>();
  counter = static_cast<float>(duration);
}

void CountDownUI::Update() {
  if (counter <= 0.0f) return;
  counter -= world().time.deltaTime();
  // At or below 0: a frame that lands exactly on 0 must still finish the count.
  if (counter <= 0.0f) {
    counter = 0.0f;
    onCountDownFinished.Invoke();
  }
  if (_textController) _textController->UpdateText(std::to_string(static_cast<int>(std::ceil(counter))));
}

}  // namespace game
