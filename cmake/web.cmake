# The browser build: emscripten's toolchain (emcmake), the libraries that scripts/web-libs.sh built
# from Debian's sources (their folders come in as <Name>_DIR), and the page's packed files.

# The page downloads the program, so it is made for size: the game's own work is about a
# millisecond a frame, and what -Os gives up in speed never shows in the frame.
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
add_link_options(-Os)

# The engine reports content errors by exception; the browser build must be able to catch them.
# WebAssembly's own exceptions: a smaller and quicker program than the JavaScript-assisted kind
# (every call that might throw went through the page), in every browser since 2021.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Debian 12's emscripten comes with libc++ 13, which keeps coroutines under std::experimental and has
# no <memory_resource>; the folders of web/compat stand in for each header it lacks.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
# Each check names a header and what the game needs from it.
set(lc_need_coroutine "std::suspend_always s; (void)s;")
set(lc_need_memory_resource "std::pmr::monotonic_buffer_resource r; (void)r;")
set(lc_need_bit "return std::bit_cast<int>(1.0f);")
foreach(header coroutine memory_resource bit)
  string(TOUPPER "LC_HAS_${header}" found)
  check_cxx_source_compiles("#include <${header}>\nint main() { ${lc_need_${header}} return 0; }" ${found})
  if(NOT ${found})
    include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat/${header})
  endif()
endforeach()
unset(CMAKE_REQUIRED_FLAGS)
# The experimental coroutine traits work with clang 14 but warn that they are going away; and clang
# warns of typeid(*component) in the registry, whose side-effect-free dereference is the point.
target_compile_options(lc_warnings INTERFACE -Wno-deprecated-experimental-coroutine
                                             -Wno-potentially-evaluated-expression)

# Static builds of the SDL libraries name their targets "-static"; the game links the plain names.
function(lc_web_alias name)
  if(NOT TARGET ${name} AND TARGET ${name}-static)
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${name}-static)
  endif()
endfunction()

# Links `target` as the page's program: lavaclimb.js and .wasm, and lavaclimb.data holding the
# packed tree that scripts/web.sh lays out (content, pictures, sounds and fonts, made small for the
# download), with the page's start-up code in front. web.sh touches the tree's stamp only when
# something in it changed, and the program is linked again then.
set(LAVACLIMB_WEB_PACK "" CACHE PATH "The packed file tree scripts/web.sh lays out")
function(lc_web_program target)
  if(NOT LAVACLIMB_WEB_PACK OR NOT EXISTS "${LAVACLIMB_WEB_PACK}.stamp")
    message(FATAL_ERROR "The browser build packs the tree scripts/web.sh lays out: pass -DLAVACLIMB_WEB_PACK")
  endif()
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,addRunDependency,removeRunDependency]
    -lidbfs.js
    # What emscripten's own SDL2 port would bring: SDL's sound code calls these page functions.
    # (listed in a file: their names start with a dollar sign, which make would eat).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-page-functions.json
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${LAVACLIMB_WEB_PACK}@/")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
                                                          ${LAVACLIMB_WEB_PACK}.stamp)
endfunction()

# SDL2_image decodes PNG and JPEG with its bundled stb_image here, yet its package file still asks
# for libpng and libjpeg when it is found; empty stand-ins answer for them.
foreach(stand_in JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()

# nlohmann/json.hpp takes seconds to read in every file that sees it; each of the game's targets
# reads it once into a precompiled header instead (the two-core CI has the browser build to fit in).
function(lc_web_precompile dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_target_property(json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      target_include_directories(${t} SYSTEM PRIVATE ${json_include})
      target_precompile_headers(${t} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    lc_web_precompile(${sub})
  endforeach()
endfunction()
