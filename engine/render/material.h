#pragma once
// Material: the data a renderer needs to draw a mesh, with no GPU state of its own.
//
// Game code and content set named properties and shader keywords; the renderer
// reads them when it draws. The names it reads for the pipeline state:
//   "_SrcBlend", "_DstBlend"  integer blend factors (see BlendFactor); a material
//                             without them draws opaque (One, Zero)
//   "_ZWrite"                 integer, 1 writes depth, 0 does not; missing: 1
//   "_Color"                  the main colour (RGBA 0..1, drawn as given), also `color()`
//   "_Cutoff"                 float, alpha below which a cut-out material draws nothing; missing: 0.5
//   keywords "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"
//                             select cut-out, blended and premultiplied shading
//   renderQueue               draw order; -1 takes the shader's own queue
//   mainTexture               optional image, times the colour
// A property has one kind (integer, float or colour): reading it as another
// kind, or reading a missing one, gives the default the caller passes.
//
// Queues: up to kLastOpaqueQueue (2500) a material draws with the opaque
// pass, sorted for speed; above it with the transparent pass, back to front.
// The shader's own queue is kTransparentQueue when "_ALPHABLEND_ON" is set or
// the blend factors are not (One, Zero), kAlphaTestQueue for a cut-out, else
// kGeometryQueue. SetBlendMode writes every property of a mode at once.
// In content a material is {"color": ..., "blendMode": "Transparent", "renderQueue": 3100}.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

namespace engine {

class Reflector;
class Texture;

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

enum class BlendMode {
  Opaque,       // (One, Zero), writes depth
  Transparent,  // (SrcAlpha, OneMinusSrcAlpha), no depth write, "_ALPHABLEND_ON"
  Additive,     // (SrcAlpha, One), no depth write, "_ALPHABLEND_ON": glows, sparks
};

class Material {
 public:
  static constexpr int kShaderQueue = -1;  // renderQueue value: use the shader's own queue
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kAlphaTestQueue = 2450;
  static constexpr int kTransparentQueue = 3000;
  static constexpr int kLastOpaqueQueue = 2500;  // higher queues draw back to front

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

  // --- Blending
  void SetBlendMode(BlendMode mode);  // blend factors, "_ZWrite", keywords; renderQueue back to the shader's
  BlendMode blendMode() const;        // read back from the blend factors

  // --- Draw order
  int renderQueue = kShaderQueue;  // -1: the shader's own queue; higher draws later
  int shaderQueue() const;         // the queue the blending and keywords ask for
  int effectiveRenderQueue() const { return renderQueue != kShaderQueue ? renderQueue : shaderQueue(); }
  bool isTransparent() const { return effectiveRenderQueue() > kLastOpaqueQueue; }

  // --- Texture
  std::shared_ptr<Texture> mainTexture;  // nullptr: plain colour

  // --- Content: color, blendMode, renderQueue
  void Reflect(Reflector& r);

  // Changes with every property or keyword edit (not renderQueue or mainTexture), for the renderer's caches.
  std::uint32_t revision() const { return _revision; }

 private:
  using Value = std::variant<int, float, glm::vec4>;
  template <class V>
  V Get(std::string_view name, const V& defaultValue) const;
  void Set(std::string_view name, Value value);

  std::map<std::string, Value, std::less<>> _properties;
  std::set<std::string, std::less<>> _keywords;
  std::uint32_t _revision = 0;
};

}  // namespace engine
