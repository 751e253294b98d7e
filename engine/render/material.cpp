/*
 * Keeps a material's settings as named values in a map and keywords in a set, and derives the rest
 * from them. The blend mode is not stored: SetBlendMode spreads it over factors, depth write and
 * keywords, blendMode reads it back, and shaderQueue builds on that answer. Property writes pass
 * through Set, which raises the revision, as do keyword edits that change the set.
 */
#include "engine/render/material.h"

#include "engine/data/reflector.h"

template <>
struct engine::EnumNames<engine::BlendMode> {
  static constexpr std::array names{std::pair{BlendMode::Opaque, "Opaque"},
                                    std::pair{BlendMode::Transparent, "Transparent"},
                                    std::pair{BlendMode::Additive, "Additive"}};
};

namespace engine {

// A value stored as another kind counts as missing, with no conversion: after SetInt("_Cutoff",
// 1), GetFloat("_Cutoff", 0.5f) still gives 0.5.
template <class V>
V Material::Get(std::string_view name, const V& defaultValue) const {
  auto it = _properties.find(name);
  if (it == _properties.end()) return defaultValue;
  const V* value = std::get_if<V>(&it->second);
  return value ? *value : defaultValue;
}

// The revision rises even when the value is the same as before. Writing an existing name may also
// change its kind.
void Material::Set(std::string_view name, Value value) {
  ++_revision;
  auto it = _properties.find(name);
  if (it == _properties.end())
    _properties.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
}

void Material::SetInt(std::string_view name, int value) {
  Set(name, value);
}

int Material::GetInt(std::string_view name, int defaultValue) const {
  return Get(name, defaultValue);
}

void Material::SetFloat(std::string_view name, float value) {
  Set(name, value);
}

float Material::GetFloat(std::string_view name, float defaultValue) const {
  return Get(name, defaultValue);
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
  Set(name, value);
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& defaultValue) const {
  return Get(name, defaultValue);
}

bool Material::HasProperty(std::string_view name) const {
  return _properties.find(name) != _properties.end();
}

void Material::EnableKeyword(std::string_view keyword) {
  if (_keywords.emplace(keyword).second) ++_revision;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = _keywords.find(keyword); it != _keywords.end()) {
    _keywords.erase(it);
    ++_revision;
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return _keywords.find(keyword) != _keywords.end();
}

// Additive, for example, writes source 5, destination 1 and "_ZWrite" 0. Cut-out and premultiplied
// keywords are cleared and renderQueue is reset, so a caller who wants those sets them after this
// call.
void Material::SetBlendMode(BlendMode mode) {
  const bool blended = mode != BlendMode::Opaque;
  SetInt("_SrcBlend", static_cast<int>(blended ? BlendFactor::SrcAlpha : BlendFactor::One));
  SetInt("_DstBlend", static_cast<int>(mode == BlendMode::Opaque        ? BlendFactor::Zero
                                       : mode == BlendMode::Transparent ? BlendFactor::OneMinusSrcAlpha
                                                                        : BlendFactor::One));
  SetInt("_ZWrite", blended ? 0 : 1);
  DisableKeyword("_ALPHATEST_ON");
  DisableKeyword("_ALPHAPREMULTIPLY_ON");
  if (blended)
    EnableKeyword("_ALPHABLEND_ON");
  else
    DisableKeyword("_ALPHABLEND_ON");
  renderQueue = kShaderQueue;
}

BlendMode Material::blendMode() const {
  const int src = GetInt("_SrcBlend", static_cast<int>(BlendFactor::One));
  const int dst = GetInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
  // The destination decides first, so (One, One) reads as Additive too. Other pairs that differ
  // from (One, Zero) read as Transparent, even those SetBlendMode does not write.
  if (dst == static_cast<int>(BlendFactor::One)) return BlendMode::Additive;
  if (src != static_cast<int>(BlendFactor::One) || dst != static_cast<int>(BlendFactor::Zero) ||
      IsKeywordEnabled("_ALPHABLEND_ON"))
    return BlendMode::Transparent;
  return BlendMode::Opaque;
}

int Material::shaderQueue() const {
  // Blending outranks cut-out: the alpha test keyword moves the queue only while the mode reads as
  // Opaque.
  if (blendMode() != BlendMode::Opaque) return kTransparentQueue;
  return IsKeywordEnabled("_ALPHATEST_ON") ? kAlphaTestQueue : kGeometryQueue;
}

void Material::Reflect(Reflector& r) {
  const glm::vec4 c = color();
  Color colour{c.r, c.g, c.b, c.a};
  BlendMode mode = blendMode();
  r.Field("color", colour);
  r.Field("blendMode", mode);
  if (r.mode() == Reflector::Mode::Read) {
    // Only what the file changed: an untouched material keeps its properties exactly.
    if (colour.vec() != c) SetColor(colour.vec());
    // Factors set by hand, such as (DstColor, Zero), read as Transparent; a file that says
    // Transparent therefore leaves them alone instead of replacing them with the standard pair.
    if (mode != blendMode()) SetBlendMode(mode);
  }
  r.Field("renderQueue", renderQueue);  // after the blend mode, which resets it
}

}  // namespace engine
