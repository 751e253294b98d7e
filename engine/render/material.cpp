#include "engine/render/material.h"

namespace engine {

template <class V>
V Material::Get(std::string_view name, const V& defaultValue) const {
  auto it = _properties.find(name);
  if (it == _properties.end()) return defaultValue;
  const V* value = std::get_if<V>(&it->second);
  return value ? *value : defaultValue;
}

void Material::Set(std::string_view name, Value value) {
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
  _keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = _keywords.find(keyword); it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return _keywords.find(keyword) != _keywords.end();
}

}  // namespace engine
