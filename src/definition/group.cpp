/*
 * Group objects: construction with the two band objects, and the group block writer.
 * The writer separates the "by" items with commas so that the written text reads
 * back with the group reader.
 */
#include "definition/group.h"

#include "definition/band.h"
#include "definition/band_record.h"
#include "definition/group_record.h"
#include "definition/syntax_writer.h"
#include "paint/visitor.h"

// Wraps a group record in an object that owns its two band objects and can write the group back as
// definition text. A band object is made only where the record has that band, and is deleted with
// the group; the record itself is not. WriteGroupBlock opens the block and hands over to
// WriteSyntax, which adds the remaining attributes and the closing parenthesis.
TFGroup::TFGroup(TFGroupRecord* record) : record_(record) {
    if (record->header) header_ = new TFGroupHeaderBand(record->header);
    if (record->trailer) trailer_ = new TFGroupTrailerBand(record->trailer);
}

TFGroup::~TFGroup() {
    delete header_;
    delete trailer_;
}

// The level written is the number the caller passes, not the one in the record.
void TFGroup::WriteGroupBlock(TFSyntaxWriter& out, int number) const {
    out.append(u"group(level=");
    out.appendNumber(number);
    out.append(u" header.height=");
    out.appendNumber(record_->header->height);
    out.append(u" ");
    WriteSyntax(out);
}

// Both band records must exist here, because their fields are read without a check.
void TFGroup::WriteSyntax(TFSyntaxWriter& out) const {
    const TFBandRecord* header = record_->header;
    const TFBandRecord* trailer = record_->trailer;
    // Flags are written only when set; the group reader starts them at 0, so a missing one reads
    // back as no.
    if (header->heightAutosize) out.append(u"header.height.autosize=yes ");
    out.append(u"trailer.height=");
    out.appendNumber(trailer->height);
    out.append(u" ");
    if (trailer->heightAutosize) out.append(u"trailer.height.autosize=yes ");
    if (record_->headerSuppress) out.append(u"header.suppress=yes ");
    out.append(u"by=(");
    for (uint16_t i = 0; i < record_->byCount; ++i) {
        if (i) out.append(u", ");
        const TFGroupByItem& item = record_->by[i];
        // A text wins over the column. Items for columns 1 and 3 come out as by=(1, 3 ).
        if (item.text)
            out.appendQuoted(item.text);
        else
            out.appendNumber(item.column);
    }
    out.append(u" ) ");
    out.appendText(u"header.color", header->colorText);
    out.appendText(u"header.pointer", header->pointerText);
    out.appendText(u"trailer.color", trailer->colorText);
    out.appendText(u"trailer.pointer", trailer->pointerText);
    if (record_->sortText) {
        out.append(u" sort=");
        out.appendQuoted(record_->sortText);
        out.append(u" ");
    }
    if (record_->newpage) out.append(u"newpage=yes ");
    if (record_->resetPageCount) out.append(u"resetpagecount=yes ");
    out.append(u")\r\n");
}

int TFGroup::Accept(ITFVisitor& visitor) { return visitor.VisitGroup(*this); }
