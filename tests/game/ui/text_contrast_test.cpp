// A readability audit of the shipped scenes: every canvas text, in every colour
// it can take, stands out at least 4.5:1 against what is drawn behind it (the
// relative-luminance contrast of the web's accessibility guidelines).
//
// What is behind a text is worked out from the content as the canvas would draw
// it: the images earlier in draw order on the same screen (a child of a canvas)
// whose shape (and straight fill) covers the text's centre, blended in order
// over the 3D scene. A mask's image lies behind everything under it, wherever
// code moves or sizes it, since only what falls inside it is seen.
// Where they leave the scene showing through, both its brightest and its
// darkest part count. Inactive objects count too: they are the states a screen
// shows later. A text's colours are its own and the "...Color" fields of the
// other components on its object (the rating word's right, wrong and neutral).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/data/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_types.h"

namespace {

using engine::GameObject;
using engine::UiRect;

constexpr float kLeastContrast = 4.5f;

// The lightest and darkest the race shows behind its interface, read off its frames: the sky and the
// asphalt.
const glm::vec3 kSceneLight{0.78f, 0.88f, 0.97f};
const glm::vec3 kSceneDark{0.24f, 0.25f, 0.29f};

float Luminance(glm::vec3 srgb) {
  const auto linear = [](float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
}

float Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 Over(glm::vec4 top, glm::vec3 below) {
  return glm::mix(below, glm::vec3(top), std::clamp(top.a, 0.0f, 1.0f));
}

// An object's rectangle in canvas units about the canvas's centre, from its RectTransform's
// settings alone (inactive objects have never been laid out).
UiRect PlaceIn(const GameObject& go, const UiRect& parent) {
  const auto* rect = go.GetComponent<engine::RectTransform>();
  if (!rect) return parent;
  const glm::vec2 size = parent.size() * (rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
  const glm::vec2 pivotAt =
      engine::RectTransform::AnchorReference(parent, rect->anchorMin, rect->anchorMax, rect->pivot) +
      rect->anchoredPosition();
  return {pivotAt - rect->pivot * size, pivotAt + (1.0f - rect->pivot) * size};
}

// The part of `box` a straight fill leaves drawn; radial fills (dials, rings) count as not covering.
std::optional<UiRect> FilledPart(const engine::Image& image, UiRect box) {
  using engine::FillMethod;
  using engine::FillOrigin;
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  switch (image.fillMethod) {
    case FillMethod::None:
      return box;
    case FillMethod::Horizontal:
      if (image.fillOrigin == FillOrigin::Right)
        box.min.x = box.max.x - amount * box.size().x;
      else
        box.max.x = box.min.x + amount * box.size().x;
      return box;
    case FillMethod::Vertical:
      if (image.fillOrigin == FillOrigin::Top)
        box.min.y = box.max.y - amount * box.size().y;
      else
        box.max.y = box.min.y + amount * box.size().y;
      return box;
    default:
      return amount >= 1.0f ? std::optional<UiRect>(box) : std::nullopt;
  }
}

bool Covers(const engine::Image& image, const UiRect& box, glm::vec2 point) {
  if (image.texture || image.color.a <= 0.0f || image.shape == engine::ImageShape::Ring) return false;
  const std::optional<UiRect> filled = FilledPart(image, box);
  if (!filled || !filled->Contains(point)) return false;
  if (image.shape != engine::ImageShape::Circle) return true;
  const glm::vec2 d = (point - 0.5f * (box.min + box.max)) / (0.5f * box.size());
  return glm::dot(d, d) <= 1.0f;
}

std::vector<glm::vec4> TextColours(const engine::Text& text) {
  std::vector<glm::vec4> colours{text.color.vec()};
  for (engine::Component* c : text.gameObject().components()) {
    if (c == &text) continue;
    const engine::Json fields = engine::Content::WriteComponent(*c);
    for (const auto& [key, value] : fields.items()) {
      if (key.size() < 5 || key.compare(key.size() - 5, 5, "Color") != 0) continue;
      if (value.is_array() && value.size() == 4)
        colours.push_back(
            {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
    }
  }
  return colours;
}

struct Drawn {
  const engine::Image* image = nullptr;
  UiRect box;
  bool masksWhatIsUnder = false;  // a mask's image while its branch is walked
};

// Walks one screen in draw order, checking each text against the images drawn before it.
class ScreenAudit {
 public:
  explicit ScreenAudit(std::vector<std::string>& failures) : _failures(failures) {}

  void Visit(const GameObject& go, const UiRect& parent) {
    const UiRect box = PlaceIn(go, parent);
    const std::size_t at = _drawn.size();
    if (const auto* image = go.GetComponent<engine::Image>()) {
      const auto* mask = go.GetComponent<engine::Mask>();
      _drawn.push_back({image, box, mask && mask->showMaskGraphic});
    }
    if (const auto* text = go.GetComponent<engine::Text>()) Check(*text, box);
    for (const engine::Transform* child : go.transform().children()) Visit(child->gameObject(), box);
    if (at < _drawn.size()) _drawn[at].masksWhatIsUnder = false;
  }

 private:
  void Check(const engine::Text& text, const UiRect& box) {
    const glm::vec2 centre = 0.5f * (box.min + box.max);
    glm::vec3 light = kSceneLight, dark = kSceneDark;
    for (const Drawn& d : _drawn) {
      if (!d.masksWhatIsUnder && !Covers(*d.image, d.box, centre)) continue;
      light = Over(d.image->color.vec(), light);
      dark = Over(d.image->color.vec(), dark);
    }
    for (const glm::vec4& colour : TextColours(text)) {
      for (const glm::vec3 behind : {light, dark}) {
        const float contrast = Contrast(Over(colour, behind), behind);
        if (contrast >= kLeastContrast) continue;
        std::ostringstream line;
        line.precision(3);
        line << text.gameObject().Path() << " \"" << text.text() << "\": " << contrast << ":1 (text "
             << colour.r << ", " << colour.g << ", " << colour.b << " over " << behind.r << ", " << behind.g
             << ", " << behind.b << ")";
        _failures.push_back(line.str());
        break;
      }
    }
  }

  std::vector<std::string>& _failures;
  std::vector<Drawn> _drawn;
};

TEST(TextContrast, EveryTextOfTheShippedScenesStandsOutFromWhatIsBehindIt) {
  for (const char* scene : {"scenes/Race.scene.json", "scenes/ArcadeIdle.scene.json"}) {
    engine::World world;
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    world.SetService(std::make_unique<engine::Content>(world, engine::DefaultContentRoot()));
    engine::ContentOf(world).LoadScene(scene);
    std::vector<std::string> failures;
    int texts = 0;
    for (const engine::Canvas* canvas : world.FindAll<engine::Canvas>(true)) {
      for (const engine::Transform* screen : canvas->transform().children()) {
        ScreenAudit audit(failures);
        audit.Visit(screen->gameObject(), canvas->rect());
      }
      texts += static_cast<int>(canvas->gameObject().GetComponentsInChildren<engine::Text>(true).size());
    }
    EXPECT_GT(texts, 0) << scene << " has no texts to audit";
    for (const std::string& failure : failures) ADD_FAILURE() << scene << ": " << failure;
  }
}

}  // namespace
