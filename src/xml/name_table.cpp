/*
 * The XML name table (see name_table.h).
 */
#include "xml/name_table.h"

#include <mutex>

#include "host/shr/wstr.h"
#include "xml/xml_encodings.h"

// Makes the one process-wide table and adds the ANSI locale name under call_once, so concurrent
// first callers share it.
const TFXmlNameTable& TFXmlNameTable::Build() {
    static std::once_flag built;
    static TFXmlNameTable table;
    std::call_once(built, [] { table.ansiLocale = u"." + zvshrUtf8ToUtf16(std::to_string(kTfAnsiCodePage)); });
    return table;
}
