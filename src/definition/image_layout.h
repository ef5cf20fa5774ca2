/*
 * The layouts of the compiled definition image: the kinds of block the image holds and,
 * for each record kind, the table of its fields at their fixed offsets in the block.
 * One table per kind drives the writer (image_save.h), the reader (image_load.h) and
 * the byte-order swaps of a reader whose byte order differs from the writer's.
 *
 * In memory the records are ordinary structs (pointers 8 bytes wide); in the image
 * every integer is little-endian as written here, every pointer a 4-byte block
 * number (0 for none). A field names the member it stands for, the width it takes in
 * the block and, for a pointer, the kind of block it refers to.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

struct TFAttrValue;
struct TFExprNode;
struct TFFontRecord;
struct TFLinkBlock;
struct TFWebServiceSource;

// The kinds of block. A block is of one kind only: a number used for two kinds
// refuses the image.
enum TFImageBlockKind : uint8_t {
    TF_IMAGE_UNUSED = 0,      // not (yet) referred to
    TF_IMAGE_REPORT,          // the report record (block 1)
    TF_IMAGE_BAND,            // a band record
    TF_IMAGE_GROUP,           // a group record with its "by" values
    TF_IMAGE_TABLE,           // the table record with its column descriptors
    TF_IMAGE_OBJECT,          // a layout object, sized by its kind
    TF_IMAGE_FONT,            // a font record
    TF_IMAGE_LINK,            // the link attributes of an object
    TF_IMAGE_INK,             // the ink settings of a column
    TF_IMAGE_EDIT,            // edit-style records: edit, ink edit, drop-down report,
    TF_IMAGE_INKEDIT,         //   check box, edit mask
    TF_IMAGE_DDTF,
    TF_IMAGE_CHECKBOX,
    TF_IMAGE_EDITMASK,
    TF_IMAGE_WEBSERVICE,      // a web-service source
    TF_IMAGE_STRING,          // UTF-16 text with its terminator
    TF_IMAGE_COUNTED,         // a counted (reference-counted) text
    TF_IMAGE_NODE,            // an expression node, sized by its opcode
    TF_IMAGE_SORTKEYS,        // the table's sort keys
    TF_IMAGE_DISTINCT,        // the distinct list of an aggregate
    TF_IMAGE_WORDS,           // a counted list of 16-bit numbers
    TF_IMAGE_ARGUMENTS,       // retrieval arguments
    TF_IMAGE_ARGREFS,         // the colon references of the retrieve text
    TF_IMAGE_METHODS,         // the three update methods
    TF_IMAGE_METHOD,          // one update method
    TF_IMAGE_METHODARGS,      // the arguments of an update method
    TF_IMAGE_CROSSTAB,        // the table's crosstab data texts
    TF_IMAGE_ROWS,            // the definition rows: one row block each
    TF_IMAGE_ROW,             // one definition row: one item block per column
    TF_IMAGE_VALUE4,          // an item of 4, 8, 12 or 16 bytes (long, ulong and real;
    TF_IMAGE_VALUE8,          //   number; date, time and datetime; decimal)
    TF_IMAGE_VALUE12,
    TF_IMAGE_VALUE16,
    TF_IMAGE_NESTARGS,        // the arguments of a nested report
    TF_IMAGE_XMLIMPORT,       // the XML import settings: the template name
    TF_IMAGE_XMLEXPORT,       // the XML export settings with their first template
    TF_IMAGE_XMLTEMPLATE,     // one XML export template: its links and item texts
    TF_IMAGE_WEBBLOCK,        // one web settings block with its link arguments
    TF_IMAGE_PDFEXPORT,       // the PDF export settings: the method and the two options
    TF_IMAGE_TREE,            // the tree settings (44 bytes)
    TF_IMAGE_TREELEVEL,       // one tree level: four attribute values and the two links
    TF_IMAGE_TREEEXTENSION,   // the tree's two later switches in eight words
    TF_IMAGE_RICHTEXT,        // the rich-text settings (58 bytes)
    TF_IMAGE_XHTMLLIST,       // the XHTML export list: its owner, template in use, first template
    TF_IMAGE_XHTMLTEMPLATE,   // one XHTML export template: its links, name, comment and XHTML
    TF_IMAGE_KIND_COUNT,
};

// What a field holds. Numbers take their width in the block; the others are block
// numbers of the kind named.
enum TFImageValue : uint8_t {
    TF_IV_U8, TF_IV_I8, TF_IV_U16, TF_IV_I16, TF_IV_CHAR16, TF_IV_U32, TF_IV_I32, TF_IV_F64,
    TF_IV_DATETIME, TF_IV_DECIMAL,
    TF_IV_STRING,         // char16_t*, a string block
    TF_IV_ATTR,           // TFAttrValue*, a node block of an attribute kind the field takes
    TF_IV_NODE,           // TFExprNode*, a node block of any kind
    TF_IV_FONT,           // TFFontRecord*
    TF_IV_LINK,           // TFLinkBlock*
    TF_IV_WEBSERVICE,     // TFWebServiceSource*
    TF_IV_REF,            // a block number the record's own code writes and reads
};

// The attribute kinds a field takes (the compile kind of its values and what a
// Modify may put there).
enum TFAttrClass : uint8_t {
    TF_AC_NONE,
    TF_AC_BOOLEAN,        // 34
    TF_AC_WHOLE,          // 36 (or 299 for a decimal expression)
    TF_AC_TEXT,           // 37
    TF_AC_FORMAT,         // 38
    TF_AC_POINTER,        // 43
    TF_AC_ANY,            // any attribute kind but the list
    TF_AC_LIST_ITEM,      // the items of a list: 34, 35, 37, 40, 41, 299
    TF_AC_LIST,           // 182, a list of expressions
};

struct TFImageField {
    uint16_t offset;
    TFImageValue value;
    TFAttrClass attrClass;
    // The member in the record; null for a field the record's own code handles.
    void* (*member)(void*);
    // A pointer the record always has (a compiled report never leaves it null): an
    // image without it is refused.
    bool required = false;
};

struct TFImageLayout {
    uint32_t size;                  // bytes of the fixed part
    const TFImageField* fields;
    size_t count;
};

// Repeated entries that follow a fixed part: their count sits in the fixed part
// (16 or 32 bits wide) or follows from the block's size.
struct TFImageEntries {
    const TFImageLayout* entry;     // null: none
    uint32_t stride;
    uint16_t countOffset;
    uint8_t countWidth;             // 2 or 4; 0: the size gives the count
    uint8_t trailer;                // bytes after the entries (a text's terminator)
};

struct TFImageShape {
    const TFImageLayout* fixed;
    TFImageEntries entries;
};


// Whether an attribute of the kind (opcode) may stand in a field of the class.
bool tfAttrClassTakes(TFAttrClass attrClass, int opcode);

// The shape of a block of the kind with these bytes (objects by their kind word,
// nodes by their opcode, read in the image's byte order); false when the bytes name
// a kind or opcode the image cannot hold. The size the shape gives is checked by
// tfImageShapeSize.
bool tfImageBlockShape(TFImageBlockKind kind, const uint8_t* bytes, uint32_t size, bool swapped, TFImageShape* out);
// The size a block of the shape must have, with its count read from the bytes; false
// when the fixed part does not fit in `size`.
bool tfImageShapeSize(const TFImageShape& shape, const uint8_t* bytes, uint32_t size, bool swapped, uint64_t* out);

// The record layouts.
extern const TFImageLayout tfImageReportLayout;
extern const TFImageLayout tfImageXmlImportLayout;
extern const TFImageLayout tfImageWebBlockLayout;
extern const TFImageLayout tfImagePdfExportLayout;
extern const TFImageLayout tfImageTreeLayout;
extern const TFImageLayout tfImageTreeLevelLayout;
extern const TFImageLayout tfImageTreeExtensionLayout;
extern const TFImageLayout tfImageRichTextLayout;
extern const TFImageLayout tfImageXmlExportLayout;
extern const TFImageLayout tfImageXmlTemplateLayout;
extern const TFImageLayout tfImageBandLayout;
extern const TFImageLayout tfImageGroupLayout;
extern const TFImageLayout tfImageTableLayout;
extern const TFImageLayout tfImageColumnLayout;     // one column descriptor
extern const TFImageLayout tfImageFontLayout;
extern const TFImageLayout tfImageLinkLayout;
extern const TFImageLayout tfImageInkLayout;
extern const TFImageLayout tfImageWebServiceLayout;
extern const TFImageLayout tfImageMethodLayout;
extern const TFImageLayout tfImageMethodArgLayout;  // one entry
extern const TFImageLayout tfImageArgumentLayout;   // one entry
extern const TFImageLayout tfImageArgRefLayout;     // one entry
extern const TFImageLayout tfImageSortKeyLayout;    // one entry
extern const TFImageLayout tfImageDistinctLayout;   // one entry

// The layout of an object of the kind (header and kind part); null for a kind the
// image cannot hold.
const TFImageLayout* tfImageObjectLayout(uint16_t kind);
// The layout of an edit-style record of the column's style word, and its block kind;
// null for a style without a record.
const TFImageLayout* tfImageEditLayout(uint32_t styleWord, TFImageBlockKind* kind);
// The fixed layout of a node of the opcode; null for an opcode the image cannot hold
// (unknown ones and the results of bound aggregates).
const TFImageLayout* tfImageNodeLayout(int opcode);

// The C++ type of a member for each value, checked where a field is declared.
template <TFImageValue V> struct TFImageMemberType;
template <> struct TFImageMemberType<TF_IV_U8> { using type = uint8_t; };
template <> struct TFImageMemberType<TF_IV_I8> { using type = int8_t; };
template <> struct TFImageMemberType<TF_IV_U16> { using type = uint16_t; };
template <> struct TFImageMemberType<TF_IV_I16> { using type = int16_t; };
template <> struct TFImageMemberType<TF_IV_CHAR16> { using type = char16_t; };
template <> struct TFImageMemberType<TF_IV_U32> { using type = uint32_t; };
template <> struct TFImageMemberType<TF_IV_I32> { using type = int32_t; };
template <> struct TFImageMemberType<TF_IV_F64> { using type = double; };
template <> struct TFImageMemberType<TF_IV_DATETIME> { using type = TFDateTime; };
template <> struct TFImageMemberType<TF_IV_DECIMAL> { using type = TFDecimal; };
template <> struct TFImageMemberType<TF_IV_STRING> { using type = char16_t*; };
template <> struct TFImageMemberType<TF_IV_ATTR> { using type = TFAttrValue*; };
template <> struct TFImageMemberType<TF_IV_NODE> { using type = TFExprNode*; };
template <> struct TFImageMemberType<TF_IV_FONT> { using type = TFFontRecord*; };
template <> struct TFImageMemberType<TF_IV_LINK> { using type = TFLinkBlock*; };
template <> struct TFImageMemberType<TF_IV_WEBSERVICE> { using type = TFWebServiceSource*; };
