/*
 * The field tables of the compiled definition image (see image_layout.h), one per
 * record kind, and the shapes of the blocks built from them. The offsets are those of
 * the stored records; members that only live at run time (caches, window handles,
 * painter objects, row buffers) have no field, so they are stored as 0 and come back
 * as they are in a freshly compiled report.
 */
#include <array>
#include "definition/image_layout.h"

#include "definition/image_node_layouts.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/graph_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "objects/edit_style.h"
#include "platform/little_endian.h"

namespace {

// Builds one table row whose accessor returns the address of the member itself, so the caller can
// read or fill it in place. `member` is pasted as text, so nested names and array elements such as
// `header.name` or `resolutionX[0]` work. The decltype of an array element is a reference, which
// is why remove_cvref_t is applied before the types are compared. If a member's type no longer
// matches its stored value kind, the build stops here. The lambda captures nothing, so it converts
// to a plain function pointer; it must be called with a pointer to exactly `Record`.
#define TF_FIELD(Record, offset, value, member)                                                                    \
    TFImageField {                                                                                                 \
        offset, value, TF_AC_NONE, [](void* r) -> void* {                                                          \
            static_assert(std::is_same_v<std::remove_cvref_t<decltype(static_cast<Record*>(r)->member)>,           \
                                         TFImageMemberType<value>::type>);                                         \
            return &static_cast<Record*>(r)->member;                                                               \
        }                                                                                                          \
    }
// Like TF_FIELD, but the member must be a TFAttrValue pointer and the row also carries an
// attribute class. tfAttrClassTakes says which opcodes each class admits. The accessor returns the
// address of the pointer, not the pointer, so the attribute can be replaced as well as read.
#define TF_ATTR(Record, offset, attrClass, member)                                                                 \
    TFImageField {                                                                                                 \
        offset, TF_IV_ATTR, attrClass, [](void* r) -> void* {                                                      \
            static_assert(std::is_same_v<std::remove_cvref_t<decltype(static_cast<Record*>(r)->member)>, TFAttrValue*>); \
            return &static_cast<Record*>(r)->member;                                                               \
        }                                                                                                          \
    }
// A pointer field the record always has.
#define TF_NEEDED(Record, offset, value, member)                                                                   \
    TFImageField {                                                                                                 \
        offset, value, TF_AC_NONE,                                                                                 \
            [](void* r) -> void* {                                                                                 \
                static_assert(std::is_same_v<std::remove_cvref_t<decltype(static_cast<Record*>(r)->member)>,       \
                                             TFImageMemberType<value>::type>);                                     \
                return &static_cast<Record*>(r)->member;                                                           \
            },                                                                                                     \
            true                                                                                                   \
    }
// A field the record's own code writes and reads (a number of the given width, or a
// block number).
#define TF_OWN(offset, value) TFImageField{offset, value, TF_AC_NONE, nullptr}

// Ties a field table to its stored size. N is deduced from the array, so the row count can't drift
// when a row is added or removed. The size is given by hand and isn't checked against the offsets:
// the last field's offset plus its width must not exceed it.
template <size_t N>
constexpr TFImageLayout layout(uint32_t size, const TFImageField (&fields)[N]) {
    // Only the array's address is kept, so `fields` has to outlive the layout. The tables passed
    // in have static storage, which meets that.
    return TFImageLayout{size, fields, N};
}

// ---------------------------------------------------------------------------------
// The report record (1028 bytes).

// The tag at 0 is four ASCII bytes, written as they are.
const TFImageField kReportFields[] = {
    TF_OWN(28, TF_IV_REF), TF_OWN(32, TF_IV_REF), TF_OWN(36, TF_IV_REF), TF_OWN(40, TF_IV_REF),
    TF_OWN(44, TF_IV_REF), TF_OWN(48, TF_IV_REF), TF_OWN(52, TF_IV_REF), TF_OWN(56, TF_IV_REF),
    TF_FIELD(TFReportRecord, 128, TF_IV_U16, charWidth),
    TF_FIELD(TFReportRecord, 130, TF_IV_U16, charHeight),
    TF_FIELD(TFReportRecord, 132, TF_IV_U16, resolutionX[0]),
    TF_FIELD(TFReportRecord, 134, TF_IV_U16, resolutionX[1]),
    TF_FIELD(TFReportRecord, 136, TF_IV_U16, resolutionY[0]),
    TF_FIELD(TFReportRecord, 138, TF_IV_U16, resolutionY[1]),
    TF_FIELD(TFReportRecord, 148, TF_IV_U16, groupCount),
    TF_FIELD(TFReportRecord, 164, TF_IV_I32, color),
    TF_FIELD(TFReportRecord, 268, TF_IV_U16, wordBeforeUnits),
    TF_FIELD(TFReportRecord, 270, TF_IV_U16, units),
    TF_FIELD(TFReportRecord, 296, TF_IV_I32, currentRow),
    TF_FIELD(TFReportRecord, 336, TF_IV_I32, timerInterval),
    TF_FIELD(TFReportRecord, 352, TF_IV_I32, objectCount),
    TF_FIELD(TFReportRecord, 372, TF_IV_STRING, sparseNames),
    TF_FIELD(TFReportRecord, 384, TF_IV_U16, processing),
    TF_FIELD(TFReportRecord, 392, TF_IV_I32, gridColor),
    TF_FIELD(TFReportRecord, 400, TF_IV_STRING, printDocumentName),
    TF_FIELD(TFReportRecord, 404, TF_IV_STRING, printerName),
    TF_FIELD(TFReportRecord, 408, TF_IV_STRING, printFileName),
    TF_FIELD(TFReportRecord, 412, TF_IV_STRING, printPageRange),
    TF_FIELD(TFReportRecord, 416, TF_IV_I32, printMargins[0]),
    TF_FIELD(TFReportRecord, 420, TF_IV_I32, printMargins[1]),
    TF_FIELD(TFReportRecord, 424, TF_IV_I32, printMargins[2]),
    TF_FIELD(TFReportRecord, 428, TF_IV_I32, printMargins[3]),
    TF_FIELD(TFReportRecord, 432, TF_IV_I32, printColumnWidth),
    TF_FIELD(TFReportRecord, 436, TF_IV_U16, printOrientation),
    TF_FIELD(TFReportRecord, 438, TF_IV_U16, paperSize),
    TF_FIELD(TFReportRecord, 440, TF_IV_U16, paperSource),
    TF_FIELD(TFReportRecord, 442, TF_IV_U16, copies),
    TF_FIELD(TFReportRecord, 444, TF_IV_U16, printQuality),
    TF_FIELD(TFReportRecord, 446, TF_IV_U16, printColor),
    TF_FIELD(TFReportRecord, 448, TF_IV_U16, duplex),
    TF_FIELD(TFReportRecord, 450, TF_IV_U16, printScale),
    TF_FIELD(TFReportRecord, 452, TF_IV_U16, printColumns),
    TF_FIELD(TFReportRecord, 454, TF_IV_U16, pageRangeInclude),
    TF_FIELD(TFReportRecord, 480, TF_IV_U32, printFlags),
    TF_FIELD(TFReportRecord, 492, TF_IV_STRING, labelName),
    TF_FIELD(TFReportRecord, 496, TF_IV_U16, labelLayout[0]),
    TF_FIELD(TFReportRecord, 498, TF_IV_U16, labelLayout[1]),
    TF_FIELD(TFReportRecord, 500, TF_IV_U16, labelLayout[2]),
    TF_FIELD(TFReportRecord, 502, TF_IV_U16, labelLayout[3]),
    TF_FIELD(TFReportRecord, 504, TF_IV_U16, labelLayout[4]),
    TF_FIELD(TFReportRecord, 506, TF_IV_U16, labelLayout[5]),
    TF_FIELD(TFReportRecord, 508, TF_IV_U16, labelLayout[6]),
    TF_FIELD(TFReportRecord, 510, TF_IV_U16, labelLayout[7]),
    TF_FIELD(TFReportRecord, 512, TF_IV_U16, labelLayout[8]),
    TF_FIELD(TFReportRecord, 514, TF_IV_U16, labelLayout[9]),
    TF_FIELD(TFReportRecord, 516, TF_IV_U16, labelLayout[10]),
    TF_FIELD(TFReportRecord, 520, TF_IV_I32, rowsPerDetail),
    TF_ATTR(TFReportRecord, 524, TF_AC_POINTER, pointer),
    TF_FIELD(TFReportRecord, 528, TF_IV_I16, zoom),
    TF_FIELD(TFReportRecord, 554, TF_IV_U16, previewZoom),
    TF_FIELD(TFReportRecord, 566, TF_IV_U16, gridLines),
    TF_FIELD(TFReportRecord, 572, TF_IV_STRING, messageTitle),
    TF_FIELD(TFReportRecord, 580, TF_IV_STRING, helpFile),
    TF_FIELD(TFReportRecord, 584, TF_IV_STRING, helpTopics[0]),
    TF_FIELD(TFReportRecord, 588, TF_IV_STRING, helpTopics[1]),
    TF_FIELD(TFReportRecord, 592, TF_IV_STRING, helpTopics[2]),
    TF_FIELD(TFReportRecord, 596, TF_IV_STRING, helpTopics[3]),
    TF_FIELD(TFReportRecord, 600, TF_IV_STRING, helpTopics[4]),
    TF_FIELD(TFReportRecord, 604, TF_IV_STRING, helpTopics[5]),
    TF_FIELD(TFReportRecord, 608, TF_IV_STRING, helpTopics[6]),
    TF_FIELD(TFReportRecord, 612, TF_IV_STRING, helpTopics[7]),
    TF_FIELD(TFReportRecord, 616, TF_IV_STRING, helpTopics[8]),
    TF_FIELD(TFReportRecord, 632, TF_IV_I16, helpCommand),
    TF_FIELD(TFReportRecord, 684, TF_IV_U16, fontBias),
    TF_FIELD(TFReportRecord, 690, TF_IV_U16, rowResize),
    TF_FIELD(TFReportRecord, 888, TF_IV_U32, state1),
    TF_FIELD(TFReportRecord, 896, TF_IV_U32, state2),
    TF_FIELD(TFReportRecord, 904, TF_IV_U32, state3),
    TF_FIELD(TFReportRecord, 968, TF_IV_I32, customPageWidth),
    TF_FIELD(TFReportRecord, 972, TF_IV_I32, customPageLength),
    // Fields the stored layout leaves to this engine.
    TF_FIELD(TFReportRecord, 992, TF_IV_U32, flags),
    TF_FIELD(TFReportRecord, 996, TF_IV_I32, nextObjectNumber),
    TF_FIELD(TFReportRecord, 1000, TF_IV_U16, storagePageSize),
    TF_FIELD(TFReportRecord, 1004, TF_IV_I32, reportWidth),
    TF_FIELD(TFReportRecord, 1008, TF_IV_STRING, oleClientClass),
    TF_FIELD(TFReportRecord, 1012, TF_IV_STRING, oleClientName),
    TF_FIELD(TFReportRecord, 1016, TF_IV_STRING, importTraceFile),
    TF_OWN(876, TF_IV_REF),   // the XML export settings
    TF_OWN(880, TF_IV_REF),   // the XML import settings
    TF_OWN(884, TF_IV_REF),   // the PDF export settings
    TF_OWN(988, TF_IV_REF),   // the tree settings
    TF_OWN(744, TF_IV_REF),   // the rich-text settings
    TF_OWN(840, TF_IV_REF),   // the web settings: htmltable, then htmlgen ... jsgen
    TF_OWN(852, TF_IV_REF),
    TF_OWN(856, TF_IV_REF),
    TF_OWN(860, TF_IV_REF),
    TF_OWN(864, TF_IV_REF),
    TF_OWN(868, TF_IV_REF),
    TF_OWN(872, TF_IV_REF),
};

// ---------------------------------------------------------------------------------
// The XML settings: import (8 bytes), export (24 bytes) and one template (40 bytes).

const TFImageField kXmlImportFields[] = {TF_OWN(0, TF_IV_U32), TF_OWN(4, TF_IV_REF)};
// The rows fill the 24 bytes without a gap: the 32-bit word at 0, references at 4, 8 and 12, two
// 16-bit numbers at 16 and 18, and a last reference at 20. As these are TF_OWN rows, no member
// type is checked at compile time; the code that moves the values has to keep to these offsets and
// widths itself.
const TFImageField kXmlExportFields[] = {
    TF_OWN(0, TF_IV_U32),  TF_OWN(4, TF_IV_REF),  TF_OWN(8, TF_IV_REF), TF_OWN(12, TF_IV_REF),
    TF_OWN(16, TF_IV_U16), TF_OWN(18, TF_IV_U16), TF_OWN(20, TF_IV_REF),
};
// Ten block numbers of four bytes each, from 0 to 36, which gives the 40 bytes of a template.
const TFImageField kXmlTemplateFields[] = {
    TF_OWN(0, TF_IV_REF),  TF_OWN(4, TF_IV_REF),  TF_OWN(8, TF_IV_REF),  TF_OWN(12, TF_IV_REF),
    TF_OWN(16, TF_IV_REF), TF_OWN(20, TF_IV_REF), TF_OWN(24, TF_IV_REF), TF_OWN(28, TF_IV_REF),
    TF_OWN(32, TF_IV_REF), TF_OWN(36, TF_IV_REF),
};

// ---------------------------------------------------------------------------------
// Bands (64 bytes) and groups (40 bytes and a value per "by" item).

const TFImageField kBandFields[] = {
    TF_OWN(0, TF_IV_REF),   // next
    TF_OWN(4, TF_IV_REF),   // previous
    TF_FIELD(TFBandRecord, 8, TF_IV_I32, height),
    TF_ATTR(TFBandRecord, 16, TF_AC_WHOLE, color),
    TF_OWN(20, TF_IV_REF),  // first object
    TF_OWN(24, TF_IV_REF),  // last object
    TF_ATTR(TFBandRecord, 32, TF_AC_POINTER, pointer),
    TF_FIELD(TFBandRecord, 36, TF_IV_I32, rect[0]),
    TF_FIELD(TFBandRecord, 40, TF_IV_I32, rect[1]),
    TF_FIELD(TFBandRecord, 44, TF_IV_I32, rect[2]),
    TF_FIELD(TFBandRecord, 48, TF_IV_I32, rect[3]),
    TF_FIELD(TFBandRecord, 52, TF_IV_U16, headerNumber),
    TF_FIELD(TFBandRecord, 54, TF_IV_U16, flag1),
    TF_FIELD(TFBandRecord, 56, TF_IV_U16, flag2),
    TF_FIELD(TFBandRecord, 58, TF_IV_U16, heightAutosize),
    TF_FIELD(TFBandRecord, 60, TF_IV_STRING, text),
};

// The count at 22 matters beyond this table: tfImageBlockShape names the same offset and width to
// find how many 4-byte values follow the fixed 40 bytes. Moving it here means moving it there too.
// The three switches at 24 to 26 are single bytes, so byte 27 has no field, and neither have bytes
// 32 to 39.
const TFImageField kGroupFields[] = {
    TF_OWN(0, TF_IV_REF),   // next
    TF_OWN(4, TF_IV_REF),   // previous
    TF_OWN(8, TF_IV_REF),   // header band
    TF_OWN(12, TF_IV_REF),  // trailer band
    TF_FIELD(TFGroupRecord, 16, TF_IV_STRING, sortText),
    TF_FIELD(TFGroupRecord, 20, TF_IV_U16, level),
    TF_OWN(22, TF_IV_U16),  // the "by" count
    TF_FIELD(TFGroupRecord, 24, TF_IV_U8, newpage),
    TF_FIELD(TFGroupRecord, 25, TF_IV_U8, resetPageCount),
    TF_FIELD(TFGroupRecord, 26, TF_IV_U8, headerSuppress),
    TF_OWN(28, TF_IV_REF),  // the column of each "by" item (words)
};
// One block number, the repeated entry of group, crosstab, nested-argument and row blocks.
const TFImageField kRefEntry[] = {TF_OWN(0, TF_IV_REF)};
// Two block numbers side by side, the repeated entry for the name and value pairs of links and web
// settings.
const TFImageField kRefPairEntry[] = {TF_OWN(0, TF_IV_REF), TF_OWN(4, TF_IV_REF)};
// An entry layout's size must equal the stride written beside it in tfImageBlockShape, since both
// are literals. This one is 4 and is used there with a stride of 4.
const TFImageLayout kRefEntryLayout = layout(4, kRefEntry);
// Used with a stride of 8: the second reference of a pair sits 4 bytes after the first.
const TFImageLayout kRefPairEntryLayout = layout(8, kRefPairEntry);

// ---------------------------------------------------------------------------------
// The table record (304 bytes and 68 per column descriptor, slot 0 included).

const TFImageField kTableFields[] = {
    TF_OWN(4, TF_IV_REF),   // sort keys
    TF_OWN(8, TF_IV_REF),   // argument references
    TF_OWN(12, TF_IV_REF),  // retrieval arguments
    TF_OWN(16, TF_IV_REF),  // key columns
    TF_OWN(20, TF_IV_REF),  // update table name
    TF_OWN(24, TF_IV_REF),  // update methods
    TF_FIELD(TFTableBlock, 36, TF_IV_U16, dataStorage),
    TF_FIELD(TFTableBlock, 40, TF_IV_I32, currentRow),
    TF_FIELD(TFTableBlock, 108, TF_IV_STRING, sourceText),
    TF_FIELD(TFTableBlock, 144, TF_IV_STRING, language),
    TF_FIELD(TFTableBlock, 168, TF_IV_STRING, sortText),
    TF_FIELD(TFTableBlock, 172, TF_IV_STRING, filterText),
    TF_FIELD(TFTableBlock, 176, TF_IV_STRING, sortSequence),
    TF_OWN(200, TF_IV_U32), // definition row count
    TF_OWN(204, TF_IV_REF), // definition rows
    TF_OWN(220, TF_IV_REF), // crosstab data
    TF_OWN(224, TF_IV_U16), // descriptor count
    TF_FIELD(TFTableBlock, 226, TF_IV_U16, computedCount),
    TF_FIELD(TFTableBlock, 228, TF_IV_U16, blobCount),
    TF_FIELD(TFTableBlock, 230, TF_IV_U16, deletedCount),
    TF_FIELD(TFTableBlock, 232, TF_IV_U16, descriptorCountCopy),
    TF_FIELD(TFTableBlock, 246, TF_IV_U16, updateWhere),
    TF_FIELD(TFTableBlock, 248, TF_IV_U32, tableFlags),
    TF_FIELD(TFTableBlock, 264, TF_IV_WEBSERVICE, webService),
    TF_FIELD(TFTableBlock, 292, TF_IV_U8, sourceKind),
};

// Offsets here count from the start of one descriptor, not of the table block. Descriptor n starts
// at 304 + 68 * n, so slot 2 starts at 440 and its name reference is at 440 + 12 = 452. The type
// and places are single bytes at 62 and 63, directly before the 16-bit flags at 64.
const TFImageField kColumnFields[] = {
    TF_FIELD(TFTableColumn, 8, TF_IV_STRING, validationMsgText),
    TF_FIELD(TFTableColumn, 12, TF_IV_STRING, name),
    TF_FIELD(TFTableColumn, 16, TF_IV_STRING, dbName),
    TF_FIELD(TFTableColumn, 20, TF_IV_STRING, dbAlias),
    TF_ATTR(TFTableColumn, 24, TF_AC_ANY, compute),
    TF_FIELD(TFTableColumn, 28, TF_IV_STRING, initial),
    TF_FIELD(TFTableColumn, 32, TF_IV_STRING, values),
    TF_FIELD(TFTableColumn, 36, TF_IV_STRING, computeText),
    TF_ATTR(TFTableColumn, 40, TF_AC_ANY, validation),
    TF_ATTR(TFTableColumn, 44, TF_AC_ANY, validationMsg),
    TF_FIELD(TFTableColumn, 48, TF_IV_STRING, validationText),
    TF_FIELD(TFTableColumn, 52, TF_IV_U32, number),
    TF_FIELD(TFTableColumn, 56, TF_IV_U32, width),
    TF_FIELD(TFTableColumn, 62, TF_IV_U8, type),
    TF_FIELD(TFTableColumn, 63, TF_IV_U8, places),
    TF_FIELD(TFTableColumn, 64, TF_IV_U16, flags),
};

// The order takes one byte, but the expression starts at 4, so bytes 1 to 3 have no field. In a
// sort-key block the entries begin after a 4-byte head: key 1 starts at 4 + 8 = 12 and its
// expression reference is at 16.
const TFImageField kSortKeyFields[] = {
    TF_FIELD(TFSortKey, 0, TF_IV_U8, order),
    TF_ATTR(TFSortKey, 4, TF_AC_ANY, expr),
};
// The expression is a TF_IV_NODE value rather than an attribute, so no attribute class limits it,
// unlike the one in a sort key.
const TFImageField kDistinctFields[] = {
    TF_FIELD(TFExprDistinctItem, 0, TF_IV_U16, type),
    TF_FIELD(TFExprDistinctItem, 4, TF_IV_NODE, expr),
};
// The name is marked as needed, while the text at 4 is an ordinary field. The last two numbers are
// 16 bits wide and fill the entry up to its 12 bytes.
const TFImageField kArgumentFields[] = {
    TF_NEEDED(TFRetrieveArg, 0, TF_IV_STRING, name),
    TF_FIELD(TFRetrieveArg, 4, TF_IV_STRING, text),
    TF_FIELD(TFRetrieveArg, 8, TF_IV_U16, type),
    TF_FIELD(TFRetrieveArg, 10, TF_IV_U16, isList),
};
// Bytes 4 to 7 have no field: the argument number stays at 8, not directly after the name. The
// name is needed here as well.
const TFImageField kArgRefFields[] = {
    TF_NEEDED(TFArgumentRef, 0, TF_IV_STRING, name),
    TF_FIELD(TFArgumentRef, 8, TF_IV_U16, argument),
};
// The web service is reached through a typed member, but the argument list at 12 is a TF_OWN row,
// because it is a block of its own with a count in front (TF_IMAGE_METHODARGS).
const TFImageField kMethodFields[] = {
    TF_FIELD(TFUpdateMethod, 0, TF_IV_U16, type),
    TF_FIELD(TFUpdateMethod, 4, TF_IV_STRING, text),
    TF_FIELD(TFUpdateMethod, 8, TF_IV_WEBSERVICE, webService),
    TF_OWN(12, TF_IV_REF),   // the arguments
};
// The leading values are packed: two single bytes at 0 and 1, then 16-bit numbers at 2 and 4. The
// references start at 8, leaving bytes 6 and 7 without a field. The entry is 20 bytes, which is
// also the stride of the method-argument block.
const TFImageField kMethodArgFields[] = {
    TF_FIELD(TFMethodArg, 0, TF_IV_U8, kind),
    TF_FIELD(TFMethodArg, 1, TF_IV_U8, mode),
    TF_FIELD(TFMethodArg, 2, TF_IV_U16, column),
    TF_FIELD(TFMethodArg, 4, TF_IV_U16, version),
    TF_FIELD(TFMethodArg, 8, TF_IV_STRING, columnName),
    TF_FIELD(TFMethodArg, 12, TF_IV_STRING, name),
    TF_ATTR(TFMethodArg, 16, TF_AC_ANY, expr),
};
// Three block numbers and no count, so this block has a fixed 12 bytes.
const TFImageField kMethodsFields[] = {TF_OWN(0, TF_IV_REF), TF_OWN(4, TF_IV_REF), TF_OWN(8, TF_IV_REF)};
// The text references run without a gap from 0 to 28; the result-set number follows at 36, so the
// four bytes at 32 have no field.
const TFImageField kWebServiceFields[] = {
    TF_FIELD(TFWebServiceSource, 0, TF_IV_STRING, assembly),
    TF_FIELD(TFWebServiceSource, 4, TF_IV_STRING, nameSpace),
    TF_FIELD(TFWebServiceSource, 8, TF_IV_STRING, className),
    TF_FIELD(TFWebServiceSource, 12, TF_IV_STRING, method),
    TF_FIELD(TFWebServiceSource, 16, TF_IV_STRING, methodDefinition),
    TF_FIELD(TFWebServiceSource, 20, TF_IV_STRING, structureName),
    TF_FIELD(TFWebServiceSource, 24, TF_IV_STRING, inputParms),
    TF_FIELD(TFWebServiceSource, 28, TF_IV_STRING, wsdl),
    TF_FIELD(TFWebServiceSource, 36, TF_IV_I32, resultSetParm),
};
// A 16-bit count at the very start of a block. It serves two layouts that differ only in size, and
// so in where the entries after it begin.
const TFImageField kCountField[] = {TF_OWN(0, TF_IV_U16)};
// The same stored form as kCountField, kept apart because it describes a repeated 16-bit element
// and not a block's head.
const TFImageField kU16Entry[] = {TF_OWN(0, TF_IV_U16)};
// The single-value tables from here to kDecimalField differ in value kind and width; each is
// paired below with a layout of the matching size: 4, 8, 12 or 16 bytes.
const TFImageField kU32Field[] = {TF_OWN(0, TF_IV_U32)};
const TFImageField kF64Field[] = {TF_OWN(0, TF_IV_F64)};
// A date-time value is stored whole in 12 bytes, not as a reference.
const TFImageField kDateTimeField[] = {TF_OWN(0, TF_IV_DATETIME)};
// A decimal value is stored whole in 16 bytes.
const TFImageField kDecimalField[] = {TF_OWN(0, TF_IV_DECIMAL)};
// The count uses two of the four bytes; the other two have no field. Entries therefore begin at
// offset 4, which keeps their 4-byte references at multiples of four.
const TFImageLayout kCountLayout = layout(4, kCountField);
// Here the entries follow the count directly at offset 2, since they are 16-bit words themselves.
// With three words the block is 2 + 3 * 2 = 8 bytes; using kCountLayout instead would shift every
// word by two.
const TFImageLayout kWordsLayout = layout(2, kCountField);
const TFImageLayout kU16EntryLayout = layout(2, kU16Entry);
const TFImageLayout kMethodsLayout = layout(12, kMethodsFields);
// Serves both as a plain 4-byte value block and as the 32-bit count at the head of a
// TF_IMAGE_COUNTED block.
const TFImageLayout kValue4Layout = layout(4, kU32Field);
const TFImageLayout kValue8Layout = layout(8, kF64Field);
const TFImageLayout kValue12Layout = layout(12, kDateTimeField);
const TFImageLayout kValue16Layout = layout(16, kDecimalField);
// A fixed part of zero bytes for blocks that consist of entries alone. tfImageBlockShape also
// starts from it, so a shape's `fixed` pointer can be followed even when the kind was refused.
const TFImageLayout kEmptyLayout{0, nullptr, 0};

// ---------------------------------------------------------------------------------
// Layout objects: the 36-byte header, then the kind part.

#define TF_OBJECT_HEADER(Record)                                                                                   \
    TF_OWN(0, TF_IV_REF), TF_OWN(4, TF_IV_REF), TF_FIELD(Record, 8, TF_IV_STRING, header.name),                    \
        TF_ATTR(Record, 12, TF_AC_WHOLE, header.visible), TF_OWN(16, TF_IV_REF),                                   \
        TF_ATTR(Record, 20, TF_AC_TEXT, header.tag), TF_ATTR(Record, 24, TF_AC_POINTER, header.pointer),           \
        TF_FIELD(Record, 32, TF_IV_U16, header.kind), TF_FIELD(Record, 34, TF_IV_U16, header.flags)
// The 16 bytes shared by objects that show text, starting right after the 36-byte header: the
// font, then background mode, background colour and text colour. The record needs members called
// font, background and color. Rows specific to an object can start at 52.
#define TF_TEXT_LIKE_START(Record)                                                                                 \
    TF_FIELD(Record, 36, TF_IV_FONT, font), TF_ATTR(Record, 40, TF_AC_WHOLE, background.mode),                     \
        TF_ATTR(Record, 44, TF_AC_WHOLE, background.color), TF_ATTR(Record, 48, TF_AC_WHOLE, color)

// Geometry is stored as x, y, height, width, with height before width; swapping the last two rows'
// offsets would still compile, since both members are of the same type. The block ends with the
// role at 100, which gives the 104 bytes of kTextLayout.
const TFImageField kTextFields[] = {
    TF_OBJECT_HEADER(TFTextRecord),
    TF_TEXT_LIKE_START(TFTextRecord),
    TF_ATTR(TFTextRecord, 52, TF_AC_WHOLE, alignment),
    TF_ATTR(TFTextRecord, 56, TF_AC_WHOLE, border),
    TF_ATTR(TFTextRecord, 60, TF_AC_WHOLE, x),
    TF_ATTR(TFTextRecord, 64, TF_AC_WHOLE, y),
    TF_ATTR(TFTextRecord, 68, TF_AC_WHOLE, height),
    TF_ATTR(TFTextRecord, 72, TF_AC_WHOLE, width),
    TF_ATTR(TFTextRecord, 76, TF_AC_TEXT, text),
    TF_FIELD(TFTextRecord, 80, TF_IV_LINK, link),
    TF_ATTR(TFTextRecord, 84, TF_AC_BOOLEAN, valueIsHtml),
    TF_ATTR(TFTextRecord, 88, TF_AC_TEXT, appendedHtml),
    TF_ATTR(TFTextRecord, 92, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFTextRecord, 96, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFTextRecord, 100, TF_IV_I32, accessibleRole),
};

// Shares its first 52 bytes with the text object but not what follows: x is at 52 here and at 60
// there, so the later rows can't be copied from one table to the other. The expression is of class
// TF_AC_ANY because its result may be of several constant kinds, while the format has a class of
// its own.
const TFImageField kComputeFields[] = {
    TF_OBJECT_HEADER(TFComputeRecord),
    TF_TEXT_LIKE_START(TFComputeRecord),
    TF_ATTR(TFComputeRecord, 52, TF_AC_WHOLE, x),
    TF_ATTR(TFComputeRecord, 56, TF_AC_WHOLE, y),
    TF_ATTR(TFComputeRecord, 60, TF_AC_WHOLE, height),
    TF_ATTR(TFComputeRecord, 64, TF_AC_WHOLE, width),
    TF_ATTR(TFComputeRecord, 68, TF_AC_FORMAT, format),
    TF_ATTR(TFComputeRecord, 72, TF_AC_ANY, expression),
    TF_ATTR(TFComputeRecord, 76, TF_AC_WHOLE, alignment),
    TF_ATTR(TFComputeRecord, 80, TF_AC_WHOLE, border),
    TF_FIELD(TFComputeRecord, 84, TF_IV_LINK, link),
    TF_ATTR(TFComputeRecord, 88, TF_AC_BOOLEAN, valueIsHtml),
    TF_ATTR(TFComputeRecord, 92, TF_AC_TEXT, appendedHtml),
    TF_FIELD(TFComputeRecord, 100, TF_IV_U16, number),
    TF_FIELD(TFComputeRecord, 102, TF_IV_U16, crosstabRepeat),
    TF_FIELD(TFComputeRecord, 104, TF_IV_U16, lineRemove),
    TF_FIELD(TFComputeRecord, 108, TF_IV_U16, multiline),
    TF_ATTR(TFComputeRecord, 112, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFComputeRecord, 116, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFComputeRecord, 120, TF_IV_I32, accessibleRole),
};

// The edit-style record at 116 is a separate block whose shape depends on the style;
// tfImageEditLayout makes that choice. The accelerator is a single 16-bit character stored in
// place, not a text reference. The last field ends at 156 although the record takes 176 bytes, so
// the final 20 bytes have no field.
const TFImageField kColumnObjectFields[] = {
    TF_OBJECT_HEADER(TFColumnRecord),
    TF_TEXT_LIKE_START(TFColumnRecord),
    TF_ATTR(TFColumnRecord, 52, TF_AC_WHOLE, x),
    TF_ATTR(TFColumnRecord, 56, TF_AC_WHOLE, y),
    TF_ATTR(TFColumnRecord, 60, TF_AC_WHOLE, height),
    TF_ATTR(TFColumnRecord, 64, TF_AC_WHOLE, width),
    TF_ATTR(TFColumnRecord, 68, TF_AC_WHOLE, alignment),
    TF_ATTR(TFColumnRecord, 72, TF_AC_WHOLE, border),
    TF_ATTR(TFColumnRecord, 76, TF_AC_FORMAT, format),
    TF_ATTR(TFColumnRecord, 80, TF_AC_WHOLE, protect),
    TF_FIELD(TFColumnRecord, 84, TF_IV_I32, rowInDetail),
    TF_FIELD(TFColumnRecord, 88, TF_IV_U16, columnId),
    TF_FIELD(TFColumnRecord, 90, TF_IV_U16, tabSequence),
    TF_FIELD(TFColumnRecord, 92, TF_IV_U32, editStyle),
    TF_FIELD(TFColumnRecord, 96, TF_IV_LINK, link),
    TF_ATTR(TFColumnRecord, 100, TF_AC_BOOLEAN, valueIsHtml),
    TF_ATTR(TFColumnRecord, 104, TF_AC_TEXT, appendedHtml),
    TF_FIELD(TFColumnRecord, 112, TF_IV_STRING, editName),
    TF_OWN(116, TF_IV_REF),   // the edit-style record
    TF_FIELD(TFColumnRecord, 120, TF_IV_U16, limit),
    TF_FIELD(TFColumnRecord, 124, TF_IV_U16, imeMode),
    TF_FIELD(TFColumnRecord, 130, TF_IV_CHAR16, accelerator),
    TF_FIELD(TFColumnRecord, 136, TF_IV_U16, flags2),
    TF_ATTR(TFColumnRecord, 140, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFColumnRecord, 144, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFColumnRecord, 148, TF_IV_I32, accessibleRole),
    TF_OWN(152, TF_IV_REF),   // the ink settings
};

// The pen and brush runs: their values and re-create flags (the painter's cached
// objects stay out of the image).
#define TF_PEN_RUN(Record, at, run)                                                                                \
    TF_ATTR(Record, at, TF_AC_WHOLE, run.style), TF_ATTR(Record, at + 4, TF_AC_WHOLE, run.width),                  \
        TF_ATTR(Record, at + 8, TF_AC_WHOLE, run.color), TF_FIELD(Record, at + 16, TF_IV_U16, run.recreate)
// A brush run takes 16 bytes: values at +0 and +4, the flag at +12, and nothing described at +8. A
// pen run takes 20 in the same way, with its gap at +12. In the rectangle the pen at 36 therefore
// ends at 56, where the brush starts, and the brush ends at 72, where the background starts.
#define TF_BRUSH_RUN(Record, at, run)                                                                              \
    TF_ATTR(Record, at, TF_AC_WHOLE, run.hatch), TF_ATTR(Record, at + 4, TF_AC_WHOLE, run.color),                  \
        TF_FIELD(Record, at + 12, TF_IV_U16, run.recreate)
// Mode and colour take 8 bytes and have no re-create flag, as they hold no painter object. In the
// rectangle 72 + 8 = 80, the offset of x.
#define TF_BACKGROUND_RUN(Record, at, run)                                                                         \
    TF_ATTR(Record, at, TF_AC_WHOLE, run.mode), TF_ATTR(Record, at + 4, TF_AC_WHOLE, run.color)

// Rectangle and ellipse.
const TFImageField kRectFields[] = {
    TF_OBJECT_HEADER(TFRectRecord),
    TF_PEN_RUN(TFRectRecord, 36, pen),
    TF_BRUSH_RUN(TFRectRecord, 56, brush),
    TF_BACKGROUND_RUN(TFRectRecord, 72, background),
    TF_ATTR(TFRectRecord, 80, TF_AC_WHOLE, x),
    TF_ATTR(TFRectRecord, 84, TF_AC_WHOLE, y),
    TF_ATTR(TFRectRecord, 88, TF_AC_WHOLE, height),
    TF_ATTR(TFRectRecord, 92, TF_AC_WHOLE, width),
};

// The stored form is a rectangle followed by two corner sizes at 96 and 100. The header rows are
// written out because TF_OBJECT_HEADER expects `header` directly in the record, and here it lies
// inside `rect`. A change to the header macro has to be repeated in these rows.
const TFImageField kRoundRectFields[] = {
    TF_OWN(0, TF_IV_REF),
    TF_OWN(4, TF_IV_REF),
    TF_FIELD(TFRoundRectRecord, 8, TF_IV_STRING, rect.header.name),
    TF_ATTR(TFRoundRectRecord, 12, TF_AC_WHOLE, rect.header.visible),
    TF_OWN(16, TF_IV_REF),
    TF_ATTR(TFRoundRectRecord, 20, TF_AC_TEXT, rect.header.tag),
    TF_ATTR(TFRoundRectRecord, 24, TF_AC_POINTER, rect.header.pointer),
    TF_FIELD(TFRoundRectRecord, 32, TF_IV_U16, rect.header.kind),
    TF_FIELD(TFRoundRectRecord, 34, TF_IV_U16, rect.header.flags),
    TF_PEN_RUN(TFRoundRectRecord, 36, rect.pen),
    TF_BRUSH_RUN(TFRoundRectRecord, 56, rect.brush),
    TF_BACKGROUND_RUN(TFRoundRectRecord, 72, rect.background),
    TF_ATTR(TFRoundRectRecord, 80, TF_AC_WHOLE, rect.x),
    TF_ATTR(TFRoundRectRecord, 84, TF_AC_WHOLE, rect.y),
    TF_ATTR(TFRoundRectRecord, 88, TF_AC_WHOLE, rect.height),
    TF_ATTR(TFRoundRectRecord, 92, TF_AC_WHOLE, rect.width),
    TF_ATTR(TFRoundRectRecord, 96, TF_AC_WHOLE, ellipseHeight),
    TF_ATTR(TFRoundRectRecord, 100, TF_AC_WHOLE, ellipseWidth),
};

// The background comes before the pen here, the reverse of the rectangle: 36 + 8 = 44 for the pen,
// and 44 + 20 = 64 for the first end point. A line stores two points in place of a position and a
// size.
const TFImageField kLineFields[] = {
    TF_OBJECT_HEADER(TFLineRecord),
    TF_BACKGROUND_RUN(TFLineRecord, 36, background),
    TF_PEN_RUN(TFLineRecord, 44, pen),
    TF_ATTR(TFLineRecord, 64, TF_AC_WHOLE, x1),
    TF_ATTR(TFLineRecord, 68, TF_AC_WHOLE, y1),
    TF_ATTR(TFLineRecord, 72, TF_AC_WHOLE, x2),
    TF_ATTR(TFLineRecord, 76, TF_AC_WHOLE, y2),
};

// The border is at 56, not right after the shared text part, so the four bytes at 52 have no
// field. The rows from there on are four bytes apart up to the role at 88.
const TFImageField kGroupBoxFields[] = {
    TF_OBJECT_HEADER(TFGroupBoxRecord),
    TF_TEXT_LIKE_START(TFGroupBoxRecord),
    TF_ATTR(TFGroupBoxRecord, 56, TF_AC_WHOLE, border),
    TF_ATTR(TFGroupBoxRecord, 60, TF_AC_WHOLE, x),
    TF_ATTR(TFGroupBoxRecord, 64, TF_AC_WHOLE, y),
    TF_ATTR(TFGroupBoxRecord, 68, TF_AC_WHOLE, height),
    TF_ATTR(TFGroupBoxRecord, 72, TF_AC_WHOLE, width),
    TF_ATTR(TFGroupBoxRecord, 76, TF_AC_TEXT, text),
    TF_ATTR(TFGroupBoxRecord, 80, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFGroupBoxRecord, 84, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFGroupBoxRecord, 88, TF_IV_I32, accessibleRole),
};

// The loaded picture of a button or picture object stays out of the image.
const TFImageField kButtonFields[] = {
    TF_OBJECT_HEADER(TFButtonRecord),
    TF_TEXT_LIKE_START(TFButtonRecord),
    TF_ATTR(TFButtonRecord, 52, TF_AC_WHOLE, action),
    TF_ATTR(TFButtonRecord, 56, TF_AC_WHOLE, border),
    TF_ATTR(TFButtonRecord, 60, TF_AC_WHOLE, vTextAlign),
    TF_ATTR(TFButtonRecord, 64, TF_AC_WHOLE, hTextAlign),
    TF_ATTR(TFButtonRecord, 68, TF_AC_TEXT, filename),
    TF_ATTR(TFButtonRecord, 72, TF_AC_WHOLE, x),
    TF_ATTR(TFButtonRecord, 76, TF_AC_WHOLE, y),
    TF_ATTR(TFButtonRecord, 80, TF_AC_WHOLE, height),
    TF_ATTR(TFButtonRecord, 84, TF_AC_WHOLE, width),
    TF_ATTR(TFButtonRecord, 88, TF_AC_TEXT, text),
    TF_ATTR(TFButtonRecord, 92, TF_AC_WHOLE, transparentColor),
    TF_ATTR(TFButtonRecord, 96, TF_AC_WHOLE, rotation),
    TF_ATTR(TFButtonRecord, 100, TF_AC_WHOLE, page),
    TF_FIELD(TFButtonRecord, 108, TF_IV_U16, buttonFlags),
    TF_ATTR(TFButtonRecord, 116, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFButtonRecord, 120, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFButtonRecord, 124, TF_IV_I32, accessibleRole),
};

// A picture has no font or text colours, so its own rows start directly after the header at 36.
// The four bytes at 80, between the page and the link, have no field.
const TFImageField kBitmapFields[] = {
    TF_OBJECT_HEADER(TFBitmapRecord),
    TF_ATTR(TFBitmapRecord, 36, TF_AC_TEXT, filename),
    TF_ATTR(TFBitmapRecord, 40, TF_AC_WHOLE, x),
    TF_ATTR(TFBitmapRecord, 44, TF_AC_WHOLE, y),
    TF_ATTR(TFBitmapRecord, 48, TF_AC_WHOLE, height),
    TF_ATTR(TFBitmapRecord, 52, TF_AC_WHOLE, width),
    TF_ATTR(TFBitmapRecord, 56, TF_AC_WHOLE, stretch),
    TF_ATTR(TFBitmapRecord, 60, TF_AC_WHOLE, invert),
    TF_ATTR(TFBitmapRecord, 64, TF_AC_WHOLE, border),
    TF_ATTR(TFBitmapRecord, 68, TF_AC_WHOLE, transparentColor),
    TF_ATTR(TFBitmapRecord, 72, TF_AC_WHOLE, rotation),
    TF_ATTR(TFBitmapRecord, 76, TF_AC_WHOLE, page),
    TF_FIELD(TFBitmapRecord, 84, TF_IV_LINK, link),
    TF_ATTR(TFBitmapRecord, 88, TF_AC_TEXT, appendedHtml),
    TF_ATTR(TFBitmapRecord, 92, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFBitmapRecord, 96, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFBitmapRecord, 100, TF_IV_I32, accessibleRole),
};

// The nested report's argument block is its own (TF_IMAGE_NESTARGS).
const TFImageField kNestedReportFields[] = {
    TF_OBJECT_HEADER(TFNestedReportRecord),
    TF_ATTR(TFNestedReportRecord, 36, TF_AC_WHOLE, x),
    TF_ATTR(TFNestedReportRecord, 40, TF_AC_WHOLE, y),
    TF_ATTR(TFNestedReportRecord, 44, TF_AC_WHOLE, height),
    TF_ATTR(TFNestedReportRecord, 48, TF_AC_WHOLE, width),
    TF_ATTR(TFNestedReportRecord, 52, TF_AC_WHOLE, border),
    TF_FIELD(TFNestedReportRecord, 56, TF_IV_STRING, criteria),
    TF_FIELD(TFNestedReportRecord, 60, TF_IV_STRING, dataObject),
    TF_OWN(68, TF_IV_REF),
    TF_FIELD(TFNestedReportRecord, 72, TF_IV_U16, number),
    TF_FIELD(TFNestedReportRecord, 74, TF_IV_U16, reportFlags),
    TF_ATTR(TFNestedReportRecord, 76, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFNestedReportRecord, 80, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFNestedReportRecord, 84, TF_IV_I32, accessibleRole),
};

// Columns, rows and values are of class TF_AC_LIST, which admits only an expression list as the
// root operation. The object has no position or size of its own here. The two switches are single
// bytes at 60 and 61, so the next reference starts at 64.
const TFImageField kCrosstabFields[] = {
    TF_OBJECT_HEADER(TFCrosstabRecord),
    TF_ATTR(TFCrosstabRecord, 36, TF_AC_LIST, columns),
    TF_ATTR(TFCrosstabRecord, 40, TF_AC_LIST, rows),
    TF_ATTR(TFCrosstabRecord, 44, TF_AC_LIST, values),
    TF_FIELD(TFCrosstabRecord, 48, TF_IV_STRING, sourceNames),
    TF_FIELD(TFCrosstabRecord, 52, TF_IV_I32, aggregatesBefore),
    TF_FIELD(TFCrosstabRecord, 56, TF_IV_I32, aggregatesAfter),
    TF_FIELD(TFCrosstabRecord, 60, TF_IV_U8, crosstabOnly),
    TF_FIELD(TFCrosstabRecord, 61, TF_IV_U8, isStatic),
    TF_ATTR(TFCrosstabRecord, 64, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFCrosstabRecord, 68, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFCrosstabRecord, 72, TF_IV_I32, accessibleRole),
};

// The described part ends with the role at 88 + 4 = 92, while kTableBlobLayout reserves 116 bytes;
// the 24 bytes after it have no field.
const TFImageField kTableBlobFields[] = {
    TF_OBJECT_HEADER(TFTableBlobRecord),
    TF_ATTR(TFTableBlobRecord, 36, TF_AC_WHOLE, x),
    TF_ATTR(TFTableBlobRecord, 40, TF_AC_WHOLE, y),
    TF_ATTR(TFTableBlobRecord, 44, TF_AC_WHOLE, height),
    TF_ATTR(TFTableBlobRecord, 48, TF_AC_WHOLE, width),
    TF_FIELD(TFTableBlobRecord, 52, TF_IV_STRING, table),
    TF_FIELD(TFTableBlobRecord, 56, TF_IV_STRING, keyClause),
    TF_ATTR(TFTableBlobRecord, 60, TF_AC_TEXT, templateFile),
    TF_ATTR(TFTableBlobRecord, 64, TF_AC_TEXT, oleClass),
    TF_ATTR(TFTableBlobRecord, 68, TF_AC_TEXT, clientName),
    TF_ATTR(TFTableBlobRecord, 72, TF_AC_WHOLE, border),
    TF_FIELD(TFTableBlobRecord, 76, TF_IV_U16, columnId),
    TF_ATTR(TFTableBlobRecord, 80, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFTableBlobRecord, 84, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFTableBlobRecord, 88, TF_IV_I32, accessibleRole),
};

// A display block of a graph text at `at`: the twelve font values, twelve reserved
// bytes, then the colours, alignment, format, autosize and display expression.
#define TF_GRAPH_DISP(at, block) \
    TF_ATTR(TFGraphRecord, at + 0, TF_AC_WHOLE, block.font[TF_FONT_CHARSET]), \
    TF_ATTR(TFGraphRecord, at + 4, TF_AC_TEXT, block.font[TF_FONT_FACE]), \
    TF_ATTR(TFGraphRecord, at + 8, TF_AC_WHOLE, block.font[TF_FONT_FAMILY]), \
    TF_ATTR(TFGraphRecord, at + 12, TF_AC_WHOLE, block.font[TF_FONT_HEIGHT]), \
    TF_ATTR(TFGraphRecord, at + 16, TF_AC_WHOLE, block.font[TF_FONT_ITALIC]), \
    TF_ATTR(TFGraphRecord, at + 20, TF_AC_WHOLE, block.font[TF_FONT_PITCH]), \
    TF_ATTR(TFGraphRecord, at + 24, TF_AC_WHOLE, block.font[TF_FONT_STRIKETHROUGH]), \
    TF_ATTR(TFGraphRecord, at + 28, TF_AC_WHOLE, block.font[TF_FONT_WEIGHT]), \
    TF_ATTR(TFGraphRecord, at + 32, TF_AC_WHOLE, block.font[TF_FONT_WIDTH]), \
    TF_ATTR(TFGraphRecord, at + 36, TF_AC_WHOLE, block.font[TF_FONT_UNDERLINE]), \
    TF_ATTR(TFGraphRecord, at + 40, TF_AC_WHOLE, block.font[TF_FONT_ORIENTATION]), \
    TF_ATTR(TFGraphRecord, at + 44, TF_AC_WHOLE, block.font[TF_FONT_ESCAPEMENT]), \
    TF_ATTR(TFGraphRecord, at + 60, TF_AC_WHOLE, block.backColor), \
    TF_ATTR(TFGraphRecord, at + 64, TF_AC_WHOLE, block.textColor), \
    TF_ATTR(TFGraphRecord, at + 68, TF_AC_WHOLE, block.alignment), \
    TF_ATTR(TFGraphRecord, at + 72, TF_AC_TEXT, block.format), \
    TF_ATTR(TFGraphRecord, at + 76, TF_AC_WHOLE, block.autosize), \
    TF_ATTR(TFGraphRecord, at + 80, TF_AC_TEXT, block.displayExpression)
// An axis block at `at`: its 23 values in block order; the label a text, the bounds,
// the date-time bounds and the rounding step of any constant kind.
#define TF_GRAPH_AXIS(at, block) \
    TF_ATTR(TFGraphRecord, at + 0, TF_AC_WHOLE, block.values[0]), \
    TF_ATTR(TFGraphRecord, at + 4, TF_AC_WHOLE, block.values[1]), \
    TF_ATTR(TFGraphRecord, at + 8, TF_AC_WHOLE, block.values[2]), \
    TF_ATTR(TFGraphRecord, at + 12, TF_AC_WHOLE, block.values[3]), \
    TF_ATTR(TFGraphRecord, at + 16, TF_AC_TEXT, block.values[4]), \
    TF_ATTR(TFGraphRecord, at + 20, TF_AC_WHOLE, block.values[5]), \
    TF_ATTR(TFGraphRecord, at + 24, TF_AC_WHOLE, block.values[6]), \
    TF_ATTR(TFGraphRecord, at + 28, TF_AC_WHOLE, block.values[7]), \
    TF_ATTR(TFGraphRecord, at + 32, TF_AC_ANY, block.values[8]), \
    TF_ATTR(TFGraphRecord, at + 36, TF_AC_ANY, block.values[9]), \
    TF_ATTR(TFGraphRecord, at + 40, TF_AC_ANY, block.values[10]), \
    TF_ATTR(TFGraphRecord, at + 44, TF_AC_ANY, block.values[11]), \
    TF_ATTR(TFGraphRecord, at + 48, TF_AC_WHOLE, block.values[12]), \
    TF_ATTR(TFGraphRecord, at + 52, TF_AC_WHOLE, block.values[13]), \
    TF_ATTR(TFGraphRecord, at + 56, TF_AC_WHOLE, block.values[14]), \
    TF_ATTR(TFGraphRecord, at + 60, TF_AC_WHOLE, block.values[15]), \
    TF_ATTR(TFGraphRecord, at + 64, TF_AC_WHOLE, block.values[16]), \
    TF_ATTR(TFGraphRecord, at + 68, TF_AC_ANY, block.values[17]), \
    TF_ATTR(TFGraphRecord, at + 72, TF_AC_WHOLE, block.values[18]), \
    TF_ATTR(TFGraphRecord, at + 76, TF_AC_WHOLE, block.values[19]), \
    TF_ATTR(TFGraphRecord, at + 80, TF_AC_WHOLE, block.values[20]), \
    TF_ATTR(TFGraphRecord, at + 84, TF_AC_WHOLE, block.values[21]), \
    TF_ATTR(TFGraphRecord, at + 88, TF_AC_WHOLE, block.values[22])

// The graph object: every attribute, the three axis blocks and the nine display
// blocks, the range and accessibility. The engine graph it holds and its state word
// are run time only.
const TFImageField kGraphFields[] = {
    TF_OBJECT_HEADER(TFGraphRecord),
    TF_ATTR(TFGraphRecord, 36, TF_AC_WHOLE, graphType),
    TF_ATTR(TFGraphRecord, 40, TF_AC_WHOLE, x),
    TF_ATTR(TFGraphRecord, 44, TF_AC_WHOLE, y),
    TF_ATTR(TFGraphRecord, 48, TF_AC_WHOLE, height),
    TF_ATTR(TFGraphRecord, 52, TF_AC_WHOLE, width),
    TF_ATTR(TFGraphRecord, 56, TF_AC_WHOLE, color),
    TF_ATTR(TFGraphRecord, 60, TF_AC_WHOLE, backColor),
    TF_ATTR(TFGraphRecord, 64, TF_AC_WHOLE, shadeColor),
    TF_ATTR(TFGraphRecord, 68, TF_AC_LIST, series),
    TF_ATTR(TFGraphRecord, 72, TF_AC_WHOLE, seriesSort),
    TF_ATTR(TFGraphRecord, 76, TF_AC_LIST, category),
    TF_ATTR(TFGraphRecord, 80, TF_AC_WHOLE, categorySort),
    TF_ATTR(TFGraphRecord, 84, TF_AC_LIST, values),
    TF_ATTR(TFGraphRecord, 88, TF_AC_TEXT, title),
    TF_ATTR(TFGraphRecord, 92, TF_AC_WHOLE, plotNullData),
    TF_GRAPH_DISP(96, titleDisp),
    TF_GRAPH_DISP(180, pieDisp),
    TF_ATTR(TFGraphRecord, 264, TF_AC_WHOLE, border),
    TF_GRAPH_AXIS(268, categoryAxis),
    TF_GRAPH_DISP(360, categoryText),
    TF_GRAPH_DISP(444, categoryLabel),
    TF_GRAPH_AXIS(528, seriesAxis),
    TF_GRAPH_DISP(620, seriesText),
    TF_GRAPH_DISP(704, seriesLabel),
    TF_GRAPH_AXIS(788, valuesAxis),
    TF_GRAPH_DISP(880, valuesText),
    TF_GRAPH_DISP(964, valuesLabel),
    TF_ATTR(TFGraphRecord, 1048, TF_AC_WHOLE, perspective),
    TF_ATTR(TFGraphRecord, 1052, TF_AC_WHOLE, rotation),
    TF_ATTR(TFGraphRecord, 1056, TF_AC_WHOLE, elevation),
    TF_ATTR(TFGraphRecord, 1060, TF_AC_WHOLE, depth),
    TF_ATTR(TFGraphRecord, 1064, TF_AC_WHOLE, spacing),
    TF_ATTR(TFGraphRecord, 1068, TF_AC_WHOLE, overlapPercent),
    TF_ATTR(TFGraphRecord, 1072, TF_AC_WHOLE, legend),
    TF_GRAPH_DISP(1076, legendDisp),
    TF_FIELD(TFGraphRecord, 1176, TF_IV_I16, range),
    TF_ATTR(TFGraphRecord, 1180, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFGraphRecord, 1184, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFGraphRecord, 1188, TF_IV_I32, accessibleRole),
};

// Widths vary here and have to be kept: several switches take 32 bits, while the modes and the
// column number take 16. Two 16-bit values share one 4-byte step at 80 and 82, 116 and 118, and
// 140 and 142. Bytes 144 to 151 and those from 164 to the end at 188 have no field.
const TFImageField kInkPicFields[] = {
    TF_OBJECT_HEADER(TFInkPicRecord),
    TF_ATTR(TFInkPicRecord, 36, TF_AC_WHOLE, x),
    TF_ATTR(TFInkPicRecord, 40, TF_AC_WHOLE, y),
    TF_ATTR(TFInkPicRecord, 44, TF_AC_WHOLE, height),
    TF_ATTR(TFInkPicRecord, 48, TF_AC_WHOLE, width),
    TF_FIELD(TFInkPicRecord, 52, TF_IV_STRING, table),
    TF_FIELD(TFInkPicRecord, 56, TF_IV_STRING, keyClause),
    TF_ATTR(TFInkPicRecord, 60, TF_AC_TEXT, backImage),
    TF_ATTR(TFInkPicRecord, 64, TF_AC_WHOLE, border),
    TF_FIELD(TFInkPicRecord, 68, TF_IV_U16, columnId),
    TF_FIELD(TFInkPicRecord, 72, TF_IV_U32, autoErase),
    TF_FIELD(TFInkPicRecord, 76, TF_IV_I32, backColor),
    TF_FIELD(TFInkPicRecord, 80, TF_IV_U16, collectionMode),
    TF_FIELD(TFInkPicRecord, 82, TF_IV_U16, editMode),
    TF_FIELD(TFInkPicRecord, 84, TF_IV_U32, dynamicRendering),
    TF_FIELD(TFInkPicRecord, 88, TF_IV_U32, enabled),
    TF_FIELD(TFInkPicRecord, 92, TF_IV_I32, eraserWidth),
    TF_FIELD(TFInkPicRecord, 96, TF_IV_U32, highContrastInk),
    TF_FIELD(TFInkPicRecord, 100, TF_IV_U32, inkEnabled),
    TF_FIELD(TFInkPicRecord, 104, TF_IV_I32, marginX),
    TF_FIELD(TFInkPicRecord, 108, TF_IV_I32, marginY),
    TF_ATTR(TFInkPicRecord, 112, TF_AC_POINTER, pointer),
    TF_FIELD(TFInkPicRecord, 116, TF_IV_U16, eraserMode),
    TF_FIELD(TFInkPicRecord, 118, TF_IV_U16, pictureSizeMode),
    TF_FIELD(TFInkPicRecord, 120, TF_IV_U32, antialiased),
    TF_FIELD(TFInkPicRecord, 124, TF_IV_U32, ignorePressure),
    TF_FIELD(TFInkPicRecord, 128, TF_IV_I32, inkColor),
    TF_FIELD(TFInkPicRecord, 132, TF_IV_I32, inkHeight),
    TF_FIELD(TFInkPicRecord, 136, TF_IV_I32, inkWidth),
    TF_FIELD(TFInkPicRecord, 140, TF_IV_U16, penTip),
    TF_FIELD(TFInkPicRecord, 142, TF_IV_U16, transparency),
    TF_ATTR(TFInkPicRecord, 152, TF_AC_TEXT, accessibleName),
    TF_ATTR(TFInkPicRecord, 156, TF_AC_TEXT, accessibleDescription),
    TF_FIELD(TFInkPicRecord, 160, TF_IV_I32, accessibleRole),
};

// The stored order is set by the offsets, and the TF_FONT_ indexes only pick the member, so
// renumbering the indexes would not change the image. The face is the one text among the twelve
// values. The first 48 bytes have the same order as those in TF_GRAPH_DISP, but what follows
// differs: here two 16-bit flags at 52 and 54.
const TFImageField kFontFields[] = {
    TF_ATTR(TFFontRecord, 0, TF_AC_WHOLE, values[TF_FONT_CHARSET]),
    TF_ATTR(TFFontRecord, 4, TF_AC_TEXT, values[TF_FONT_FACE]),
    TF_ATTR(TFFontRecord, 8, TF_AC_WHOLE, values[TF_FONT_FAMILY]),
    TF_ATTR(TFFontRecord, 12, TF_AC_WHOLE, values[TF_FONT_HEIGHT]),
    TF_ATTR(TFFontRecord, 16, TF_AC_WHOLE, values[TF_FONT_ITALIC]),
    TF_ATTR(TFFontRecord, 20, TF_AC_WHOLE, values[TF_FONT_PITCH]),
    TF_ATTR(TFFontRecord, 24, TF_AC_WHOLE, values[TF_FONT_STRIKETHROUGH]),
    TF_ATTR(TFFontRecord, 28, TF_AC_WHOLE, values[TF_FONT_WEIGHT]),
    TF_ATTR(TFFontRecord, 32, TF_AC_WHOLE, values[TF_FONT_WIDTH]),
    TF_ATTR(TFFontRecord, 36, TF_AC_WHOLE, values[TF_FONT_UNDERLINE]),
    TF_ATTR(TFFontRecord, 40, TF_AC_WHOLE, values[TF_FONT_ORIENTATION]),
    TF_ATTR(TFFontRecord, 44, TF_AC_WHOLE, values[TF_FONT_ESCAPEMENT]),
    TF_FIELD(TFFontRecord, 52, TF_IV_U16, recreate),
    TF_FIELD(TFFontRecord, 54, TF_IV_U16, shared),
};

// The link attributes; the count of name and value pairs at offset 12 is 0, since
// the arguments are kept as their written text.
const TFImageField kLinkFields[] = {
    TF_ATTR(TFLinkBlock, 0, TF_AC_TEXT, link),
    TF_ATTR(TFLinkBlock, 4, TF_AC_TEXT, target),
    TF_FIELD(TFLinkBlock, 8, TF_IV_STRING, argsText),
    TF_OWN(12, TF_IV_U32),
};

// Plain numbers with no references: three of 32 bits, then four of 16, which fill 12 + 8 = 20
// bytes exactly.
const TFImageField kInkFields[] = {
    TF_FIELD(TFInkRecord, 0, TF_IV_I32, color),
    TF_FIELD(TFInkRecord, 4, TF_IV_I32, height),
    TF_FIELD(TFInkRecord, 8, TF_IV_I32, width),
    TF_FIELD(TFInkRecord, 12, TF_IV_U16, pentip),
    TF_FIELD(TFInkRecord, 14, TF_IV_U16, transparency),
    TF_FIELD(TFInkRecord, 16, TF_IV_U16, rasterOperation),
    TF_FIELD(TFInkRecord, 18, TF_IV_U16, flags),
};

// ---------------------------------------------------------------------------------
// Edit-style records.

const TFImageField kEditFields[] = {
    TF_ATTR(TFEditRecord, 0, TF_AC_FORMAT, format),
    TF_FIELD(TFEditRecord, 4, TF_IV_U16, focusRectangle),
};
// The value at 10 is carried through the image like the others, despite its name, so it keeps
// whatever the record holds. The flags take one byte at 14, and byte 15 completes the 16.
const TFImageField kInkEditFields[] = {
    TF_FIELD(TFInkEditRecord, 0, TF_IV_STRING, factoid),
    TF_FIELD(TFInkEditRecord, 4, TF_IV_U32, recognitionTimer),
    TF_FIELD(TFInkEditRecord, 8, TF_IV_U16, inkMode),
    TF_FIELD(TFInkEditRecord, 10, TF_IV_U16, unused),
    TF_FIELD(TFInkEditRecord, 12, TF_IV_U16, zoomFactor),
    TF_FIELD(TFInkEditRecord, 14, TF_IV_U8, flags),
};
// The two run-time words at 16 and 18 are 0 in the image and after loading.
const TFImageField kDdtfFields[] = {
    TF_FIELD(TFDdtfRecord, 0, TF_IV_STRING, name),
    TF_FIELD(TFDdtfRecord, 4, TF_IV_STRING, displayColumn),
    TF_FIELD(TFDdtfRecord, 8, TF_IV_STRING, dataColumn),
    TF_FIELD(TFDdtfRecord, 12, TF_IV_U16, percentWidth),
    TF_FIELD(TFDdtfRecord, 14, TF_IV_I16, lines),
};
// Four text references make up the whole 16 bytes. They are ordinary strings, not attributes, so
// none of them has an attribute class.
const TFImageField kCheckboxFields[] = {
    TF_FIELD(TFCheckboxRecord, 0, TF_IV_STRING, text),
    TF_FIELD(TFCheckboxRecord, 4, TF_IV_STRING, on),
    TF_FIELD(TFCheckboxRecord, 8, TF_IV_STRING, off),
    TF_FIELD(TFCheckboxRecord, 12, TF_IV_STRING, other),
};
// The mask is an attribute, but the spin range next to it is a plain string. The five calendar
// colours occupy 12 to 31, and the flags are a single byte at 32 in a record of 36 bytes.
const TFImageField kEditMaskFields[] = {
    TF_ATTR(TFEditMaskRecord, 0, TF_AC_TEXT, mask),
    TF_FIELD(TFEditMaskRecord, 4, TF_IV_STRING, spinRange),
    TF_FIELD(TFEditMaskRecord, 8, TF_IV_U16, focusRectangle),
    TF_FIELD(TFEditMaskRecord, 10, TF_IV_U16, spinIncrement),
    TF_FIELD(TFEditMaskRecord, 12, TF_IV_I32, calendarColors[0]),
    TF_FIELD(TFEditMaskRecord, 16, TF_IV_I32, calendarColors[1]),
    TF_FIELD(TFEditMaskRecord, 20, TF_IV_I32, calendarColors[2]),
    TF_FIELD(TFEditMaskRecord, 24, TF_IV_I32, calendarColors[3]),
    TF_FIELD(TFEditMaskRecord, 28, TF_IV_I32, calendarColors[4]),
    TF_FIELD(TFEditMaskRecord, 32, TF_IV_U8, flags),
};

// Sizes from here on are those of the stored form, not sizeof of the C++ records: references take
// four bytes in the image, whatever the width of a pointer in memory.
const TFImageLayout kTextLayout = layout(104, kTextFields);
const TFImageLayout kComputeLayout = layout(124, kComputeFields);
const TFImageLayout kColumnObjectLayout = layout(176, kColumnObjectFields);
// Used for two object kinds, the rectangle and the ellipse, so a change to this layout affects
// both.
const TFImageLayout kRectLayout = layout(96, kRectFields);
const TFImageLayout kRoundRectLayout = layout(104, kRoundRectFields);
const TFImageLayout kLineLayout = layout(80, kLineFields);
const TFImageLayout kGroupBoxLayout = layout(92, kGroupBoxFields);
const TFImageLayout kButtonLayout = layout(128, kButtonFields);
const TFImageLayout kBitmapLayout = layout(104, kBitmapFields);
const TFImageLayout kNestedReportLayout = layout(88, kNestedReportFields);
const TFImageLayout kCrosstabLayout = layout(76, kCrosstabFields);
const TFImageLayout kTableBlobLayout = layout(116, kTableBlobFields);
const TFImageLayout kInkPicLayout = layout(188, kInkPicFields);
// The graph's parts join without a gap up to the legend: a display block takes 84 bytes and an
// axis 23 * 4 = 92. For example 268 + 92 = 360 for the category text, + 84 = 444 for its label, +
// 84 = 528 for the series axis. The legend block ends at 1076 + 84 = 1160, and the range follows
// at 1176. Changing the size of either macro means recalculating every later offset.
const TFImageLayout kGraphLayout = layout(1192, kGraphFields);
// A 4-byte reference and a 16-bit number, with no rounding up to a multiple of four. The same
// holds for other layouts here, so don't assume that a block's size is aligned.
const TFImageLayout kEditLayout = layout(6, kEditFields);
const TFImageLayout kInkEditLayout = layout(16, kInkEditFields);
const TFImageLayout kDdtfLayout = layout(20, kDdtfFields);
const TFImageLayout kCheckboxLayout = layout(16, kCheckboxFields);
const TFImageLayout kEditMaskLayout = layout(36, kEditMaskFields);

// Reads an entry count, an object kind or an opcode from raw block bytes, before any record
// exists. A width of 2 reads two bytes, and any other width reads four, so a caller whose entries
// have a count width of 0 must not come here. The caller also has to make sure that the bytes are
// there, since no size is passed.
uint32_t readCount(const uint8_t* at, uint8_t width, bool swapped) {
    if (width == 2) {
        uint16_t v = pfGetU16(at);
        // The operands are promoted to int, so `v << 8` keeps bits above 16; the cast drops them.
        // For v = 0x0300 the two halves give 0x0003 | 0x30000 = 0x30003, and the cast leaves
        // 0x0003.
        return swapped ? uint16_t(v >> 8 | v << 8) : v;
    }
    uint32_t v = pfGetU32(at);
    // Reverses the order of the four bytes, so 0x05000000 becomes 5.
    return swapped ? __builtin_bswap32(v) : v;
}

}  // namespace

// These layouts stand outside the unnamed namespace for use by other sources. A const object at
// namespace scope is still local to its source unless it was declared extern before, so each new
// one needs a declaration in the header as well.
const TFImageLayout tfImageReportLayout = layout(TF_REPORT_RECORD_IMAGE_SIZE, kReportFields);
const TFImageLayout tfImageXmlImportLayout = layout(8, kXmlImportFields);

// A web settings block: a value per keyword slot, the style sheet and link-argument
// texts, the paging method, the self-link switch and the count of the link-argument
// pairs that follow (name and expression texts).
constexpr auto kWebBlockFields = [] {
    // 0x34 is 52 keyword slots, and five more rows follow for the fixed fields. The length and the
    // index range below have to change together: a row that isn't assigned would stay zeroed and
    // describe offset 0.
    std::array<TFImageField, 0x34 + 5> fields{};
    // Slot i is at 4 * i, so the last one, 51, is at 204 (0xcc), just before the first fixed field
    // at 0xd0. The product is an int, and the cast makes the conversion to 16 bits explicit inside
    // the braces of TF_OWN.
    for (uint16_t i = 0; i < 0x34; ++i) fields[i] = TF_OWN(uint16_t(4 * i), TF_IV_REF);
    fields[0x34] = TF_OWN(0xd0, TF_IV_REF);
    fields[0x35] = TF_OWN(0xd4, TF_IV_REF);
    fields[0x36] = TF_OWN(0xd8, TF_IV_U16);
    fields[0x37] = TF_OWN(0xda, TF_IV_U16);
    // The pair count. tfImageBlockShape reads the same two bytes at 0xdc to work out how many
    // pairs follow the block.
    fields[0x38] = TF_OWN(0xdc, TF_IV_U16);
    return fields;
}();
// The first value is 16 bits wide but the references start at 4, so bytes 2 and 3 have no field.
const TFImageField kPdfExportFields[] = {TF_OWN(0, TF_IV_U16), TF_OWN(4, TF_IV_REF), TF_OWN(8, TF_IV_REF)};
const TFImageLayout tfImagePdfExportLayout = layout(12, kPdfExportFields);
// The tree settings: the level count and three switches, the indent, the level
// switch, the first and last level, the type, the extension, the default expansion and
// the align mode (16 bits, two zero bytes after it).
const TFImageField kTreeFields[] = {
    TF_FIELD(TFTreeDef, 0, TF_IV_U32, levelCount),     TF_FIELD(TFTreeDef, 4, TF_IV_U32, showConnectLines),
    TF_FIELD(TFTreeDef, 8, TF_IV_U32, showLeafConnectLines), TF_FIELD(TFTreeDef, 12, TF_IV_I32, indent),
    TF_FIELD(TFTreeDef, 16, TF_IV_U32, showTreeNodeIcon), TF_OWN(20, TF_IV_REF), TF_OWN(24, TF_IV_REF),
    TF_FIELD(TFTreeDef, 28, TF_IV_I32, type),          TF_OWN(32, TF_IV_REF),
    TF_FIELD(TFTreeDef, 36, TF_IV_I32, defaultExpansion), TF_FIELD(TFTreeDef, 40, TF_IV_I16, stateIconAlignMode),
};
// Six references fill bytes 0 to 23; the layout is 32 bytes, so the last eight have no field.
const TFImageField kTreeLevelFields[] = {
    TF_OWN(0, TF_IV_REF), TF_OWN(4, TF_IV_REF), TF_OWN(8, TF_IV_REF), TF_OWN(12, TF_IV_REF),
    TF_OWN(16, TF_IV_REF), TF_OWN(20, TF_IV_REF),
};
// Only the first eight of the 32 bytes are described, by two 32-bit switches.
const TFImageField kTreeExtensionFields[] = {
    TF_FIELD(TFTreeExtension, 0, TF_IV_U32, selectNodeByMouse),
    TF_FIELD(TFTreeExtension, 4, TF_IV_U32, rightToLeft),
};
// The rich-text settings: three texts this engine never has (0), the initial file,
// the computed and the column fields, the two colours, the unit base and the option
// bits (unaligned at 50).
const TFImageField kRichTextFields[] = {
    TF_OWN(12, TF_IV_REF), TF_OWN(16, TF_IV_REF), TF_OWN(20, TF_IV_REF),
    TF_FIELD(TFRichTextSettings, 24, TF_IV_STRING, initialFile),
    TF_OWN(32, TF_IV_REF), TF_OWN(36, TF_IV_REF),
    TF_FIELD(TFRichTextSettings, 40, TF_IV_I32, backColor),
    TF_FIELD(TFRichTextSettings, 44, TF_IV_I32, inputFieldBackColor),
    TF_FIELD(TFRichTextSettings, 48, TF_IV_U16, unitBase),
    TF_FIELD(TFRichTextSettings, 50, TF_IV_U32, flags),
};
// The option bits end at 50 + 4 = 54, and the last four bytes have no field. The size isn't a
// multiple of four, so it must not be rounded.
const TFImageLayout tfImageRichTextLayout = layout(58, kRichTextFields);
const TFImageLayout tfImageTreeLayout = layout(44, kTreeFields);
// This is the size of one level block. The levels are not entries behind the tree settings, which
// have a fixed 44 bytes.
const TFImageLayout tfImageTreeLevelLayout = layout(32, kTreeLevelFields);
const TFImageLayout tfImageTreeExtensionLayout = layout(32, kTreeExtensionFields);
// Filled in directly because layout() takes a C array, and this table is a std::array built by a
// constexpr function. Its size() keeps the row count right.
const TFImageLayout tfImageWebBlockLayout{0xe0, kWebBlockFields.data(), kWebBlockFields.size()};
const TFImageLayout tfImageXmlExportLayout = layout(24, kXmlExportFields);
const TFImageLayout tfImageXmlTemplateLayout = layout(40, kXmlTemplateFields);
const TFImageLayout tfImageBandLayout = layout(64, kBandFields);
// 40 is the fixed part only. A group with three "by" items takes 40 + 3 * 4 = 52 bytes, which
// tfImageShapeSize works out from the count at 22.
const TFImageLayout tfImageGroupLayout = layout(40, kGroupFields);
// 304 covers the table record without its column descriptors, which are appended as entries of 68
// bytes and described by tfImageColumnLayout.
const TFImageLayout tfImageTableLayout = layout(304, kTableFields);
const TFImageLayout tfImageColumnLayout = layout(68, kColumnFields);
const TFImageLayout tfImageFontLayout = layout(60, kFontFields);
const TFImageLayout tfImageLinkLayout = layout(16, kLinkFields);
const TFImageLayout tfImageInkLayout = layout(20, kInkFields);
const TFImageLayout tfImageWebServiceLayout = layout(40, kWebServiceFields);
const TFImageLayout tfImageMethodLayout = layout(16, kMethodFields);
const TFImageLayout tfImageMethodArgLayout = layout(20, kMethodArgFields);
const TFImageLayout tfImageArgumentLayout = layout(12, kArgumentFields);
const TFImageLayout tfImageArgRefLayout = layout(12, kArgRefFields);
const TFImageLayout tfImageSortKeyLayout = layout(8, kSortKeyFields);
const TFImageLayout tfImageDistinctLayout = layout(8, kDistinctFields);

// Tells whether an attribute of the given class may hold a node with opcode `op`. The classes are
// those named in the TF_ATTR rows, so this function and the tables together decide which
// attributes fit where. Opcodes outside a class's list give false.
bool tfAttrClassTakes(TFAttrClass attrClass, int op) {
    switch (attrClass) {
    case TF_AC_BOOLEAN: return op == TF_OP_ATTR_BOOLEAN;
    // Decimals are accepted beside whole numbers, so a numeric attribute may be held in either
    // form.
    case TF_AC_WHOLE: return op == TF_OP_ATTR_WHOLE || op == TF_OP_ATTR_DECIMAL;
    case TF_AC_TEXT: return op == TF_OP_ATTR_TEXT;
    case TF_AC_FORMAT: return op == TF_OP_ATTR_FORMAT;
    case TF_AC_POINTER: return op == TF_OP_ATTR_POINTER;
    // The range 34 to 43 is inclusive and written as numbers, so it depends on the opcodes keeping
    // their values. The two named opcodes are accepted in addition to it.
    case TF_AC_ANY: return (op >= 34 && op <= 43) || op == TF_OP_ATTR_DECIMAL || op == TF_OP_ATTR_ANY;
    case TF_AC_LIST_ITEM:
        // Narrower than TF_AC_ANY: it lists single opcodes, and the whole-number, format and
        // pointer ones are not among them.
        return op == TF_OP_ATTR_BOOLEAN || op == TF_OP_ATTR_NUMBER || op == TF_OP_ATTR_TEXT || op == TF_OP_ATTR_TIME ||
               op == TF_OP_ATTR_DATETIME || op == TF_OP_ATTR_DECIMAL;
    case TF_AC_LIST: return op == TF_OP_EXPR_LIST;
    // A field without an attribute class takes no attribute opcode. The switch has no default
    // label, so a compiler that warns about unhandled enumerators can point out a class added
    // later.
    case TF_AC_NONE: break;
    }
    return false;
}

// Maps an object kind, as stored in the 16 bits at offset 32 of the header, to its layout. A kind
// that isn't listed gives null, which callers have to test; tfImageBlockShape turns it into a
// failure. A new object kind needs its field table, its layout and a case here.
const TFImageLayout* tfImageObjectLayout(uint16_t kind) {
    switch (kind) {
    case TF_OBJ_TEXT: return &kTextLayout;
    case TF_OBJ_COMPUTE: return &kComputeLayout;
    case TF_OBJ_COLUMN: return &kColumnObjectLayout;
    case TF_OBJ_RECTANGLE:
    // An ellipse is stored exactly like a rectangle; only the kind in the header tells them apart.
    case TF_OBJ_ELLIPSE: return &kRectLayout;
    case TF_OBJ_ROUNDRECTANGLE: return &kRoundRectLayout;
    case TF_OBJ_LINE: return &kLineLayout;
    case TF_OBJ_GROUPBOX: return &kGroupBoxLayout;
    case TF_OBJ_BUTTON: return &kButtonLayout;
    case TF_OBJ_BITMAP: return &kBitmapLayout;
    case TF_OBJ_REPORT: return &kNestedReportLayout;
    case TF_OBJ_CROSSTAB: return &kCrosstabLayout;
    case TF_OBJ_TABLEBLOB: return &kTableBlobLayout;
    case TF_OBJ_INKPIC: return &kInkPicLayout;
    case TF_OBJ_GRAPH: return &kGraphLayout;
    default: return nullptr;
    }
}

// Chooses the layout of an edit-style record from a style word and reports the matching block
// kind, for which tfImageBlockShape returns the same layout. `*kind` is written only when a style
// matches; on null it keeps its old value, so look at the result first.
const TFImageLayout* tfImageEditLayout(uint32_t styleWord, TFImageBlockKind* kind) {
    // The word may carry other bits beside the style, so it is masked before the comparison.
    switch (styleWord & TF_STYLE_MASK) {
    case TF_STYLE_EDIT: *kind = TF_IMAGE_EDIT; return &kEditLayout;
    case TF_STYLE_INKEDIT: *kind = TF_IMAGE_INKEDIT; return &kInkEditLayout;
    case TF_STYLE_DDTF: *kind = TF_IMAGE_DDTF; return &kDdtfLayout;
    case TF_STYLE_CHECKBOX: *kind = TF_IMAGE_CHECKBOX; return &kCheckboxLayout;
    case TF_STYLE_EDITMASK: *kind = TF_IMAGE_EDITMASK; return &kEditMaskLayout;
    // A style without a record of its own in this list ends here.
    default: return nullptr;
    }
}

// Describes how a block of the given kind is built: a fixed part and, for some kinds, repeated
// entries. An entry row reads layout, stride, offset of the count, width of the count, and bytes
// after the last entry. Only object and node blocks look at `bytes` and `size`; for the others,
// true says nothing about the block's length, which tfImageShapeSize works out next. On false
// `*out` is the empty shape, set first so that cases which assign only `fixed` leave no entries
// behind.
bool tfImageBlockShape(TFImageBlockKind kind, const uint8_t* bytes, uint32_t size, bool swapped, TFImageShape* out) {
    *out = TFImageShape{&kEmptyLayout, {}};
    switch (kind) {
    case TF_IMAGE_REPORT: out->fixed = &tfImageReportLayout; return true;
    case TF_IMAGE_BAND: out->fixed = &tfImageBandLayout; return true;
    // The "by" count is the 16-bit number at 22 of kGroupFields, and each item adds one 4-byte
    // reference.
    case TF_IMAGE_GROUP: *out = {&tfImageGroupLayout, {&kRefEntryLayout, 4, 22, 2, 0}}; return true;
    // With a descriptor count of 6 at offset 224 the block takes 304 + 6 * 68 = 712 bytes. The
    // count covers slot 0, so nothing is added to it.
    case TF_IMAGE_TABLE: *out = {&tfImageTableLayout, {&tfImageColumnLayout, 68, 224, 2, 0}}; return true;
    case TF_IMAGE_OBJECT: {
        // The kind at 32 has to be read from the raw bytes, because the layout isn't known before
        // that. Asking for the whole 36-byte header makes the read stay within the block; the full
        // length for the kind is still to be checked.
        if (size < 36) return false;
        const TFImageLayout* object = tfImageObjectLayout(uint16_t(readCount(bytes + 32, 2, swapped)));
        // An unknown kind has no layout, so the block can't be interpreted and the shape is
        // refused.
        if (!object) return false;
        out->fixed = object;
        return true;
    }
    case TF_IMAGE_FONT: out->fixed = &tfImageFontLayout; return true;
    // The pair count is the 32-bit number at 12. When it is 0 the block is just its 16 fixed
    // bytes.
    case TF_IMAGE_LINK: *out = {&tfImageLinkLayout, {&kRefPairEntryLayout, 8, 12, 4, 0}}; return true;
    case TF_IMAGE_INK: out->fixed = &tfImageInkLayout; return true;
    case TF_IMAGE_EDIT: out->fixed = &kEditLayout; return true;
    case TF_IMAGE_INKEDIT: out->fixed = &kInkEditLayout; return true;
    case TF_IMAGE_DDTF: out->fixed = &kDdtfLayout; return true;
    case TF_IMAGE_CHECKBOX: out->fixed = &kCheckboxLayout; return true;
    case TF_IMAGE_EDITMASK: out->fixed = &kEditMaskLayout; return true;
    case TF_IMAGE_WEBSERVICE: out->fixed = &tfImageWebServiceLayout; return true;
    // A text block has no head and no count: its 16-bit units fill the block, and their number
    // follows from the size. An empty block is accepted and an odd number of bytes is not.
    case TF_IMAGE_STRING: out->entries = {&kU16EntryLayout, 2, 0, 0, 0}; return true;
    // A 32-bit count, that many 16-bit units, then two more bytes that the count doesn't cover. A
    // count of 5 gives 4 + 5 * 2 + 2 = 16 bytes.
    case TF_IMAGE_COUNTED: *out = {&kValue4Layout, {&kU16EntryLayout, 2, 0, 4, 2}}; return true;
    case TF_IMAGE_NODE: {
        // The opcode needs only two bytes, but a node block shorter than four is refused at once.
        if (size < 4) return false;
        // The cast to int16_t restores the sign, so a stored 0xFFFE is looked up as -2 and not as
        // 65534.
        const int opcode = int16_t(readCount(bytes, 2, swapped));
        const TFImageLayout* node = tfImageNodeLayout(opcode);
        // An opcode without a node layout is refused; the entry description is asked for only
        // after this test.
        if (!node) return false;
        *out = {node, tfImageNodeEntries(opcode)};
        return true;
    }
    // The counted lists share this form: a 16-bit count in a 4-byte head, then the entries. Two
    // sort keys take 4 + 2 * 8 = 20 bytes.
    case TF_IMAGE_SORTKEYS: *out = {&kCountLayout, {&tfImageSortKeyLayout, 8, 0, 2, 0}}; return true;
    case TF_IMAGE_DISTINCT: *out = {&kCountLayout, {&tfImageDistinctLayout, 8, 0, 2, 0}}; return true;
    // The exception among the counted lists: its head is two bytes, so the first word is at offset
    // 2.
    case TF_IMAGE_WORDS: *out = {&kWordsLayout, {&kU16EntryLayout, 2, 0, 2, 0}}; return true;
    case TF_IMAGE_ARGUMENTS: *out = {&kCountLayout, {&tfImageArgumentLayout, 12, 0, 2, 0}}; return true;
    case TF_IMAGE_ARGREFS: *out = {&kCountLayout, {&tfImageArgRefLayout, 12, 0, 2, 0}}; return true;
    case TF_IMAGE_METHODS: out->fixed = &kMethodsLayout; return true;
    case TF_IMAGE_METHOD: out->fixed = &tfImageMethodLayout; return true;
    case TF_IMAGE_METHODARGS: *out = {&kCountLayout, {&tfImageMethodArgLayout, 20, 0, 2, 0}}; return true;
    // The entries are references only, in the same form as the nested report's argument block
    // further down.
    case TF_IMAGE_CROSSTAB: *out = {&kCountLayout, {&kRefEntryLayout, 4, 0, 2, 0}}; return true;
    case TF_IMAGE_ROWS:
    // Row lists and rows are plain runs of references without a stored count, so their length has
    // to be a multiple of four.
    case TF_IMAGE_ROW: out->entries = {&kRefEntryLayout, 4, 0, 0, 0}; return true;
    case TF_IMAGE_VALUE4: out->fixed = &kValue4Layout; return true;
    case TF_IMAGE_VALUE8: out->fixed = &kValue8Layout; return true;
    case TF_IMAGE_VALUE12: out->fixed = &kValue12Layout; return true;
    case TF_IMAGE_VALUE16: out->fixed = &kValue16Layout; return true;
    case TF_IMAGE_NESTARGS: *out = {&kCountLayout, {&kRefEntryLayout, 4, 0, 2, 0}}; return true;
    case TF_IMAGE_XMLIMPORT: out->fixed = &tfImageXmlImportLayout; return true;
    case TF_IMAGE_XMLEXPORT: out->fixed = &tfImageXmlExportLayout; return true;
    case TF_IMAGE_XMLTEMPLATE: out->fixed = &tfImageXmlTemplateLayout; return true;
    case TF_IMAGE_PDFEXPORT: out->fixed = &tfImagePdfExportLayout; return true;
    case TF_IMAGE_TREE: out->fixed = &tfImageTreeLayout; return true;
    case TF_IMAGE_TREELEVEL: out->fixed = &tfImageTreeLevelLayout; return true;
    case TF_IMAGE_TREEEXTENSION: out->fixed = &tfImageTreeExtensionLayout; return true;
    case TF_IMAGE_RICHTEXT: out->fixed = &tfImageRichTextLayout; return true;
    // With two pairs the block takes 0xe0 + 2 * 8 = 240 bytes. The count at 0xdc lies inside the
    // fixed part, and bytes 0xde and 0xdf after it have no field.
    case TF_IMAGE_WEBBLOCK: *out = {&tfImageWebBlockLayout, {&kRefPairEntryLayout, 8, 0xdc, 2, 0}}; return true;
    // Neither value describes a stored block, so both are refused like a number outside the
    // enumeration. There is no default label, which lets a compiler warn when a new kind has no
    // case.
    case TF_IMAGE_UNUSED:
    case TF_IMAGE_KIND_COUNT: break;
    }
    return false;
}

// Works out how many bytes a block of this shape takes, from the shape that tfImageBlockShape
// returned and the block's own count. False means that the block is too short for its fixed part
// or can't be divided into whole entries. For counted blocks the result may differ from `size`,
// even be larger; comparing the two is left to the caller and has to happen before the entries are
// read.
bool tfImageShapeSize(const TFImageShape& shape, const uint8_t* bytes, uint32_t size, bool swapped, uint64_t* out) {
    const uint32_t fixed = shape.fixed->size;
    // This has to come before the count is read: the counts named in tfImageBlockShape lie inside
    // the fixed part, as with 224 + 2 <= 304 for a table, so a block that passes holds those
    // bytes.
    if (size < fixed) return false;
    const TFImageEntries& e = shape.entries;
    // A null entry layout marks a shape of fixed size. A longer block still gets the fixed size as
    // its answer, so extra bytes show up only when the caller compares.
    if (!e.entry) {
        *out = fixed;
        return true;
    }
    // Tested before readCount, which would take a width of 0 for a 4-byte count. A row block of 12
    // bytes passes as three references, while one of 10 bytes fails because 10 % 4 is 2.
    if (e.countWidth == 0) {
        // The count follows from the size: whole entries after the fixed part.
        if (size < fixed + e.trailer || (size - fixed - e.trailer) % e.stride) return false;
        *out = size;
        return true;
    }
    // Held in 64 bits so that the multiplication below can't wrap. A 32-bit count of 0xFFFFFFFF
    // with a stride of 2 comes to 8589934590, which in 32 bits would shrink to 4294967294 and
    // could pass for a smaller block.
    const uint64_t count = readCount(bytes + e.countOffset, e.countWidth, swapped);
    *out = fixed + count * e.stride + e.trailer;
    return true;
}
