# The browser build's libraries. scripts/web builds SDL2, Bullet, SQLite and
# Dear ImGui from Debian's source packages into DRAGRACE_WEB_DEPS; GLM,
# nlohmann-json, CLI11 and stb are header-only and come from the system's
# packages, through links in the build tree (the system's own include folder
# would shadow emscripten's C library).
set(DRAGRACE_WEB_DEPS "" CACHE PATH "Libraries built for the browser (scripts/web fills it)")
if(NOT EXISTS "${DRAGRACE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "DRAGRACE_WEB_DEPS does not hold the browser libraries; build with scripts/web")
endif()
set(web_include "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_include}")
foreach(folder glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing; scripts/web installs its package")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${web_include}/${folder}" SYMBOLIC)
endforeach()

function(dragrace_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBRARIES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${arg_INCLUDES})
  target_link_libraries(${target} INTERFACE ${arg_LIBRARIES})
  target_link_options(${target} INTERFACE ${arg_OPTIONS})
endfunction()

set(lib "${DRAGRACE_WEB_DEPS}/lib")
set(include "${DRAGRACE_WEB_DEPS}/include")
# SDL's browser back ends call two helpers of emscripten's JavaScript library
# (named in a file: their names begin with '$', which no build tool passes on intact).
dragrace_web_library(SDL2::SDL2 INCLUDES "${include}/SDL2" LIBRARIES "${lib}/libSDL2.a"
  OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web/sdl_library_functions.json")
dragrace_web_library(SQLite::SQLite3 INCLUDES "${include}" LIBRARIES "${lib}/libsqlite3.a")
dragrace_web_library(PkgConfig::BULLET INCLUDES "${include}/bullet"
  LIBRARIES "${lib}/libBulletDynamics.a" "${lib}/libBulletCollision.a" "${lib}/libLinearMath.a")
dragrace_web_library(PkgConfig::IMGUI INCLUDES "${include}/imgui" LIBRARIES "${lib}/libimgui.a")
# GLM and CLI11 ride along with the JSON headers, which every engine user sees.
dragrace_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")

# stb's implementations, which the desktop takes from Debian's libstb.
add_library(dragrace_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/web/stb_implementations.c")
target_include_directories(dragrace_stb SYSTEM PUBLIC "${web_include}/stb")
add_library(PkgConfig::STB ALIAS dragrace_stb)

# WebGL 2 behind engine/render/gl.h.
add_library(dragrace_gl INTERFACE)
target_link_options(dragrace_gl INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Content errors and JSON parsing report by exception: keep them catchable.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The page's program: content (with the baked glyph atlas) packed into dragrace.data, the save on
# the browser's persistent storage (app/web/shell.js), memory that grows.
function(dragrace_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/shell.js"
    -lidbfs.js -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
  # The packed files are read at link time: a change to any of them relinks.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/app/web/shell.js" ${packed})
endfunction()
