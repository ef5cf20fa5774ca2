/*
 * The designer's information records of the report as a whole and of its table:
 * print, label and grid settings, the web-generation settings blocks and the
 * rich-text settings (tfInfoTabulaform); the sort keys, retrieval arguments,
 * statement, stored rows, data source and update procedures (tfInfoTable).
 *
 * As the other designer records (tf_info.h), they are packed on 2-byte boundaries in
 * the 64-bit form: "text" and "string" fields are pointers (8 bytes) into the report,
 * null when the setting is absent; "flag" fields are 32-bit 0 or 1. Every record is
 * zeroed before it is filled. Blocks the functions make (sort keys, arguments, the
 * statement and data texts, procedures, the rich-text field lists) belong to the
 * enumeration and are freed by tfInfoEnd.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tf_default_args.h"
#include "tf_export.h"

struct TFInfoState;

// A sort-key block: a 16-bit count, then per key a 9-byte entry {text of the sort
// expression (8), 'a' ascending or 'd' descending (1)}. The entries lie at odd
// offsets, so they are read through these accessors.
constexpr size_t TF_INFO_SORT_KEY_BYTES = sizeof(const char16_t*) + 1;

inline int16_t tfInfoSortKeyCount(const void* block) {
    int16_t count = 0;
    if (block) std::memcpy(&count, block, sizeof count);
    return count;
}
// The expression text of key i, or null past the end.
inline const char16_t* tfInfoSortKeyText(const void* block, int16_t i) {
    if (i < 0 || i >= tfInfoSortKeyCount(block)) return nullptr;
    const char16_t* text = nullptr;
    std::memcpy(&text, static_cast<const uint8_t*>(block) + 2 + i * TF_INFO_SORT_KEY_BYTES, sizeof text);
    return text;
}
// 'a' or 'd' for key i, 0 past the end.
inline char tfInfoSortKeyOrder(const void* block, int16_t i) {
    if (i < 0 || i >= tfInfoSortKeyCount(block)) return 0;
    return char(static_cast<const uint8_t*>(block)[2 + i * TF_INFO_SORT_KEY_BYTES + sizeof(const char16_t*)]);
}

#pragma pack(push, 2)

// A web service: the texts that name it and its method.
struct TFWebServiceInfo {
    const char16_t* assembly;          //  0
    const char16_t* nameSpace;         //  8
    const char16_t* className;         // 16
    const void* unused;                // 24 always null
    const char16_t* method;            // 32
    const char16_t* methodDefinition;  // 40
    const char16_t* structureName;     // 48
    const char16_t* inputParms;        // 56
    const char16_t* wsdl;              // 64
    int32_t resultSetParm;             // 72 -1 when not given
};

// An update procedure: the method's type (1 stored procedure, 3 web service) with its
// procedure text or its web service, and its parameters, which follow the header
// (tfInfoProcedureParam).
struct TFProcedureInfo {
    int16_t kind;                      //  0
    const char16_t* text;              //  2 kind 1
    const TFWebServiceInfo* service;   // 10 kind 3
    int16_t paramCount;                // 18
    int16_t unused;                    // 20
};

struct TFProcedureParamInfo {
    const char16_t* columnName;        //  0 the column or computed field it takes
    const char16_t* name;              //  8 the parameter's name
    const char16_t* expression;        // 16 the text of an expression parameter
    int16_t zero1;                     // 24
    int16_t column;                    // 26 the column number, 0 when none matches
    int16_t zero2;                     // 28
    int16_t mode;                      // 30 1 in, 2 out, 3 in and out
    int32_t original;                  // 32 flag: the column's original value is passed
};

struct TFTableInfo {
    const void* sortKeys;              //   0 sort-key block, or null
    const TFArgumentBlock* arguments;  //   8 retrieval-argument block, or null
    const char16_t* updateTable;       //  16
    const char16_t* filter;            //  24
    const char16_t* statement;         //  32 argument markers replaced by the names
    const char16_t* language;          //  40
    const char16_t* data;              //  48 the stored rows as a "data(" text, or null
    int16_t columnCount;               //  56
    int16_t sourceKind;                //  58 2 select, 3 procedure, 4 none, 5 web service, 1 other
    int16_t updateWhere;               //  60
    int32_t updateKeyInPlace;          //  62
    int32_t updateKeys;                //  66 flag: an update table and key columns
    int32_t retrieveAsNeeded;          //  70
    int32_t memoryStorage;             //  74 flag: data.storage is memory
    const char16_t* const* crosstabData;  // 78 the crosstabdata texts, ended by a null, or null
    const TFProcedureInfo* insertProcedure;  // 86
    const TFProcedureInfo* deleteProcedure;  // 94
    const TFProcedureInfo* updateProcedure;  // 102
    TFWebServiceInfo webService;       // 110 source kind 5 only, else zero
};

// The rich-text report's input fields, chained from the last one the report lists.
struct TFInfoComputeField {
    const TFInfoComputeField* next;  //  0
    const char16_t* name;              //  8
    const char16_t* expression;        // 16
    const char16_t* format;            // 24
    uint16_t flags;                    // 32 TF_INFO_FIELD_*
    int16_t width;                     // 34 report units, for the current row
    int16_t resultType;                // 36 as tfInfoCompute reports it
};

struct TFInfoColumnField {
    const TFInfoColumnField* next; //  0
    const char16_t* name;              //  8
    const char16_t* format;            // 16
    uint16_t flags;                    // 24 TF_INFO_FIELD_*
    int16_t width;                     // 26
};

// Bits of an input field's flags word.
enum : uint16_t {
    TF_INFO_FIELD_BASE = 0x20,
    TF_INFO_FIELD_LINEREMOVE = 0x40,   // with the base bit: 96
    TF_INFO_FIELD_FIXED_WIDTH = 0x80,  // width.autosize is off
    TF_INFO_FIELD_MULTILINE = 0x100,
    TF_INFO_FIELD_ALIGN_1 = 0x01,      // the alignment is 1
};

// The thirteen rich-text options, one flag each.
struct TFRichTextFlags {
    int32_t headerFooter;
    int32_t wordWrap;
    int32_t returnsVisible;
    int32_t spacesVisible;
    int32_t tabsVisible;
    int32_t fieldsVisible;
    int32_t pictureFrame;
    int32_t fieldNamesVisible;
    int32_t popMenu;
    int32_t toolBar;
    int32_t tabBar;
    int32_t rulerBar;
    int32_t readOnly;
};

struct TFTabulaformInfo {
    int32_t timerInterval;             //   0
    int32_t color;                     //   4
    int32_t rowsPerDetail;             //   8 1 for the label style
    const char16_t* pointer;           //  12
    int16_t units;                     //  20
    int16_t processing;                //  22
    char16_t documentName[32];         //  24 at most 31 characters
    char16_t printerName[64];          //  88 at most 63 characters
    int32_t orientation;               // 216
    int32_t margins[4];                // 220 left, right, top, bottom
    int32_t columnsWidth;              // 236
    int16_t columns;                   // 240
    int16_t paperSize;                 // 242
    int16_t paperSource;               // 244
    int32_t canUseDefaultPrinter;      // 246
    int32_t prompt;                    // 250
    int32_t buttons;                   // 254
    int32_t previewButtons;            // 258
    int32_t overridePrintJob;          // 262
    int32_t clipText;                  // 266
    int32_t collate;                   // 270
    int32_t previewOutline;            // 274
    const char16_t* oleClientClass;    // 278
    const char16_t* oleClientName;     // 286
    const char16_t* labelName;         // 294
    int16_t labelWidth;                // 302
    int16_t labelHeight;               // 304
    int16_t labelRows;                 // 306
    int16_t labelRowsSpacing;          // 308
    int16_t labelColumns;              // 310
    int16_t labelColumnsSpacing;       // 312
    int32_t labelTopDown;              // 314
    int32_t labelSheet;                // 318
    int32_t labelShape;                // 322 3 oval, 5 rectangle, 6 other
    int16_t labelEllipseHeight;        // 326
    int16_t labelEllipseWidth;         // 328
    int16_t gridLines;                 // 330
    int16_t rowResize;                 // 332
    int32_t gridColumnMove;            // 334
    int32_t selectedMouse;             // 338
    int32_t htmlTf;                    // 342
    struct {                           // 346 htmltable
        const char16_t* generateCss;
        const char16_t* noWrap;
        const char16_t* border;
        const char16_t* cellSpacing;
        const char16_t* cellPadding;
        const char16_t* styleSheet;
        const char16_t* width;
    } htmlTable;
    struct {                           // 402 htmlgen
        const char16_t* generateJavaScript;
        const char16_t* clientEvents;
        const char16_t* clientValidation;
        const char16_t* clientComputedFields;
        const char16_t* clientFormatting;
        const char16_t* clientScriptable;
        const char16_t* firstOnPage;
        const char16_t* pageSize;
        const char16_t* selfLink;
        const char16_t* selfLinkArgs;
        const char16_t* encodeSelfLinkArgs;
        const char16_t* objectName;
        const char16_t* browser;
        const char16_t* htmlVersion;
        const char16_t* resourceBase;
        const char16_t* commonJsFile;
        const char16_t* dateJsFile;
        const char16_t* numberJsFile;
        const char16_t* stringJsFile;
        const char16_t* userJsFile;
        const char16_t* netscapeLayers;
        const char16_t* tabIndexBase;
        int16_t pagingMethod;
        const char16_t* generateDdtfFrames;
    } htmlGen;
    const char16_t* xhtmlBrowser;      // 588
    struct {                           // 596
        const char16_t* resourceBase;
        const char16_t* publishPath;
        const char16_t* sessionSpecific;
    } cssGen;
    struct {                           // 620
        const char16_t* resourceBase;
        const char16_t* publishPath;
        const char16_t* inlineData;
    } xmlGen;
    struct {                           // 644
        const char16_t* resourceBase;
        const char16_t* publishPath;
    } xsltGen;
    struct {                           // 660
        const char16_t* resourceBase;
        const char16_t* publishPath;
    } jsGen;
    const void* exportTemplates;       // 676 the export chain's head (ITF_DataTemplateList, tf_data_templates.h)
    const void* importTemplates;       // 684 the XML import list (ITF_DataTemplateList), both without a new reference
    int32_t importXmlTrace;            // 692
    const char16_t* importTraceFile;   // 696
    struct {                           // 704 rich-text reports (processing 7) only
        int32_t backColor;
        int32_t inputFieldBackColor;
        int32_t unitBase;              // 1000 or 2540
        const TFInfoComputeField* computeFields;
        const TFInfoColumnField* columnFields;
        TFRichTextFlags flags;
        int16_t reserved16;            // not kept by this engine: 0
        int32_t reserved32[3];         // not kept by this engine: 0
    } richText;
    int32_t hideGrayLine;              // 798
    int32_t showBackColorOnXp;         // 802
};

#pragma pack(pop)

static_assert(sizeof(TFWebServiceInfo) == 76 && offsetof(TFWebServiceInfo, unused) == 24 &&
              offsetof(TFWebServiceInfo, wsdl) == 64 && offsetof(TFWebServiceInfo, resultSetParm) == 72);
static_assert(sizeof(TFProcedureInfo) == 22 && offsetof(TFProcedureInfo, text) == 2 &&
              offsetof(TFProcedureInfo, service) == 10 && offsetof(TFProcedureInfo, paramCount) == 18);
static_assert(sizeof(TFProcedureParamInfo) == 36 && offsetof(TFProcedureParamInfo, expression) == 16 &&
              offsetof(TFProcedureParamInfo, column) == 26 && offsetof(TFProcedureParamInfo, mode) == 30 &&
              offsetof(TFProcedureParamInfo, original) == 32);
static_assert(sizeof(TFTableInfo) == 186 && offsetof(TFTableInfo, arguments) == 8 &&
              offsetof(TFTableInfo, updateTable) == 16 && offsetof(TFTableInfo, filter) == 24 &&
              offsetof(TFTableInfo, statement) == 32 && offsetof(TFTableInfo, language) == 40 &&
              offsetof(TFTableInfo, data) == 48 && offsetof(TFTableInfo, columnCount) == 56 &&
              offsetof(TFTableInfo, sourceKind) == 58 && offsetof(TFTableInfo, updateWhere) == 60 &&
              offsetof(TFTableInfo, updateKeyInPlace) == 62 && offsetof(TFTableInfo, updateKeys) == 66 &&
              offsetof(TFTableInfo, retrieveAsNeeded) == 70 && offsetof(TFTableInfo, memoryStorage) == 74 &&
              offsetof(TFTableInfo, crosstabData) == 78 && offsetof(TFTableInfo, insertProcedure) == 86 &&
              offsetof(TFTableInfo, deleteProcedure) == 94 && offsetof(TFTableInfo, updateProcedure) == 102 &&
              offsetof(TFTableInfo, webService) == 110);
static_assert(sizeof(TFInfoComputeField) == 38 && offsetof(TFInfoComputeField, flags) == 32 &&
              offsetof(TFInfoComputeField, width) == 34 && offsetof(TFInfoComputeField, resultType) == 36);
static_assert(sizeof(TFInfoColumnField) == 28 && offsetof(TFInfoColumnField, flags) == 24 &&
              offsetof(TFInfoColumnField, width) == 26);
static_assert(sizeof(TFRichTextFlags) == 52);
static_assert(sizeof(TFTabulaformInfo) == 806 && offsetof(TFTabulaformInfo, pointer) == 12 &&
              offsetof(TFTabulaformInfo, units) == 20 && offsetof(TFTabulaformInfo, processing) == 22 &&
              offsetof(TFTabulaformInfo, documentName) == 24 && offsetof(TFTabulaformInfo, printerName) == 88 &&
              offsetof(TFTabulaformInfo, orientation) == 216 && offsetof(TFTabulaformInfo, margins) == 220 &&
              offsetof(TFTabulaformInfo, columnsWidth) == 236 && offsetof(TFTabulaformInfo, columns) == 240 &&
              offsetof(TFTabulaformInfo, paperSize) == 242 && offsetof(TFTabulaformInfo, paperSource) == 244 &&
              offsetof(TFTabulaformInfo, canUseDefaultPrinter) == 246 &&
              offsetof(TFTabulaformInfo, previewOutline) == 274 && offsetof(TFTabulaformInfo, oleClientClass) == 278 &&
              offsetof(TFTabulaformInfo, oleClientName) == 286 && offsetof(TFTabulaformInfo, labelName) == 294 &&
              offsetof(TFTabulaformInfo, labelWidth) == 302 && offsetof(TFTabulaformInfo, labelColumnsSpacing) == 312 &&
              offsetof(TFTabulaformInfo, labelTopDown) == 314 && offsetof(TFTabulaformInfo, labelSheet) == 318 &&
              offsetof(TFTabulaformInfo, labelShape) == 322 && offsetof(TFTabulaformInfo, labelEllipseHeight) == 326 &&
              offsetof(TFTabulaformInfo, labelEllipseWidth) == 328 && offsetof(TFTabulaformInfo, gridLines) == 330 &&
              offsetof(TFTabulaformInfo, rowResize) == 332 && offsetof(TFTabulaformInfo, gridColumnMove) == 334 &&
              offsetof(TFTabulaformInfo, selectedMouse) == 338 && offsetof(TFTabulaformInfo, htmlTf) == 342 &&
              offsetof(TFTabulaformInfo, htmlTable) == 346 && offsetof(TFTabulaformInfo, htmlGen) == 402 &&
              offsetof(TFTabulaformInfo, xhtmlBrowser) == 588 && offsetof(TFTabulaformInfo, cssGen) == 596 &&
              offsetof(TFTabulaformInfo, xmlGen) == 620 && offsetof(TFTabulaformInfo, xsltGen) == 644 &&
              offsetof(TFTabulaformInfo, jsGen) == 660 && offsetof(TFTabulaformInfo, exportTemplates) == 676 &&
              offsetof(TFTabulaformInfo, importTemplates) == 684 && offsetof(TFTabulaformInfo, importXmlTrace) == 692 &&
              offsetof(TFTabulaformInfo, importTraceFile) == 696 && offsetof(TFTabulaformInfo, richText) == 704 &&
              offsetof(TFTabulaformInfo, hideGrayLine) == 798 && offsetof(TFTabulaformInfo, showBackColorOnXp) == 802);

// Parameter i of an update procedure (the entries follow the header), or null past the end.
inline const TFProcedureParamInfo* tfInfoProcedureParam(const TFProcedureInfo* procedure, int16_t i) {
    if (!procedure || i < 0 || i >= procedure->paramCount) return nullptr;
    return reinterpret_cast<const TFProcedureParamInfo*>(reinterpret_cast<const uint8_t*>(procedure) +
                                                         sizeof(TFProcedureInfo) + i * sizeof(TFProcedureParamInfo));
}

// Fills the record of the enumerated report's settings; 1, or 0 (zeroed) without a
// begun enumeration. A rich-text report without rich-text settings gets them with
// their defaults.
TF_EXPORT int32_t tfInfoTabulaform(TFInfoState* state, TFTabulaformInfo* info);
// Fills the record of the enumerated report's table and sets the column walk's cursor
// to 0; 1, or 0 (zeroed) without a begun enumeration or a table.
TF_EXPORT int32_t tfInfoTable(TFInfoState* state, TFTableInfo* info);
