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
set(DRAGRACE_BULLET_SOURCE "" CACHE PATH "Bullet's source tree, built with the game (empty: the system's libbullet)")
if(DRAGRACE_BULLET_SOURCE)
  include(${CMAKE_CURRENT_LIST_DIR}/Bullet.cmake)
else()
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo fontconfig)  # the simulator's plots load it at run time; the tests read PNGs with it

# The GL API behind engine/render/gl.h: libepoxy's loader here, WebGL 2 in the browser.
add_library(dragrace_gl INTERFACE)
target_link_libraries(dragrace_gl INTERFACE PkgConfig::EPOXY)
