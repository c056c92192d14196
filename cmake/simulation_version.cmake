# cmake -DROOT=<source tree> -DBOX2D=<Box2D version> -DOUT=<header> -P simulation_version.cmake
# Writes the simulation's version: 16 hex digits from every file of the game's code (names and
# bytes, in sorted order), the build settings and the Box2D version it compiles. The native and
# the browser build of one source tree get the same version, so their run files play in each other.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*")
list(APPEND files CMakeLists.txt cmake/box2d.cmake)
list(SORT files)
set(all "box2d ${BOX2D}\n")
foreach(f ${files})
  file(SHA256 "${ROOT}/${f}" h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 version)
set(text "// Made by cmake/simulation_version.cmake.\n#pragma once\n#define LC_SIMULATION_VERSION \"${version}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" before)
endif()
if(NOT before STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
