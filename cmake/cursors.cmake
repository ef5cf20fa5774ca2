# Turns the cursor drawings resources/cursors/ID.txt into a C++ table of their
# texts by resource id, compiled into the engine. Run in script mode with IN
# (the folder) and OUT set.
file(GLOB files ${IN}/*.txt)
list(SORT files)
set(entries "")
foreach(f IN LISTS files)
  get_filename_component(id ${f} NAME_WE)
  if(NOT id MATCHES "^[0-9]+$")
    message(FATAL_ERROR "cursors: the file name is not a resource id: ${f}")
  endif()
  file(READ ${f} text)
  if(text MATCHES "\\)tfcur\"")
    message(FATAL_ERROR "cursors: the drawing holds the text's end marker: ${f}")
  endif()
  string(APPEND entries "    {${id}, R\"tfcur(${text})tfcur\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from resources/cursors; do not edit.\n#include \"base/cursor_resources.h\"\n\nconst TFCursorResource tfCursorResources[] = {\n${entries}};\nconst size_t tfCursorResourceCount = sizeof(tfCursorResources) / sizeof(tfCursorResources[0]);\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
