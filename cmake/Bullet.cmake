# Bullet built from its source (scripts/setup unpacks Debian's source package
# into DRAGRACE_BULLET_SOURCE) as a static library of the game's own: its calls
# are direct rather than through a shared library's symbol table, and link-time
# optimisation inlines across its files. -O2 as Debian builds it: -O3 stepped
# the race no faster (within 1 %) and added 45 KB of code; -Os stepped it 30 %
# slower.
# Single precision and SSE as the system's build, and no flag that changes a
# floating-point result (no fast-math, no FMA, no -march), so every run plays
# exactly as with the system's shared libbullet.
file(GLOB_RECURSE bullet_sources CONFIGURE_DEPENDS
  "${DRAGRACE_BULLET_SOURCE}/src/LinearMath/*.cpp"
  "${DRAGRACE_BULLET_SOURCE}/src/BulletCollision/*.cpp"
  "${DRAGRACE_BULLET_SOURCE}/src/BulletDynamics/*.cpp")
if(NOT bullet_sources)
  message(FATAL_ERROR "DRAGRACE_BULLET_SOURCE (${DRAGRACE_BULLET_SOURCE}) holds no Bullet sources")
endif()
add_library(dragrace_bullet STATIC ${bullet_sources})
target_include_directories(dragrace_bullet SYSTEM PUBLIC "${DRAGRACE_BULLET_SOURCE}/src")
# Third-party code: its warnings are not ours to fix.
target_compile_options(dragrace_bullet PRIVATE -w -O2 -flto=auto -ffunction-sections -fdata-sections)
target_link_options(dragrace_bullet INTERFACE -flto=auto)
add_library(PkgConfig::BULLET ALIAS dragrace_bullet)
