/*
 * What every layout object shares in definition text: the common attributes (name,
 * visible, tag, pointer, band, the flag words) with their one keyword table, reader,
 * Describe and Modify, the band names, the writer of the common part and of the web
 * link attributes, and the last step of every object's compile, which links the new
 * record into its band.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/text_buffer.h"
#include "model/keyword_table.h"

struct TFParseContext;
struct TFModifyContext;
struct TFDescribeContext;
struct TFReportRecord;
struct TFBandRecord;
struct TFObjectRecord;
struct TFLinkBlock;

enum TFCommonAttr : uint16_t {
    TF_COMMON_NAME, TF_COMMON_VISIBLE, TF_COMMON_TAG, TF_COMMON_POINTER, TF_COMMON_BAND,
    TF_COMMON_MOVEABLE, TF_COMMON_RESIZEABLE, TF_COMMON_SLIDELEFT, TF_COMMON_SLIDEUP,
    TF_COMMON_HIDESNAKED, TF_COMMON_HEIGHT_AUTOSIZE,
};

// The keyword table of the common attributes, which every kind reads, describes and
// modifies through the functions below before it looks a word up in its own table.
extern const TFKeyword tfCommonAttrKeywords[];
extern const uint16_t tfCommonAttrKeywordCount;

// The common attributes a kind takes: all of them, or all but height.autosize for the
// kinds without content to size their height by. A kind's keywords are these and its
// own table's; the kind reads, describes, modifies and lists the same set.
enum class TFCommonAttrSet : uint8_t { All, FixedHeight };

// The common attribute of the set that the word names (any case), or -1.
int tfFindCommonAttr(const char16_t* word, TFCommonAttrSet set);

// Reads the value of a common attribute (after its "=") into the header: 0, or 1 on
// a syntax error (nothing changed then).
int tfReadCommonAttr(TFParseContext* ctx, TFCommonAttr attr, TFObjectRecord* header);

// Appends the attribute's answer: the name or "?", the value or "1" for visible, the
// band's name, "1"/"0" for the number flags, yes/no, and slideup's word.
void tfDescribeCommonAttr(TFDescribeContext& ctx, const TFReportRecord* report, TFCommonAttr attr,
                          const TFObjectRecord* header);

// Sets the attribute from the Modify text after its "=": 0 done, 1 refused or not
// read (nothing changed). The name and the band of an object are not changed.
int tfModifyCommonAttr(TFModifyContext& ctx, TFCommonAttr attr, TFObjectRecord* header);

// The "attributes" listing of a kind: the listed names of the common attributes of its
// set and of the kind's table, in one sorted run.
void tfDescribeObjectAttributes(TFTextBuffer* answer, TFCommonAttrSet set, const TFKeyword* kindTable,
                                uint16_t kindCount);

// The value of slideup=: "allabove" sets *all, "directlyabove" *directly; "no",
// "false", "off" and "0" (any case) clear both. 0, or 1 for any other word or none
// (the token stays in place).
int tfParseSlideUp(TFParseContext* ctx, int* all, int* directly);

// The band's name as the definition writes it ("header[2]", "trailer.1" ...), or as
// Describe answers it when `describe` is set (a tree report's group headers are
// "tree.level.N" then); "?" for none. The answer is in a static buffer.
const char16_t* tfObjectBandName(const TFReportRecord* record, const TFBandRecord* band, bool describe);

// Appends the common attributes of the header in their fixed order, each with its
// trailing blank.
void tfWriteCommonAttributes(TFTextBuffer* out, const TFReportRecord* record, const TFObjectRecord* header);

// html.link, html.linkArgs and html.linkTarget of a link block; nothing without one.
void tfWriteHtmlLinkAttributes(TFTextBuffer* out, const TFLinkBlock* link);

// The link block of an object, made zero-filled on first need.
TFLinkBlock* tfEnsureLinkBlock(TFParseContext* ctx, TFLinkBlock** slot);

// The number of objects of the kind in all bands of the report.
uint32_t tfCountObjects(const TFReportRecord* record, uint16_t kind);

// Calls the function for every object of the report, band by band in the order the
// definition writer writes them.
void tfForEachObject(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg);

// The end of an object's compile: with `status` 0 the record is appended to the band
// its block named, counted and its name entered, and `*out` is the object: 0.
// Otherwise, or with compile error 30 when the block named no band (nothing is linked
// then), its name, the `owned` blocks and the record itself are freed: 1.
int tfEndObjectCompile(TFParseContext* ctx, void* record, TFObjectRecord* header, int status,
                       std::initializer_list<void*> owned, TFObjectRecord** out);
