/*
 * Reads the pixels the renderer last drew back from GL and turns them into top-down RGB, either
 * handed to the caller or encoded as a PNG and written to disk. The renderer service supplies the
 * target and its size, and nothing is read unless a device is attached. A picture of another size
 * is first blitted into a temporary framebuffer, which is read in place of the target. These reads
 * change the framebuffer bindings, so both public readers bind the renderer's target again before
 * they return.
 */
#include "engine/render/screenshot.h"

#include <cstdint>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The target scaled to `size` in a framebuffer of our own; 0 when GL cannot make one.
GLuint ScaledCopy(GLuint source, glm::ivec2 sourceSize, glm::ivec2 size, GLuint& colour) {
  // On success the caller owns both the framebuffer and `colour` and deletes them after reading;
  // on 0 both are already deleted.
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    return 0;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  // The whole source is stretched over the whole copy, so a size of another shape distorts the
  // picture instead of cropping it.
  glBlitFramebuffer(0, 0, sourceSize.x, sourceSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  return framebuffer;
}

// The framebuffer's picture as 8-bit RGB, rows from the top. The window's picture is still in the
// back buffer (`attachment` false): a shot comes before the swap.
std::vector<std::uint8_t> ReadRgb(GLuint framebuffer, bool attachment, glm::ivec2 size) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // GL_BACK names a buffer only in the window's framebuffer 0; a framebuffer object is read
  // through its colour attachment.
  glReadBuffer(attachment ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  // Keeps rows unpadded whatever alignment was set before, as the copy below steps by exactly w *
  // 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const std::size_t w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> rgba(w * h * 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom, an image's at the top; alpha is whatever blending left, so drop it.
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t y = 0; y < h; ++y) {
    // With h = 960, image row 0 comes from GL row 959 and image row 959 from GL row 0.
    const std::uint8_t* from = &rgba[(h - 1 - y) * w * 4];
    std::uint8_t* to = &rgb[y * w * 3];
    for (std::size_t x = 0; x < w; ++x)
      for (std::size_t c = 0; c < 3; ++c) to[x * 3 + c] = from[x * 4 + c];
  }
  return rgb;
}

}  // namespace

// Returns the target at its own size, unscaled; an empty list means no renderer or no device.
std::vector<std::uint8_t> ReadTargetRgb(World& world) {
  const Renderer* renderer = world.FindService<Renderer>();
  if (!renderer || !renderer->drawing()) return {};
  const GLuint target = renderer->targetFramebuffer();
  std::vector<std::uint8_t> rgb = ReadRgb(target, target != 0, renderer->targetSize());
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  return rgb;
}

FileResult WritePng(const std::filesystem::path& png, glm::ivec2 size, int channels,
                    const std::vector<std::uint8_t>& pixels) {
  std::error_code ec;
  // With an error code passed in, a folder that cannot be made does not throw here.
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  // Encoded in memory, then written with every write and the close checked (stb does not check them).
  std::string encoded;
  // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
  // string through `context`.
  const auto append = [](void* context, void* data, int n) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(n));
  };
  // Rows are tightly packed: 540 pixels of 3 channels make a stride of 1620 bytes, and `pixels`
  // must hold size.y such rows.
  if (!stbi_write_png_to_func(append, &encoded, size.x, size.y, channels, pixels.data(), size.x * channels))
    return {false, "cannot encode it as PNG"};
  return WriteFile(png, encoded);
}

bool SaveScreenshot(World& world, const std::filesystem::path& png, int width, int height) {
  const Renderer* renderer = world.FindService<Renderer>();
  if (!renderer || !renderer->drawing()) {
    world.log.Error("RENDER",
                    "no screenshot " + png.string() + ": nothing is drawn (no window or offscreen target)");
    return false;
  }
  // Checked before the sizes reach GL or the buffer arithmetic, where a negative one would turn
  // into a huge unsigned count.
  if (width < 1 || height < 1) {
    world.log.Error("RENDER", "no screenshot " + png.string() + ": the size " + std::to_string(width) + "x" +
                                  std::to_string(height) + " is empty");
    return false;
  }
  const GLuint target = renderer->targetFramebuffer();
  const glm::ivec2 size{width, height};
  GLuint copy = 0, colour = 0;
  if (size != renderer->targetSize()) {
    copy = ScaledCopy(target, renderer->targetSize(), size, colour);
    if (!copy) {
      // Deleting the incomplete framebuffer left framebuffer 0 bound for drawing, so the target is
      // put back on this path too.
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      world.log.Error("RENDER", "no screenshot " + png.string() + ": GL cannot make a picture of that size");
      return false;
    }
  }
  // The attachment flag is false only when the window itself is read at its own size; a scaled
  // copy has an attachment even if its source is the window.
  std::vector<std::uint8_t> rgb = ReadRgb(copy ? copy : target, copy || target, size);
  if (copy) {
    glDeleteFramebuffers(1, &copy);
    glDeleteRenderbuffers(1, &colour);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (const FileResult written = WritePng(png, size, 3, rgb); !written.ok) {
    world.log.Error("RENDER", "cannot write the screenshot " + png.string() + ": " + written.error);
    return false;
  }
  world.log.Info("RENDER", "screenshot written to " + png.string());
  return true;
}

}  // namespace engine
