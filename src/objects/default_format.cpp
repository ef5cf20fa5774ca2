/*
 * Default display formats (see default_format.h).
 */
#include "objects/default_format.h"

#include "expr/attr_value.h"
#include "model/attr_parse.h"
#include "model/table_block.h"

// Picks the text by type, compiles it and then overwrites the value's formatKind with the column
// type. A value shared between columns would therefore take the type of the last caller.
TFAttrValue* tfDefaultDisplayFormat(TFParseContext* ctx, uint16_t columnType) {
    const char16_t* text = columnType == TF_COL_TIME       ? u"[time]"
                           : columnType == TF_COL_DATETIME ? u"[shortdate] [time]"
                                                           : u"[general]";
    TFAttrValue* value = tfCompileAttrText(ctx, text, TF_ATTR_FORMAT);
    value->formatKind = columnType;
    return value;
}
