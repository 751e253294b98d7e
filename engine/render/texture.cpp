/*
 * Keeps an RGBA image in memory as one byte list, four bytes per texel, row after row. Each
 * texture takes a process-wide id when made, and accepted edits raise its revision, which together
 * let a GPU copy be matched and refreshed.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::uint64_t NextTextureId() {
  // Atomic, so textures made on different threads still get different ids; counting starts at 1,
  // so 0 is never handed out.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint8_t ToByte(float channel) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128, where plain truncation would give
  // 127.
  return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, const glm::vec4& fill)
    : _width(std::max(1, width)), _height(std::max(1, height)), _id(NextTextureId()) {
  const std::uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
  for (std::size_t i = 0; i < _pixels.size(); ++i) _pixels[i] = texel[i % 4];
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& rgba) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  for (int c = 0; c < 4; ++c) p[c] = ToByte(rgba[c]);
  ++_revision;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  // A refused list leaves both the pixels and the revision as they were.
  if (rgba.size() != _pixels.size()) return false;
  _pixels = std::move(rgba);
  ++_revision;
  return true;
}

}  // namespace engine
