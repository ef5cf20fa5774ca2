# Turns the bitmap files resources/bitmaps/ID.bmp and NAME.bmp into a C++ table of
# their bytes by resource id or name (upper-case letters and digits, beginning with a
# letter), compiled into the engine. Run in script mode with IN (the folder) and OUT
# set.
file(GLOB files ${IN}/*.bmp)
list(SORT files)
set(arrays "")
set(entries "")
foreach(f IN LISTS files)
  get_filename_component(id ${f} NAME_WE)
  if(id MATCHES "^[0-9]+$")
    set(key "${id}, nullptr")
  elseif(id MATCHES "^[A-Z][A-Z0-9]*$")
    set(key "0, u\"${id}\"")
  else()
    message(FATAL_ERROR "bitmaps: the file name is neither a resource id nor a resource name: ${f}")
  endif()
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const uint8_t bitmap${id}[] = {${bytes}};\n")
  string(APPEND entries "    {${key}, bitmap${id}, sizeof bitmap${id}},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from resources/bitmaps; do not edit.\n#include \"base/bitmap_resources.h\"\n\nnamespace {\n${arrays}}\n\nconst TFBitmapResource tfBitmapResources[] = {\n${entries}};\nconst size_t tfBitmapResourceCount = sizeof(tfBitmapResources) / sizeof(tfBitmapResources[0]);\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
