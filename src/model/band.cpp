/*
 * Band objects: construction over the record, the keyword and visitor operation of
 * each kind, and the writer of a band's block.
 */
#include "model/band.h"

#include "model/band_access.h"
#include "model/band_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/visitor.h"

// Presents a band record as an object whose kind is fixed at compile time. The object holds only a
// pointer to the record, so height and syntax reflect its current state, and the record must
// outlive its use here. Describe and Modify go to the attribute table of the kind, or to the base
// class when the kind has none.
TFBand::TFBand(TFBandRecord* record) : record_(record) {}

int32_t TFBand::height() const { return record_->height; }

// Reports the request as done without touching the context; this is the answer for background,
// foreground and group bands.
int TFBand::Describe(TFDescribeContext&, const char16_t*) { return TF_ROUTE_DONE; }

int TFBand::Modify(TFModifyContext&, const char16_t*) { return TF_ROUTE_DONE; }

void TFBand::WriteSyntax(TFTextBuffer& out) const {
    tfTextAppend(&out, GetBandKeyword());
    // The number is stored from 0 and written from 1. A lone band with number 0 gets no brackets;
    // once another follows, the first is written as [1], and a band with headerNumber 1 as [2].
    if (record_->next || record_->headerNumber >= 1) {
        tfTextAppend(&out, u"[");
        tfTextAppendNumber(&out, long(record_->headerNumber) + 1);
        tfTextAppend(&out, u"]");
    }
    tfTextAppend(&out, u"(height=");
    tfTextAppendNumber(&out, record_->height);
    tfTextAppend(&out, u" ");
    tfWriteAttr(&out, record_->color, u"color");
    tfWriteAttr(&out, record_->pointer, u"pointer");
    if (record_->heightAutosize) tfTextAppend(&out, u" height.autosize=yes");
    tfTextAppend(&out, u")\r\n");
}

template <TFBandKind Kind>
const char16_t* TFBandOfKind<Kind>::GetBandKeyword() const {
    // Background, foreground and group bands share the default word "band".
    switch (Kind) {
    case TF_BAND_DETAIL: return u"detail";
    case TF_BAND_FOOTER: return u"footer";
    case TF_BAND_HEADER: return u"header";
    case TF_BAND_SUMMARY: return u"summary";
    default: return u"band";
    }
}

template <TFBandKind Kind>
int TFBandOfKind<Kind>::Accept(ITFVisitor& visitor) {
    // Kind is a template constant, so each instantiation always takes the same branch, and *this
    // has the exact type of that kind.
    switch (Kind) {
    case TF_BAND_BACKGROUND: return visitor.VisitBackgroundBand(*this);
    case TF_BAND_DETAIL: return visitor.VisitDetailBand(*this);
    case TF_BAND_FOOTER: return visitor.VisitFooterBand(*this);
    case TF_BAND_FOREGROUND: return visitor.VisitForegroundBand(*this);
    case TF_BAND_HEADER: return visitor.VisitHeaderBand(*this);
    case TF_BAND_SUMMARY: return visitor.VisitSummaryBand(*this);
    default: return 1;   // group bands are visited through their group
    }
}

// The attribute table of the bands that answer Describe and Modify themselves.
template <TFBandKind Kind>
static bool bandTable(TFBandTable& table) {
    // The result tells whether the kind has a table at all; on false the argument is left as it
    // was, and the callers turn to the base class.
    switch (Kind) {
    case TF_BAND_DETAIL:
    case TF_BAND_FOOTER: table = TF_BANDS_DETAIL_FOOTER; return true;
    case TF_BAND_HEADER: table = TF_BANDS_HEADER; return true;
    case TF_BAND_SUMMARY: table = TF_BANDS_SUMMARY; return true;
    default: return false;
    }
}

template <TFBandKind Kind>
int TFBandOfKind<Kind>::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFBandTable table{};
    if (!bandTable<Kind>(table)) return TFBand::Describe(ctx, attribute);
    return tfDescribeBandAttribute(record(), table, ctx, attribute);
}

template <TFBandKind Kind>
int TFBandOfKind<Kind>::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFBandTable table{};
    if (!bandTable<Kind>(table)) return TFBand::Modify(ctx, attribute);
    return tfModifyBandAttribute(record(), table, ctx, attribute);
}

// The member templates are defined in this source file, so other sources can link only to the
// kinds instantiated here. A new band kind needs its own line.
template class TFBandOfKind<TF_BAND_BACKGROUND>;
template class TFBandOfKind<TF_BAND_DETAIL>;
template class TFBandOfKind<TF_BAND_FOOTER>;
template class TFBandOfKind<TF_BAND_FOREGROUND>;
template class TFBandOfKind<TF_BAND_GROUP_HEADER>;
template class TFBandOfKind<TF_BAND_GROUP_TRAILER>;
template class TFBandOfKind<TF_BAND_HEADER>;
template class TFBandOfKind<TF_BAND_SUMMARY>;
