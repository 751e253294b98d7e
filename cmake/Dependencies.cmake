# Every library comes from the system (Debian packages installed by scripts/setup);
# the browser build takes them from the cache that scripts/web fills.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG QUIET)
find_package(glm CONFIG QUIET)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo fontconfig)  # the balance simulator's plots (and their fonts)

# The GL API behind engine/render/gl.h: libepoxy's loader here, WebGL 2 in the browser.
add_library(dragrace_gl INTERFACE)
target_link_libraries(dragrace_gl INTERFACE PkgConfig::EPOXY)
