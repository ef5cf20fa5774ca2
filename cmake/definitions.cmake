# Turns the built-in report definitions resources/definitions/NAME.tfs into a C++
# table of their texts by entry name, compiled into the engine as the library of
# built-in definitions. Run in script mode with IN (the folder) and OUT set.
file(GLOB files ${IN}/*.tfs)
list(SORT files)
set(entries "")
foreach(f IN LISTS files)
  get_filename_component(name ${f} NAME_WE)
  if(NOT name MATCHES "^[a-z_][a-z0-9_]*$")
    message(FATAL_ERROR "definitions: the file name is no entry name: ${f}")
  endif()
  file(READ ${f} text)
  if(text MATCHES "\\)tfdef\"")
    message(FATAL_ERROR "definitions: the text holds the text's end marker: ${f}")
  endif()
  string(APPEND entries "    {\"${name}\", R\"tfdef(${text})tfdef\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from resources/definitions; do not edit.\n#include \"base/builtin_definitions.h\"\n\nconst TFBuiltinDefinition tfBuiltinDefinitions[] = {\n${entries}};\nconst size_t tfBuiltinDefinitionCount = sizeof(tfBuiltinDefinitions) / sizeof(tfBuiltinDefinitions[0]);\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
