# The libraries the engine is built on, all from Debian 12's packages
# (scripts/debian-packages.txt). Each engine folder links only what it needs.
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)                          # SDL2::SDL2
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)         # OpenGL::OpenGL OpenGL::EGL
find_package(nlohmann_json 3 REQUIRED CONFIG)               # nlohmann_json::nlohmann_json
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)   # Debian's CMake config for Bullet is broken
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)         # headers in /usr/include/stb

# Recast/Detour ship neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
