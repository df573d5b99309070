# The engine's folders in layers, lowest first; folders on one line are peers. A folder may include
# its own headers and those of lower layers only, never a peer, a higher layer or the game. The
# build already keeps the game's headers out of reach of the engine; this check also keeps the
# folders inside the engine from growing cycles.
#
# Run by CTest as `engine_layers`, or alone: cmake -DSOURCE_DIR=<project> -P cmake/CheckLayers.cmake
set(layers
    "core"
    "routine platform"
    "scene"
    "physics audio render web"
    "anim"
    "ui"
    "backend"
    "app")

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
set(engine_dir "${SOURCE_DIR}/src/engine")

set(level 0)
foreach(line IN LISTS layers)
  string(REPLACE " " ";" peers "${line}")
  foreach(folder IN LISTS peers)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(faults)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${engine_dir}" "${engine_dir}/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${engine_dir}/${folder}")
    continue()
  endif()
  if(NOT DEFINED level_of_${folder})
    list(APPEND faults "src/engine/${folder} has no layer: add it to cmake/CheckLayers.cmake")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${engine_dir}/${folder}/*.h"
       "${engine_dir}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" target
                           "${include}")
      string(SUBSTRING "${target}" 0 1 quote)
      string(SUBSTRING "${target}" 1 -1 path)
      if(path MATCHES "^game/")
        list(APPEND faults "${file}: includes the game header ${path}")
      elseif(path MATCHES "^engine/([^/]+)/")
        set(other ${CMAKE_MATCH_1})
        if(other STREQUAL folder)
          continue()
        elseif(NOT DEFINED level_of_${other})
          list(APPEND faults "${file}: includes ${path} from a folder with no layer")
        elseif(NOT level_of_${other} LESS level_of_${folder})
          list(APPEND faults "${file}: ${folder} includes ${path}, which is not below it")
        endif()
      elseif(quote STREQUAL "\"")
        list(APPEND faults "${file}: includes \"${path}\"; engine headers go by their engine/ path")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Engine layering broken:\n  ${text}")
endif()
list(JOIN layers " < " order)
message(STATUS "Engine layers hold: ${order}")
