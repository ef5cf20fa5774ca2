/*
 * The attribute pieces the generated layouts write inside their column(, compute( and
 * text( objects (font, colours, border, edit switches), the unique object names, and
 * the generated table blocks of both sides with the argument list.
 */
#pragma once
#include <string>
#include <vector>

#include "definition/generate/gen_catalog.h"
#include "definition/generate/gen_context.h"
#include "host/db/dbi.h"

struct TFGenColumnDesc;

// Tag, font, edit switches and colours of a column object; the description's column
// font and pieces on the description side. A catalogue comment becomes the tag; a
// column written with a catalogue edit style gets no edit switches.
void tfGenWriteColumnAttrs(TFSyntaxGenContext* ctx, const std::u16string& comment = u"", bool editStyle = false);
// Font, alignment and colours of a heading text.
void tfGenWriteTextAttrs(TFSyntaxGenContext* ctx);
// The column font with weight 700 (computed fields of the description side).
void tfGenWriteBoldFontAttrs(TFSyntaxGenContext* ctx);
// `word="TEXT" ` with the text quoted (empty quotes for a null text); answers what it wrote.
std::u16string tfGenQuotedItem(TFSyntaxGenContext* ctx, const char16_t* word, const char16_t* text);
// A description font with its texts as they are given (weight 700 when bold), and the
// underline and italic items of the switches that are on.
void tfGenWriteDescFont(TFSyntaxGenContext* ctx, const TFSyntaxDescFont& f, bool bold);

// Makes the unique name of a column or its heading and writes " name=NAME " when it is
// new, or when mustWrite (a clash then gets a free variant). Answers the name.
std::u16string tfGenWriteName(TFSyntaxGenContext* ctx, const TFGenColumnDesc& column, bool textSuffix,
                              int32_t rowIndex, int32_t columnNumber, bool mustWrite);

// The described statement of the SQL side, kept for the layout.
struct TFGenSqlColumns {
    std::vector<ZVDbiColumnInfo> columns;
    std::vector<bool> key;
    std::vector<bool> rightAligned;
    std::vector<std::u16string> names;   // as the table block named them
    TFGenCatalogColumns catalog;
};

// The alignment of a described column's objects: its catalogue justification, else
// right for numbers and left for the rest.
int32_t tfGenSqlAlignment(const TFGenSqlColumns& cols, size_t i);

// The table blocks. Each answers 1, or 0 with its message in the error buffer.
int tfGenWriteTableBlockSQL(TFSyntaxGenContext* ctx, TFGenSqlColumns& out);
int tfGenWriteTableBlock(TFSyntaxGenContext* ctx);
void tfGenWriteArguments(TFSyntaxGenContext* ctx);

// What the namer reads of a described column of the SQL side.
TFGenColumnDesc tfGenSqlNameDesc(const ZVDbiColumnInfo& column);
// The part of a described name after its last ".".
std::u16string tfGenLastPart(const std::u16string& name);
