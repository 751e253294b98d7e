#pragma once
// The renderer's shader programs, written once in the subset GL 3.3 core and
// GLES 3.0 share; the `#version` line is chosen for the running context.
//
//   lit      flat-shaded objects: one directional light plus ambient, vertex
//            colour x material colour (x texture in the textured variant),
//            linear fog, premultiplied alpha on request, cut-out in its own
//            variant; instanced (model matrix and colour per instance)
// Vertex attribute locations are fixed here so meshes can be set up once.
#include <string>

#include "engine/render/gl.h"

namespace engine {

class Log;

namespace gl_attributes {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
inline constexpr GLuint kColor = 3;
inline constexpr GLuint kModel = 4;  // four columns: 4..7
inline constexpr GLuint kTint = 8;
}  // namespace gl_attributes

// Variant bits of the lit program.
inline constexpr int kLitTextured = 1;
inline constexpr int kLitCutout = 2;
inline constexpr int kLitVariants = 4;

// "#version 330 core" on desktop GL, "#version 300 es" on GLES.
std::string GlslVersionLine();
// Compiles and links a program from two shader bodies (the version line and `defines` go first);
// 0 with a RENDER line naming `name` and the driver's message. Every GL program of the engine is built here.
GLuint LinkProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                   const std::string& defines, Log& log);
// Compiles and links a variant of the lit program; 0 with a RENDER line and the driver's message.
GLuint BuildLitProgram(int variant, Log& log);

}  // namespace engine
