#pragma once
// Texture: an RGBA image made in code, with no GPU state of its own.
//
// A material shows it through `mainTexture` (times the material and vertex
// colours). The renderer uploads it the first time it draws with it and again
// after it changed. Pixels are 8-bit RGBA, rows from the bottom up, so (0, 0)
// is the bottom-left texel and uv (0, 0) samples it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFilter { Point, Bilinear };  // Bilinear also blends between mip levels
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));  // sizes below 1 become 1
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // --- Pixels
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }  // width * height * 4 bytes
  glm::vec4 GetPixel(int x, int y) const;                              // clamped to the image
  void SetPixel(int x, int y, const glm::vec4& rgba);                  // outside the image: ignored
  // Replaces every pixel; a list of the wrong length is ignored (returns false).
  bool SetPixels(std::vector<std::uint8_t> rgba);

  // --- Sampling
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  // --- Identity for the renderer's GPU copy
  std::uint64_t id() const { return _id; }              // unique in the process, never reused
  std::uint32_t revision() const { return _revision; }  // changes with every pixel edit

 private:
  int _width = 1;
  int _height = 1;
  std::vector<std::uint8_t> _pixels;
  std::uint64_t _id = 0;
  std::uint32_t _revision = 0;
};

}  // namespace engine
