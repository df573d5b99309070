# The browser build (emscripten): the C libraries come from the prefix that scripts/web-deps
# builds from Debian's sources, linked by path (emcc's own ports would be downloaded), and
# nlohmann-json, which is headers only, from the machine's package.
set(QUILL_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps built the browser's libraries into")
if(NOT IS_DIRECTORY "${QUILL_WEB_DEPS}/lib")
  message(FATAL_ERROR "QUILL_WEB_DEPS must name the prefix of scripts/web-deps")
endif()

# Exceptions are part of the game's error handling (script errors, asset errors): every module
# is built to throw and catch them.
add_compile_options(-fexceptions)
# This toolchain's library has coroutines only as the technical specification, which its compiler
# warns it will stop taking in a later version; it takes it in this one.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# quill_web_library(TARGET ARCHIVE... INCLUDES dir... [DEPS target...])
function(quill_web_library target)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(archive IN LISTS ARG_ARCHIVES)
    if(NOT EXISTS "${QUILL_WEB_DEPS}/lib/${archive}")
      message(FATAL_ERROR "${QUILL_WEB_DEPS}/lib/${archive} is missing: run scripts/web-deps")
    endif()
    list(APPEND archives "${QUILL_WEB_DEPS}/lib/${archive}")
  endforeach()
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${QUILL_WEB_DEPS}/${dir}")
  endforeach()
  target_include_directories(${target} INTERFACE ${includes})
  target_link_libraries(${target} INTERFACE ${archives} ${ARG_DEPS})
endfunction()

quill_web_library(quill_web_zlib ARCHIVES libz.a INCLUDES include)
quill_web_library(PNG::PNG ARCHIVES libpng16.a INCLUDES include DEPS quill_web_zlib)
quill_web_library(quill_web_freetype ARCHIVES libfreetype.a INCLUDES include/freetype2
                  DEPS quill_web_zlib)
quill_web_library(SDL2::SDL2 ARCHIVES libSDL2.a INCLUDES include/SDL2 include)
quill_web_library(SDL2_mixer::SDL2_mixer ARCHIVES libSDL2_mixer.a INCLUDES include/SDL2
                  DEPS SDL2::SDL2)
quill_web_library(SDL2_ttf::SDL2_ttf ARCHIVES libSDL2_ttf.a INCLUDES include/SDL2
                  DEPS SDL2::SDL2 quill_web_freetype)
quill_web_library(box2d::box2d ARCHIVES libbox2d.a INCLUDES include)
quill_web_library(OpenSSL::Crypto ARCHIVES libcrypto.a INCLUDES include)
quill_web_library(PkgConfig::CAIRO ARCHIVES libcairo.a libpixman-1.a
                  INCLUDES include/cairo include/pixman-1 DEPS PNG::PNG quill_web_freetype)

set(nlohmann_root "${CMAKE_BINARY_DIR}/include/nlohmann-json")
file(MAKE_DIRECTORY "${nlohmann_root}")
if(NOT EXISTS "/usr/include/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann-json3-dev is missing")
endif()
if(NOT IS_SYMLINK "${nlohmann_root}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${nlohmann_root}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${nlohmann_root}")

# No curl in a page: web requests go through the browser's fetch.
add_library(curl_headers INTERFACE)
