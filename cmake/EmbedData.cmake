# Writes a C++ source holding the bytes of every file given, so that the game reads its content
# from the binary: no data path to find at run time, and a page needs no file of its own.
#
# cmake -DSOURCE_DIR=<project> -DOUT=<file.cpp> -DFILES="data/a.json;data/b.json" -P cmake/EmbedData.cmake
set(body "")
set(entries "")
set(index 0)
foreach(file IN LISTS FILES)
  file(READ "${SOURCE_DIR}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Every byte as an escape, 32 to a line; escapes stand alone, so none runs into the next.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REPEAT "\\\\x.." 32 line)
  string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")
  string(APPEND body "constexpr char kFile${index}[] =\n    \"${escaped}\";\n")
  string(APPEND entries "    {\"${file}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by cmake/EmbedData.cmake from the files of data/; not to be edited.
#include \"game/data/DataFiles.h\"

namespace game::data {

namespace {
${body}
constexpr File kFiles[] = {
${entries}};
}  // namespace

std::span<const File> Files() {
    return kFiles;
}

}  // namespace game::data
")
# Written only when it changes, so that an unchanged data folder rebuilds nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
