# The folders of the engine and of the game in layers, lowest first. A folder may include its own
# headers and those of lower layers only, never a higher layer's.
#
# In the engine, folders on one line are peers and never include each other either. The build
# already keeps the game's headers out of reach of the engine; this check also keeps the folders
# inside the engine from growing cycles.
#
# In the game, folders on one line form one layer and may include each other: the scene's
# components call one another (through the registry), so their folders cannot be ordered. What
# lies below them (saves, the content of data/, art, the game's core) never includes them, and no game file reaches an
# engine backend: the platform is reached through the engine's interfaces only.
#
# Run by CTest as `engine_layers` and `game_layers`, or alone:
#   cmake -DSOURCE_DIR=<project> -P cmake/CheckLayers.cmake
set(engine_layers
    "core"
    "routine platform"
    "scene"
    "physics audio render web"
    "anim"
    "ui"
    "backend"
    "app")
set(game_layers
    "persistence"
    "data"
    "art"
    "core"
    "camera economy flow hazards hook leaderboard player weapons world"
    "scenes")

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# check_layers(TREE LAYERS PEERS_MAY_INCLUDE): appends to `faults` what breaks the order of
# src/TREE.
function(check_layers tree layers peers_may_include)
  set(tree_dir "${SOURCE_DIR}/src/${tree}")
  set(level 0)
  foreach(line IN LISTS layers)
    string(REPLACE " " ";" peers "${line}")
    foreach(folder IN LISTS peers)
      set(level_of_${folder} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()

  set(found ${faults})
  file(GLOB folders LIST_DIRECTORIES true RELATIVE "${tree_dir}" "${tree_dir}/*")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${tree_dir}/${folder}")
      continue()
    endif()
    if(NOT DEFINED level_of_${folder})
      list(APPEND found "src/${tree}/${folder} has no layer: add it to cmake/CheckLayers.cmake")
      continue()
    endif()
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${tree_dir}/${folder}/*.h"
         "${tree_dir}/${folder}/*.cpp")
    foreach(file IN LISTS files)
      file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" target
                             "${include}")
        string(SUBSTRING "${target}" 0 1 quote)
        string(SUBSTRING "${target}" 1 -1 path)
        if(tree STREQUAL "engine" AND path MATCHES "^game/")
          list(APPEND found "${file}: includes the game header ${path}")
        elseif(tree STREQUAL "game" AND path MATCHES "^engine/backend/")
          list(APPEND found "${file}: includes the engine backend header ${path}")
        elseif(path MATCHES "^${tree}/([^/]+)/")
          set(other ${CMAKE_MATCH_1})
          if(other STREQUAL folder)
            continue()
          elseif(NOT DEFINED level_of_${other})
            list(APPEND found "${file}: includes ${path} from a folder with no layer")
          elseif(level_of_${other} GREATER level_of_${folder}
                 OR (level_of_${other} EQUAL level_of_${folder} AND NOT peers_may_include))
            list(APPEND found "${file}: ${folder} includes ${path}, which is not below it")
          endif()
        elseif(tree STREQUAL "engine" AND quote STREQUAL "\"")
          list(APPEND found "${file}: includes \"${path}\"; engine headers go by their engine/ path")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(faults ${found} PARENT_SCOPE)
endfunction()

set(faults)
if(NOT TREE OR TREE STREQUAL "engine")
  check_layers(engine "${engine_layers}" OFF)
  list(JOIN engine_layers " < " engine_order)
endif()
if(NOT TREE OR TREE STREQUAL "game")
  check_layers(game "${game_layers}" ON)
  list(JOIN game_layers " < " game_order)
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
if(engine_order)
  message(STATUS "Engine layers hold: ${engine_order}")
endif()
if(game_order)
  message(STATUS "Game layers hold: ${game_order}")
endif()
