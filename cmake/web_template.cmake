# Turns the client run-time template resources/web/*.tft (sections of script in the
# template syntax) into a C++ table: the files joined in name order, as the UTF-16
# text of the engine's "TEMPLATE" 400 resource after its byte-order mark. Run in
# script mode with IN (the folder) and OUT set.
file(GLOB files ${IN}/*.tft)
list(SORT files)
set(pieces "")
foreach(f IN LISTS files)
  file(READ ${f} text)
  if(text MATCHES "\\)tft\"")
    message(FATAL_ERROR "web template: the text holds the text's end marker: ${f}")
  endif()
  string(APPEND pieces "    uR\"tft(${text})tft\"\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from resources/web; do not edit.\n#include \"base/web_template_resource.h\"\n\nconst char16_t tfWebTemplateText[] =\n    u\"\\uFEFF\"\n${pieces};\nconst size_t tfWebTemplateSize = sizeof(tfWebTemplateText);\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
