/*
 * The definition generators: a complete definition text for a presentation style,
 * made from a SELECT (or procedure call) that the database interface describes, or
 * from a result-set description the caller fills. Both take a style string and answer
 * a text on the caller's heap (released with tfSyntaxFree), or null with the reason in
 * the caller's error buffer (TF_SYNTAX_ERROR_CHARS characters).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct ZVHeap;
struct ZVDbiTransaction;

constexpr int TF_SYNTAX_ERROR_CHARS = 256;
constexpr int TF_SYNTAX_MAX_COLUMNS = 1000;
constexpr int TF_SYNTAX_NAME_CHARS = 512;

// A font of a description: each a number as text (or null), the switches on when the
// text exists and does not begin with "0".
struct TFSyntaxDescFont {
    const char16_t* height;
    const char16_t* width;
    const char16_t* weight;
    const char16_t* italic;
    const char16_t* underline;
    const char16_t* unused;
    const char16_t* charset;
    const char16_t* pitch;
    const char16_t* family;
    const char16_t* face;
};

// A background: its mode and colour texts.
struct TFSyntaxDescBackground {
    const char16_t* mode;
    const char16_t* color;
};

// The n-up record of a description's style, laid out as the caller hands it (2-byte
// packing): of it the generators read the two words at bytes 10 and 14. When both are
// 0, header band k of a definition of several columns across takes the height of the
// template report's header band k (its first header band's height when it has no band
// k); otherwise every header band takes the template's first header band's height.
#pragma pack(push, 2)
struct TFSyntaxDescNup {
    uint8_t unread[10];
    int32_t heightWords[2];   // both 0: each header band keeps the template's own height
};
#pragma pack(pop)
static_assert(sizeof(TFSyntaxDescNup) == 18, "the n-up words stand at bytes 10 and 14");

// The look of a description's headings and columns; a null member takes the
// generator's own value.
struct TFSyntaxDescStyle {
    void* templateReport;     // a live report handle whose header, detail and summary heights are reused
    const TFSyntaxDescNup* nupRecord;   // with a template: which header heights an n-up definition reuses
    const TFSyntaxDescFont* headingFont;
    const TFSyntaxDescBackground* headingBackground;
    const char16_t* headingColor;
    const char16_t* headingBorder;
    const char16_t* headingHeight;
    const TFSyntaxDescFont* columnFont;
    const TFSyntaxDescBackground* columnBackground;
    const char16_t* columnColor;
    const char16_t* columnHeight;
    const char16_t* columnBorder;
};

// Edit kinds of a display record's kind-and-flags word (the low bits; the high bits
// are the kind's flags). The kinds are tested in the order edit, ink edit, drop-down
// list box, check box, drop-down child report, radio buttons, edit mask.
enum : uint32_t {
    TF_SYNTAX_EDIT = 0x01,
    TF_SYNTAX_DDLB = 0x02,
    TF_SYNTAX_CHECKBOX = 0x04,
    TF_SYNTAX_RADIOBUTTONS = 0x08,
    TF_SYNTAX_DDTF = 0x10,
    TF_SYNTAX_EDITMASK = 0x20,
    TF_SYNTAX_INKEDIT = 0x40,
};

// The display record of a description column or computed field: its texts as the
// description gives them (null: not given; numbers as text), the edit fields for
// columns only.
struct TFSyntaxDescDisplay {
    const char16_t* format;
    TFSyntaxDescFont font;
    const char16_t* backgroundMode;
    const char16_t* backgroundColor;
    const char16_t* color;
    const char16_t* width;
    const char16_t* height;
    const char16_t* y;
    const char16_t* alignment;
    const char16_t* border;
    uint32_t kindFlags;
    const char16_t* childName;       // a drop-down child report's name
    const char16_t* displayColumn;   // its display column, or the spin range of an edit mask
    const char16_t* dataColumn;
    const char16_t* mask;            // the mask of an edit mask, or the format of an edit
    int16_t percentWidth;
    int16_t limit;                   // the limit, the radio buttons' columns or the spin increment
};

// Description type codes of a column; any other code is character data.
enum : uint8_t {
    TF_SYNTAX_NUMBER = 2,
    TF_SYNTAX_DATETIME = 3,
    TF_SYNTAX_DATE = 4,
    TF_SYNTAX_TIME = 5,
    TF_SYNTAX_BLOB = 7,
    TF_SYNTAX_DECIMAL = 10,
    TF_SYNTAX_REAL = 11,
    TF_SYNTAX_LONG = 12,
    TF_SYNTAX_ULONG = 13,
};

struct TFSyntaxDescColumn {
    char16_t dbName[TF_SYNTAX_NAME_CHARS];
    char16_t dbAlias[TF_SYNTAX_NAME_CHARS];
    char16_t generatedName[TF_SYNTAX_NAME_CHARS];   // filled by the generator
    uint8_t type;
    uint32_t length;              // characters; also the width in characters without a width
    const char16_t* heading;      // null: made from the database name
    int16_t decimals;
    int32_t width;                // units, 0: computed (the generator stores it back)
    const char16_t* expression;   // set: a computed field
    const TFSyntaxDescDisplay* display;   // display record (edit style, look and format), or null
    uint32_t key;                 // 1: part of the key
};

// A result-set description. A description without a web-service assembly has no web
// service. `columns` points at `columnCount` columns.
struct TFSyntaxDesc {
    const TFSyntaxDescStyle* style;
    int16_t columnCount;
    const char16_t* wsAssembly;
    const char16_t* wsNamespace;
    const char16_t* wsClassName;
    const char16_t* wsMethod;
    const char16_t* wsMethodDefinition;
    const char16_t* wsStructureName;
    const char16_t* wsInputParms;
    const char16_t* wsWsdl;       // or null
    int32_t wsResultSetParm;
    TFSyntaxDescColumn* columns;
};

// Retrieval-argument type codes.
enum : uint8_t {
    TF_SYNTAX_ARG_NUMBER = 1, TF_SYNTAX_ARG_NUMBERLIST, TF_SYNTAX_ARG_STRING, TF_SYNTAX_ARG_STRINGLIST,
    TF_SYNTAX_ARG_DATETIME, TF_SYNTAX_ARG_DATETIMELIST, TF_SYNTAX_ARG_DATE, TF_SYNTAX_ARG_DATELIST,
    TF_SYNTAX_ARG_TIME, TF_SYNTAX_ARG_TIMELIST, TF_SYNTAX_ARG_DECIMAL, TF_SYNTAX_ARG_DECIMALLIST,
};

struct TFSyntaxArg {
    char16_t name[129];
    uint8_t type;
    uint8_t reserved[200];
};

struct TFSyntaxArgList {
    int16_t unused;
    int16_t count;
    const TFSyntaxArg* arguments;
};

// The definition text from a description. `group` is the allocation group of the
// answer on `heap` (0 for none); sql, args and style may be null.
TF_EXPORT char16_t* tfSyntaxFromDesc(ZVHeap* heap, uint32_t group, TFSyntaxDesc* desc, const char16_t* sql,
                                     const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer);

// The definition text from a SELECT or procedure call described on the transaction.
TF_EXPORT char16_t* tfSyntaxFromSQL(ZVHeap* heap, uint32_t group, ZVDbiTransaction* transaction,
                                    const char16_t* sql, const TFSyntaxArgList* args, const char16_t* style,
                                    char16_t* errorBuffer);
