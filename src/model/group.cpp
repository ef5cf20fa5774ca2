/*
 * Group objects: construction with the two band objects, and the group block writer.
 * The writer separates the "by" items with commas so that the written text reads
 * back with the group reader.
 */
#include "model/group.h"

#include "expr/attr_value.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/visitor.h"

TFGroup::TFGroup(TFGroupRecord* record) : record_(record) {
    if (record->header) header_ = new TFGroupHeaderBand(record->header);
    if (record->trailer) trailer_ = new TFGroupTrailerBand(record->trailer);
}

TFGroup::~TFGroup() {
    delete header_;
    delete trailer_;
}

void TFGroup::WriteGroupBlock(TFTextBuffer& out, int number) const {
    tfTextAppend(&out, u"group(level=");
    tfTextAppendNumber(&out, number);
    tfTextAppend(&out, u" header.height=");
    tfTextAppendNumber(&out, record_->header->height);
    tfTextAppend(&out, u" ");
    WriteSyntax(out);
}

void TFGroup::WriteSyntax(TFTextBuffer& out) const {
    const TFBandRecord* header = record_->header;
    const TFBandRecord* trailer = record_->trailer;
    if (header->heightAutosize) tfTextAppend(&out, u"header.height.autosize=yes ");
    tfTextAppend(&out, u"trailer.height=");
    tfTextAppendNumber(&out, trailer->height);
    tfTextAppend(&out, u" ");
    if (trailer->heightAutosize) tfTextAppend(&out, u"trailer.height.autosize=yes ");
    if (record_->headerSuppress) tfTextAppend(&out, u"header.suppress=yes ");
    tfTextAppend(&out, u"by=(");
    for (uint16_t i = 0; i < record_->byCount; ++i) {
        if (i) tfTextAppend(&out, u", ");
        const TFGroupByItem& item = record_->by[i];
        if (item.column)
            tfTextAppendNumber(&out, item.column);
        else
            tfTextAppendQuoted(&out, tfAttrText(item.value));
    }
    tfTextAppend(&out, u" ) ");
    tfWriteAttr(&out, header->color, u"header.color");
    tfWriteAttr(&out, header->pointer, u"header.pointer");
    tfWriteAttr(&out, trailer->color, u"trailer.color");
    tfWriteAttr(&out, trailer->pointer, u"trailer.pointer");
    if (record_->sortText) {
        tfTextAppend(&out, u" sort=");
        tfTextAppendQuoted(&out, record_->sortText);
        tfTextAppend(&out, u" ");
    }
    if (record_->newpage) tfTextAppend(&out, u"newpage=yes ");
    if (record_->resetPageCount) tfTextAppend(&out, u"resetpagecount=yes ");
    tfTextAppend(&out, u")\r\n");
}

int TFGroup::Accept(ITFVisitor& visitor) { return visitor.VisitGroup(*this); }
