# Builds web_test.cpp with the browser's web layer under emscripten and runs it under node.
#   cmake -DSOURCE_DIR=<project> -DOUT=<folder> -DEMXX=<em++> -DNODE=<node> -DJSON_DIR=<dir>
#         -P tests/engine/web/browser/RunWebTest.cmake
# JSON_DIR holds nlohmann/; it is linked alone, since the machine's include folder would give
# emscripten the machine's C library headers.
set(here "${SOURCE_DIR}/tests/engine/web/browser")
set(include "${OUT}/include")
file(MAKE_DIRECTORY "${include}")
foreach(link IN ITEMS "engine=${SOURCE_DIR}/src/engine" "nlohmann=${JSON_DIR}/nlohmann")
  string(REPLACE "=" ";" parts "${link}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(NOT IS_SYMLINK "${include}/${name}")
    file(CREATE_LINK "${target}" "${include}/${name}" SYMBOLIC)
  endif()
endforeach()
file(GLOB sources "${SOURCE_DIR}/src/engine/web/*.cpp" "${SOURCE_DIR}/src/engine/web/browser/*.cpp")

# One file with the module inside, so that node reads no second one.
execute_process(
  COMMAND "${EMXX}" -std=c++20 -Wall -Wextra -Werror "-I${include}" "${here}/web_test.cpp"
          ${sources} -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1
          --pre-js "${here}/fake_xhr.js" -o "${OUT}/web_test.js"
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "em++ could not build the browser's web test")
endif()
execute_process(COMMAND "${NODE}" "${OUT}/web_test.js" RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the browser's web test failed")
endif()
