#include "engine/app/debug_overlay.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/app_settings.h"
#include "engine/render/gl.h"
#include "engine/render/render_device.h"
#include "engine/text/font_library.h"

namespace engine {
namespace {

constexpr float kStatsFontScale = 0.75f;         // the stats window is read in passing: smaller than labels
constexpr float kMinimumDeltaSeconds = 1.0e-4f;  // the overlay refuses a frame of no time

// The shading language line for the context that is current: the GL 3.3 core or GLES 3.0 one we make.
const char* ShaderVersionLine() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strstr(version, "OpenGL ES") ? "#version 300 es" : "#version 330 core";
}

}  // namespace

DebugOverlay::DebugOverlay(World& world, SDL_Window* window) : _world(world), _window(window) {
  RendererOf(world).AddPass(*this, kPassOrder);
}

DebugOverlay::~DebugOverlay() {
  if (Renderer* renderer = _world.FindService<Renderer>()) renderer->RemovePass(*this);
  if (!_context) return;
  ImGui::SetCurrentContext(_context);
  ReleaseGpuResources();
  if (_window) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(_context);
}

bool DebugOverlay::Wanted() const {
  return AppSettingsOf(_world).debugBuild || _world.HasOnGUIUsers();
}

void DebugOverlay::Start() {
  IMGUI_CHECKVERSION();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to wherever the game was started
  io.LogFilename = nullptr;
  // The canvas's own face, so labels read like the rest of the game; the built-in one when it is missing.
  const FontLibrary* fonts = _world.FindService<FontLibrary>();
  const std::filesystem::path face =
      (fonts ? fonts->folder : std::filesystem::path(FontLibrary::kDefaultFolder)) / "DejaVuSans.ttf";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(face, ec) ||
      !io.Fonts->AddFontFromFileTTF(face.c_str(), kLabelPixels)) {
    _world.log.Warning("APP", "the debug overlay cannot read " + face.string() + "; using its built-in face");
    io.Fonts->AddFontDefault();
  }
  ImGui::StyleColorsDark();
  if (_window) ImGui_ImplSDL2_InitForOpenGL(_window, SDL_GL_GetCurrentContext());
}

void DebugOverlay::HandleEvent(const SDL_Event& event) {
  if (!_context || !_window) return;
  ImGui::SetCurrentContext(_context);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

bool DebugOverlay::wantsPointer() const {
  if (!_context) return false;
  ImGui::SetCurrentContext(_context);
  return ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::DrawOverlay(glm::ivec2 targetSize) {
  if (_gpuFailed || !Wanted()) return;
  if (!_context) Start();
  ImGui::SetCurrentContext(_context);
  if (!_gpuReady) {
    if (!ImGui_ImplOpenGL3_Init(ShaderVersionLine())) {
      _gpuFailed = true;
      _world.log.Error("APP", "the debug overlay cannot start its GL side; it stays off");
      return;
    }
    _gpuReady = true;
  }
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplOpenGL3_NewFrame();
  if (_window) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = std::max(_world.time.unscaledDeltaTime(), kMinimumDeltaSeconds);
  }
  ImGui::NewFrame();
  _world.RunOnGUI();
  if (AppSettingsOf(_world).debugBuild) DrawStats();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::ReleaseGpuResources() {
  if (!_gpuReady) return;
  ImGui::SetCurrentContext(_context);
  ImGui_ImplOpenGL3_Shutdown();
  _gpuReady = false;
}

void DebugOverlay::DrawStats() {
  const ImGuiIO& io = ImGui::GetIO();
  // Bottom-left: the sky and the top-bar counters stay readable.
  ImGui::SetNextWindowPos(ImVec2(8.0f, io.DisplaySize.y - 8.0f), ImGuiCond_FirstUseEver, ImVec2(0.0f, 1.0f));
  ImGui::SetNextWindowBgAlpha(0.6f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Stats", nullptr, kFlags)) {
    ImGui::SetWindowFontScale(kStatsFontScale);
    const float fps = io.Framerate;
    // The frame number lets a tester name the moment a screenshot shows.
    ImGui::Text("frame %d  %.0f fps  %.2f ms", _world.frameCount(), fps, fps > 0.0f ? 1000.0f / fps : 0.0f);
    ImGui::Text("%zu objects  %zu components", _world.gameObjectCount(), _world.componentCount());
    // Mid-frame the renderer's figures are still being counted: its renderers are gathered, its draws so far
    // done.
    const Renderer& renderer = RendererOf(_world);
    ImGui::Text("%d renderers  %d draws", renderer.stats().renderers,
                renderer.device() ? renderer.device()->drawCalls() : 0);
  }
  ImGui::End();
}

ImVec2 OverlayPointOfScreen(glm::vec2 screenPixels) {
  const ImGuiIO& io = ImGui::GetIO();
  const ImVec2 scale = io.DisplayFramebufferScale;
  const float heightPixels = io.DisplaySize.y * scale.y;
  return {screenPixels.x / scale.x, (heightPixels - screenPixels.y) / scale.y};
}

void OverlayLabel(ImVec2 topLeft, ImVec2 size, std::string_view text, float fontSize, ImU32 colour) {
  const ImVec4 clip(topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y);
  ImGui::GetBackgroundDrawList()->AddText(ImGui::GetFont(), fontSize, topLeft, colour, text.data(),
                                          text.data() + text.size(), size.x, &clip);
}

}  // namespace engine
