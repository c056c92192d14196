# Box2D, compiled with the game from Debian's source package (scripts/box2d-source.sh fetches it
# once into a cache outside the clone), in the native and the browser build alike: the same code,
# the same flags, and the game's own trigonometry in place of the C library's, whose last bits
# differ between glibc and the browser's libc. The only change to Box2D is in b2_math.h, where its
# rotations take their sine, cosine and arc tangent from core/trig.h.

set(LAVACLIMB_BOX2D_SOURCE "" CACHE PATH "Box2D's source folder (empty: Debian's source package, fetched once)")
set(lc_box2d_src "${LAVACLIMB_BOX2D_SOURCE}")
if(NOT lc_box2d_src)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/box2d-source.sh
                  OUTPUT_VARIABLE lc_box2d_src OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE lc_box2d_rc)
  if(NOT lc_box2d_rc EQUAL 0)
    message(FATAL_ERROR "Box2D's source could not be fetched (see above); or give -DLAVACLIMB_BOX2D_SOURCE=DIR")
  endif()
endif()
if(NOT EXISTS "${lc_box2d_src}/include/box2d/b2_math.h")
  message(FATAL_ERROR "No Box2D source in ${lc_box2d_src}")
endif()
file(READ "${lc_box2d_src}/.fetched" LC_BOX2D_VERSION)
string(STRIP "${LC_BOX2D_VERSION}" LC_BOX2D_VERSION)

# The headers, with b2_math.h changed, in the build folder (rewritten only when they change, so a
# new configure does not rebuild the world).
set(lc_box2d_include "${CMAKE_BINARY_DIR}/box2d/include")
file(COPY "${lc_box2d_src}/include/box2d" DESTINATION "${lc_box2d_include}" PATTERN b2_math.h EXCLUDE)
file(READ "${lc_box2d_src}/include/box2d/b2_math.h" lc_math)
# Each change is FROM|TO; neither side may hold a semicolon, which would split it.
foreach(change
    "#include <math.h>|#include <math.h>\n#include \"core/trig.h\""
    "sinf(angle)|core::sin(angle)"
    "cosf(angle)|core::cos(angle)"
    "atan2f(y, x)|core::atan2(y, x)")
  string(REPLACE "|" ";" pair "${change}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${lc_math}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Box2D ${LC_BOX2D_VERSION}: b2_math.h has no '${from}' to change")
  endif()
  string(REPLACE "${from}" "${to}" lc_math "${lc_math}")
endforeach()
string(FIND "${lc_math}" "sinf(" left)
if(NOT left EQUAL -1)
  message(FATAL_ERROR "Box2D ${LC_BOX2D_VERSION}: b2_math.h still calls the C library's trigonometry")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/box2d/b2_math.h.new" "${lc_math}")
configure_file("${CMAKE_BINARY_DIR}/box2d/b2_math.h.new" "${lc_box2d_include}/box2d/b2_math.h" COPYONLY)

file(GLOB_RECURSE lc_box2d_sources CONFIGURE_DEPENDS "${lc_box2d_src}/src/*.cpp")
add_library(lc_box2d STATIC ${lc_box2d_sources})
# Box2D's files share names of their own, so they are compiled one by one; its warnings are not ours.
set_target_properties(lc_box2d PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON)
target_include_directories(lc_box2d SYSTEM PUBLIC "${lc_box2d_include}")
target_include_directories(lc_box2d PRIVATE "${lc_box2d_src}/src")
# Under the sanitizers: b2Joint::Destroy reads the joint's type after running its destructor, which
# the vptr check reports; Box2D's own habit, harmless there, so that one check is off for Box2D.
if(LAVACLIMB_SANITIZE)
  target_compile_options(lc_box2d PRIVATE -fno-sanitize=vptr)
endif()
# The game's trigonometry, without the game's warning flags.
target_include_directories(lc_box2d PUBLIC "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(lc_box2d PUBLIC $<LINK_ONLY:lc_core>)
add_library(box2d::box2d ALIAS lc_box2d)
