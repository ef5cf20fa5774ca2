/*
 * The seven web-generation settings blocks (jsgen(, xsltgen(, xmlgen(, cssgen(,
 * xhtmlgen(, htmlgen( and htmltable(): one settings record each on the report record,
 * read from definition text, written back, and answering Describe and Modify of the
 * path after "jsgen." ... "htmltable." (-1 for a property the block does not know, 0
 * for a failure, 1 for success). htmlgen also keeps run-time switches that never
 * appear in definition text, and a self link with its parsed link arguments.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_buffer.h"

struct TFAttrValue;
struct TFParseContext;
struct TFDescribeContext;
struct TFModifyContext;
struct TFReportRecord;
struct ZVHeap;

enum TFWebBlockKind : int {
    TF_WEB_HTMLGEN = 0, TF_WEB_XHTMLGEN, TF_WEB_CSSGEN, TF_WEB_XMLGEN, TF_WEB_XSLTGEN, TF_WEB_JSGEN,
    TF_WEB_HTMLTABLE, TF_WEB_BLOCK_COUNT,
};

constexpr int TF_WEB_SLOTS = 0x34;   // one per keyword id of the largest table

// The host's picture of a graph for a web page: called with the graph's bitmap (a
// device-independent section), the object's name, the current row and a buffer of
// 1024 code units; nonzero when it wrote the picture's address into the buffer.
using TFWebImageCallback = int32_t (*)(void* bitmap, const char16_t* objectName, int32_t row, char16_t* buffer);

// htmlgen's run-time record (never saved): the page state a rendering leaves for the
// next one and for the post-back of its page, and the switches of the running page
// generator. Texts are owned, on the report's heap.
struct TFHtmlGenRuntime {
    int32_t firstRow;                      // first row of the page shown (0-based), -1 not yet known
    int32_t postedFirstRow;                // the first row as last posted
    int32_t pageSize;                      // PAGESIZE as evaluated, -1 not yet evaluated
    int32_t actionRow;                     // the row the last posted context named
    char16_t* sortText;                    // the sort request of the last posted context
    int32_t transformState[3];             // the posted page's two transform numbers and its xsl switch
    int32_t actionWord;                    // cleared after every posted action
    void* expandedGroups;                  // the posted tree's expanded groups
    char16_t* selectedNode;                // the posted tree's selected node
    int32_t xhtmlWord;                     // cleared by the XHTML arguments
    TFWebImageCallback imageCallback;      // set by the host, called by the graph picture writer
    int32_t switches[TF_WEB_SLOTS];        // by keyword id
    char16_t* texts[TF_WEB_SLOTS];         // the text switches, by keyword id
    int32_t treeExpansionModified;         // 1 once a Modify has set the tree's default expansion
    int32_t treeReset;                     // the posted tree asked to forget its expanded nodes
    // The XHTML page sequence, kept here and never taken from a posted page, so that a
    // client cannot choose which files go: its generation id (0 none), the page within
    // it, and the files its last page published (paths on the report heap, null for
    // none; indexed by TFXhtmlPublishedKind, xhtml/xhtml_gen_args.h).
    int32_t xhtmlGeneration;
    int32_t xhtmlPageSequence;
    char16_t* xhtmlPublished[5];
};

// A run-time record as a new htmlgen block holds it: everything zero, the first row
// shown, the posted first row and the page size not yet known.
void tfResetHtmlGenRuntime(TFHtmlGenRuntime* runtime);
// A report rendered inside another's page (a nested child, a drop-down's list) takes
// the page's run-time switches, texts, rows and image callback, keeping its own master
// object name and none of the posted context's switches or owned state (its htmlgen
// block is made when missing). Texts are copied onto the report's heap.
void tfInheritHtmlGenRuntime(TFReportRecord* record, const TFHtmlGenRuntime& page);

// One name = expression pair of a link's arguments.
struct TFLinkArg {
    char16_t* name;
    char16_t* expression;
};

// The settings record of one block: its attribute values by keyword id, and the
// block's particulars.
struct TFWebBlockRecord {
    TFAttrValue* values[TF_WEB_SLOTS];
    char16_t* styleSheet;                  // htmltable
    uint16_t pagingMethod;                 // htmlgen: 0 post back, 1 call back, 2 client-side XML
    uint8_t hasSelfLink;                   // htmlgen: the self-link record exists
    char16_t* selfLinkArgs;                // its arguments' text
    TFLinkArg* linkArgs;                   // parsed from it
    uint16_t linkArgCount;
    TFHtmlGenRuntime* runtime;             // htmlgen
};

// The record of a kind on the report, or null.
TFWebBlockRecord* tfWebBlockRecord(TFReportRecord* record, TFWebBlockKind kind);
// The record of a kind made (zeroed) when missing; htmlgen's comes with its run-time record.
TFWebBlockRecord* tfEnsureWebBlockRecord(TFReportRecord* record, TFWebBlockKind kind);

// The block reader after "<name>(": 0, or 1 for a syntax error.
int tfParseWebBlock(TFParseContext* ctx, TFWebBlockKind kind);

// Link arguments "name=expression|name=expression" (a "|" inside quotes belongs to the
// expression): true with the pairs on the heap, false for a text that is not of that
// form (an element without "=" or without a name).
bool tfParseLinkArgs(ZVHeap* heap, const char16_t* text, TFLinkArg** out, uint16_t* count);
// Frees pairs made by tfParseLinkArgs.
void tfFreeLinkArgs(ZVHeap* heap, TFLinkArg* args, uint16_t count);
// Replaces a record's link arguments with those of the text: false, and nothing
// changed, when the text is not of the form.
bool tfModifyLinkArgs(ZVHeap* heap, const char16_t* text, TFLinkArg** args, uint16_t* count);

class TFWebBlock {
public:
    TFWebBlock(TFReportRecord* record, TFWebBlockKind kind);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;

private:
    TFReportRecord* record_;
    TFWebBlockKind kind_;
};

// The kind of a Describe and Modify prefix ("htmlgen" ...), or -1.
int tfWebBlockKindOfPrefix(const std::u16string& prefix);
