#pragma once
// Material: the data a renderer needs to draw a mesh, with no GPU state of its own.
//
// Game code and content set named properties and shader keywords; the renderer
// reads them when it draws. The names it reads for the pipeline state:
//   "_SrcBlend", "_DstBlend"  integer blend factors (see BlendFactor); a material
//                             without them draws opaque (One, Zero)
//   "_ZWrite"                 integer, 1 writes depth, 0 does not; missing: 1
//   "_Color"                  the main colour (linear RGBA), also `color()`
//   keywords "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"
//                             select cut-out, blended and premultiplied shading
//   renderQueue               draw order; -1 takes the shader's own queue
// A property has one kind (integer, float or colour): reading it as another
// kind, or reading a missing one, gives the default the caller passes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

namespace engine {

// Values of "_SrcBlend" and "_DstBlend".
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

class Material {
 public:
  static constexpr int kShaderQueue = -1;  // renderQueue value: use the shader's own queue

  // --- Named properties
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name, int defaultValue = 0) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view name, const glm::vec4& defaultValue = glm::vec4(1.0f)) const;
  bool HasProperty(std::string_view name) const;  // of any kind

  // --- The main colour ("_Color", white when unset)
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(const glm::vec4& value) { SetColor("_Color", value); }

  // --- Shader keywords
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);  // no effect when not enabled
  bool IsKeywordEnabled(std::string_view keyword) const;

  // --- Draw order
  int renderQueue = kShaderQueue;  // -1: the shader's own queue; higher draws later

 private:
  using Value = std::variant<int, float, glm::vec4>;
  template <class V>
  V Get(std::string_view name, const V& defaultValue) const;
  void Set(std::string_view name, Value value);

  std::map<std::string, Value, std::less<>> _properties;
  std::set<std::string, std::less<>> _keywords;
};

}  // namespace engine
