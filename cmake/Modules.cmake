# The include root of a module. A game module sees the whole of src. An engine module sees only
# its own folders, staged as links under engine/ in the build tree, and, through its DEPS, the roots
# of the engine modules below it: `#include "engine/..."` works as everywhere, while a game header
# (or an engine module above) is not found, so a wrong include fails to compile.
function(quill_include_root name dirs out)
  set(engine_dirs ${dirs})
  list(FILTER engine_dirs INCLUDE REGEX "^engine/")
  if(NOT engine_dirs)
    set(${out} ${CMAKE_SOURCE_DIR}/src PARENT_SCOPE)
    return()
  endif()
  if(NOT engine_dirs STREQUAL dirs)
    message(FATAL_ERROR "${name} mixes engine and game folders")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root}/engine)
  foreach(dir IN LISTS dirs)
    if(NOT IS_SYMLINK ${root}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Platform backends live in `desktop/` and `browser/` subfolders of a module's folders: a desktop
# build compiles only the first, a browser (emscripten) build only the second, and the headers
# above them are shared, so the choice is made here once instead of by #ifdef in the code.
if(EMSCRIPTEN)
  set(QUILL_OTHER_PLATFORM_DIR desktop)
else()
  set(QUILL_OTHER_PLATFORM_DIR browser)
endif()

# quill_module(NAME DIRS dir... [DEPS target...]): a static library from every .cpp under the DIRS
# (but the other platform's backends).
function(quill_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  quill_include_root(${name} "${ARG_DIRS}" root)
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/${QUILL_OTHER_PLATFORM_DIR}/")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module whose sources have not arrived yet still carries its include path and links.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quill_test(NAME DIRS dir... [DEPS target...]): one GoogleTest executable from the .cpp files
# under tests/<dir> (but the other platform's folders: a browser backend's tests are built with
# emscripten and run on their own, see tests/CMakeLists.txt), registered test by test with CTest.
function(quill_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/${QUILL_OTHER_PLATFORM_DIR}/")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QUILL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                              QUILL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The test presets set SDL's dummy drivers, so tests open windows and sound devices without a
  # display or speakers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
