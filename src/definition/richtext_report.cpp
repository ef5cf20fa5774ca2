/*
 * Binding the rich-text report's fields (richtext_report.h).
 */
#include "definition/richtext_report.h"

#include "base/hash_size.h"
#include "expr/attr_value.h"
#include "host/shr/hash.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "objects/gob.h"
#include "objects/rich_text_fields.h"
#include "platform/message_loop.h"
#include "tf_rich_text.h"

namespace {

// Binds the rich-text fields by name once the report is compiled. BindColumns walks the settings'
// column and compute lists and fills two tables: objectNames in the report record leads to the
// field records, and fieldObjects_ leads to the layout objects that FieldObject answers. Each run
// first drops the tables of the run before, so binding can be repeated.
constexpr UINT kMsgComputedField = 0x0C17;

const void* gobName(const void* value) { return static_cast<const TFGob*>(value)->record()->name; }

template <class Fn>
void forEachField(const TFRichTextSettings* settings, Fn&& fn) {
    for (TFObjectRecord* f = settings->columnFields; f; f = f->next) fn(f);
    for (TFObjectRecord* f = settings->computeFields; f; f = f->next) fn(f);
}

// Adds a fifth as headroom before asking for a size: 50 objects ask for 60.
uint32_t bucketsFor(const TFReportRecord* record) {
    const int32_t n = record->objectCount;
    return uint32_t(tfNextHashSize(n + n / 5));
}

}  // namespace

TFRichTextTF::~TFRichTextTF() { FreeTables(); }

// The layout objects are owned and deleted one by one before their table goes. The records in
// objectNames are only referenced, so just that table is destroyed.
void TFRichTextTF::FreeTables() {
    TFReportRecord* r = record();
    if (fieldObjects_) {
        ZVHashCursor cursor{};
        for (void* v = zvshrHashFirst(fieldObjects_, &cursor); v; v = zvshrHashNext(fieldObjects_, &cursor))
            delete static_cast<TFGob*>(v);
        zvshrHashDestroy(fieldObjects_);
        fieldObjects_ = nullptr;
    }
    if (r->objectNames) {
        zvshrHashDestroy(r->objectNames);
        r->objectNames = nullptr;
    }
}

void TFRichTextTF::BindColumns() {
    TFTabulaform::BindColumns();
    FreeTables();
    TFReportRecord* r = record();
    TFRichTextSettings* settings = tfRichTextSettingsOf(r);
    if (!settings) return;
    r->objectNames = zvshrHashCreate(bucketsFor(r), nullptr, ZV_HASH_IGNORE_CASE, r->heap, 0);
    for (TFObjectRecord* f = settings->columnFields; f; f = f->next) {
        if (!f->name) continue;
        // Lower-cases the name in the record itself, so later readers of the field see it that way
        // too.
        _wcslwr(f->name);
        zvshrHashInsert(r->objectNames, f->name, f);
    }
    for (TFObjectRecord* f = settings->computeFields; f; f = f->next) {
        if (!f->name) continue;
        _wcslwr(f->name);
        zvshrHashInsert(r->objectNames, f->name, f);
        if (!r->window) continue;
        auto* field = reinterpret_cast<TFComputeRecord*>(f);
        TFRichTextComputeNotice notice{f->name, field->expression ? field->expression->text : nullptr, {0, 0},
                                       field->format ? field->format->text : nullptr};
        // SendMessageW returns only after the window has handled the message, so the notice can
        // live on the stack.
        SendMessageW(r->window, kMsgComputedField, 0, reinterpret_cast<LPARAM>(&notice));
    }
    fieldObjects_ = zvshrHashCreate(bucketsFor(r), gobName, ZV_HASH_IGNORE_CASE, r->heap, 0);
    // Must come before the loop below, which puts every field into this band; a repeated binding
    // reuses it.
    if (!r->backgroundBand) {
        r->backgroundBand = tfNewBandRecord(r->heap, 0, 0);
        AddLayerBands();
    }
    forEachField(settings, [&](TFObjectRecord* f) {
        f->band = r->backgroundBand;
        TFGob* gob = tfCreateGob(r, f);
        if (!gob) return;
        if (f->name)
            zvshrHashInsert(fieldObjects_, f->name, gob);
        else
            delete gob;
    });
}

TFGob* TFRichTextTF::FieldObject(const char16_t* name) const {
    if (!fieldObjects_ || !name) return nullptr;
    return static_cast<TFGob*>(zvshrHashFind(fieldObjects_, name));
}
