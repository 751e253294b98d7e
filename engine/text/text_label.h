#pragma once
// TextLabel: what every component that shows one text offers, so game code can
// write a number or a word into a label without knowing which kind it is: the
// canvas Text, and labels drawn in the 3D world.
#include <string>
#include <string_view>

namespace engine {

class TextLabel {
 public:
  virtual ~TextLabel() = default;
  virtual const std::string& text() const = 0;
  virtual void SetText(
      std::string_view text) = 0;         // labels rewritten every frame with short texts allocate nothing
  virtual bool IsWorldSpace() const = 0;  // drawn in the 3D world rather than on a canvas
};

}  // namespace engine
