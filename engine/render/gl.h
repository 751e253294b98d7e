#pragma once
// The OpenGL API of the platform: WebGL 2 through the GLES 3 headers in the
// browser, libepoxy's loader on the desktop. Every engine file that calls GL
// includes this and nothing else, and sticks to the GL 3.3 / GLES 3.0 subset.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the current context is desktop OpenGL (else OpenGL ES, or WebGL 2).
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The current context's version times ten: 33 for 3.3; WebGL 2 is ES 3.0.
inline int GlVersion() {
#ifdef __EMSCRIPTEN__
  return 30;
#else
  return epoxy_gl_version();
#endif
}

}  // namespace engine
