/*
 * Turns shader bodies kept as strings into linked GL programs. LinkProgram sends both stages
 * through Compile, which puts the version line and the defines in front of a body, and then links
 * the two shaders. When a step fails, one line is logged, the GL objects made so far are deleted
 * and the caller gets 0. BuildLitProgram takes the same path with the lit bodies, its variant bits
 * becoming defines. The calls need a current GL context, since even the version line is chosen by
 * asking it.
 */
#include "engine/render/gl_shaders.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Lighting happens per vertex: every face is flat, so its three corners get
// the same light a fragment would, and fragments stay cheap on a software
// rasterizer. Only the cut-out variant may discard, because a shader that can
// discard loses the early depth test.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out float vDepth;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals the way the inverse transpose does, up to
  // a positive factor once the determinant's sign is applied; no inverse needed.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * aNormal * handedness);
  // Faces looking up get a little more of the sky's light than faces looking down.
  vec3 light = uAmbient * (0.85 + 0.15 * n.y) + uLightColor * max(dot(n, uToLight), 0.0);
  vec4 albedo = aColor * aTint;
  vColor = vec4(albedo.rgb * light, albedo.a);
#ifdef TEXTURED
  vUv = aUv;
#endif
  gl_Position = uViewProjection * world;
  vDepth = gl_Position.w;  // the distance in front of the camera, which interpolates exactly
}
)";

// Fog is mixed in before the alpha multiply, so with uPremultiply at 1 a faint fragment adds only
// its share of the fog colour; at 0 the colour goes out unscaled. With fog from 10 m to 30 m,
// uFog.y is 0.05, and a fragment 20 m away gets (20 - 10) * 0.05 = 0.5, half fog.
constexpr const char* kLitFragment = R"(
precision highp float;
in float vDepth;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start (m), 1 / (end - start), 1 when fog is on
uniform float uCutoff;
uniform float uPremultiply;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef CUTOUT
  if (c.a < uCutoff) discard;
#endif
  float fog = uFog.z * clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 rgb = mix(c.rgb, uFogColor, fog);
  fragColor = vec4(rgb * mix(1.0, c.a, uPremultiply), c.a);
}
)";

// Both stages get the same text, which keeps the vUv output of one matched to the input of the
// other. Variant 3 gives both lines, variant 0 none.
std::string Defines(int variant) {
  std::string defines;
  if (variant & kLitTextured) defines += "#define TEXTURED\n";
  if (variant & kLitCutout) defines += "#define CUTOUT\n";
  return defines;
}

// Shaders and programs have separate query calls in GL, so isProgram has to match the kind of
// object.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports counts the closing zero. At least one zero character is kept, so an
  // object without a log still reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* body, const std::string& defines, const char* name, Log& log) {
  // GLSL wants the version line before anything else, and the defines have to precede the #ifdef
  // lines in the body that test them.
  const std::string source = GlslVersionLine() + defines + body;
  // GL copies the text during glShaderSource, so source only has to live until that call returns.
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object, so it is read before the delete.
    log.Error("RENDER", std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                            " shader does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string GlslVersionLine() {
  return GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\n";
}

GLuint LinkProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                   const std::string& defines, Log& log) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, defines, name, log);
  // A failed vertex stage skips the fragment stage, so one broken program logs one line and leaves
  // no second shader to delete.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, name, log) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return 0;
  }
  GLuint linked = glCreateProgram();
  glAttachShader(linked, vertex);
  glAttachShader(linked, fragment);
  glLinkProgram(linked);
  glDeleteShader(vertex);  // the program keeps them as long as it needs them
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(linked, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log.Error("RENDER", std::string("the ") + name + " shaders do not link: " + InfoLog(linked, true));
    // Deleting the program also releases the two shaders, which were flagged for deletion above
    // but stay attached until then.
    glDeleteProgram(linked);
    return 0;
  }
  return linked;
}

GLuint BuildLitProgram(int variant, Log& log) {
  return LinkProgram("lit", kLitVertex, kLitFragment, Defines(variant), log);
}

}  // namespace engine
