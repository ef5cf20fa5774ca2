/*
 * The list answers of the report's Describe (see describe_lists.h).
 */
#include "definition/describe_lists.h"

#include <string>

#include "host/shr/wstr.h"
#include "model/band_keywords.h"
#include "model/band_record.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_keywords.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/table_keywords.h"
#include "objects/object_lookup.h"

namespace {

// Collects the band and object lists in a local text that goes to the context's answer in one call
// at the end, while the attribute list is appended straight from the keyword tables. The object
// list takes the table's columns first, then the object chain of each band, passed through one
// filter. It changes the record: a generated name is stored, so later requests find the same one.
void appendNumber(std::u16string& text, long n) {
    std::string digits = std::to_string(n);
    text.append(digits.begin(), digits.end());
}

struct ObjectListing {
    TFReportRecord* record;
    std::u16string* text;
};

// The generated-copy flag hides an object only in the background, detail and foreground bands; in
// a header, footer, summary or group band it is still listed. A crosstab is hidden only in the
// foreground.
bool skipped(const TFReportRecord* record, const TFObjectRecord* object) {
    const TFBandRecord* band = object->band;
    bool internalBand = band == record->backgroundBand || band == record->detailBand || band == record->foregroundBand;
    if (internalBand && (object->flags & TF_OBJF_GENERATED_COPY)) return true;
    return band == record->foregroundBand && object->kind == TF_OBJ_CROSSTAB;
}

void listObject(TFObjectRecord* object, void* arg) {
    auto* listing = static_cast<ObjectListing*>(arg);
    if (skipped(listing->record, object)) return;
    // The filter runs first, so a skipped object is given no name.
    if (!object->name) object->name = tfGenerateObjectName(listing->record);
    listing->text->append(object->name);
    listing->text->push_back(u'\t');
}

} // namespace

void tfDescribeBandList(TFDescribeContext& ctx) {
    const TFReportRecord* record = ctx.record;
    std::u16string text;
    if (record->backgroundBand) text += u"background\t";
    // Two header bands give header[1] and header[2]; a single one, or none, gives plain "header".
    if (record->headerBands && record->headerBands->next) {
        long n = 1;
        for (const TFBandRecord* b = record->headerBands; b; b = b->next, ++n) {
            text += u"header[";
            appendNumber(text, n);
            text += u"]\t";
        }
        // No tab at the end: group and foreground entries bring their own in front.
        text += u"detail\tsummary\tfooter";
    } else {
        text += u"header\tdetail\tsummary\tfooter";
    }
    long n = 1;
    for (const TFGroupRecord* g = record->groups; g; g = g->next, ++n) {
        // With a tree record only the header's name changes, so group 1 gives tree.level.1 and
        // trailer.1.
        text += record->treeRecord ? u"\ttree.level." : u"\theader.";
        appendNumber(text, n);
        text += u"\ttrailer.";
        appendNumber(text, n);
    }
    if (record->foregroundBand) text += u"\tforeground";
    tfDescribeAppendText(&ctx.answer, text.c_str());
}

void tfDescribeObjectList(TFDescribeContext& ctx, bool objectsOnly) {
    TFReportRecord* record = ctx.record;
    std::u16string text;
    TFTableBlock* table = record->table;
    if (!objectsOnly && table) {
        // Descriptor 0 is passed over, so a count of 1 lists no column.
        for (uint16_t n = 1; n < table->descriptorCount; ++n) {
            TFTableColumn& column = table->columns[n];
            if (column.flags & TF_COLF_DELETED) continue;
            if (!column.name) column.name = tfGenerateObjectName(record);
            const TFObjectRecord* object = tfColumnObjectOf(record, n);
            // Compared without regard to case, and after the column has its name, since the
            // comparison needs one.
            if (object && object->name && _wcsicmp(object->name, column.name) == 0) continue;
            text += column.name;
            text.push_back(u'\t');
        }
    }
    ObjectListing listing{record, &text};
    auto listBand = [&listing](TFBandRecord* band) {
        for (TFObjectRecord* o = band ? band->firstObject : nullptr; o; o = o->next) listObject(o, &listing);
    };
    listBand(record->backgroundBand);
    for (TFBandRecord* b = record->headerBands; b; b = b->next) listBand(b);
    listBand(record->detailBand);
    listBand(record->footerBand);
    listBand(record->summaryBand);
    for (TFGroupRecord* g = record->groups; g; g = g->next) {
        listBand(g->header);
        listBand(g->trailer);
    }
    listBand(record->foregroundBand);
    // Every name was followed by a tab; the last one goes. Without names an empty answer is still
    // appended.
    if (!text.empty()) text.pop_back();
    tfDescribeAppendText(&ctx.answer, text.c_str());
}

void tfDescribeAttributeList(TFDescribeContext& ctx) {
    TFTextBuffer* answer = &ctx.answer;
    tfDescribeAppendTreeIcon(answer, tfReportKeywords, tfReportKeywordCount, 1, nullptr);
    // Detail and footer share one keyword table, and the prefix tells their names apart.
    tfDescribeAppendTreeIcon(answer, tfBandKeywords, tfBandKeywordCount, 0, u"detail.");
    tfDescribeAppendTreeIcon(answer, tfBandKeywords, tfBandKeywordCount, 0, u"footer.");
    tfDescribeAppendTreeIcon(answer, tfHeaderBandKeywords, tfHeaderBandKeywordCount, 0, u"header.");
    tfDescribeAppendTreeIcon(answer, tfSummaryBandKeywords, tfSummaryBandKeywordCount, 0, u"summary.");
    tfDescribeAppendTreeIcon(answer, tfTableKeywords, tfTableKeywordCount, 0, u"table.");
}
