/*
 * The rich-text style's settings record and its option table (rich_text_settings.h).
 */
#include "model/rich_text_settings.h"

#include <initializer_list>

#include "host/shr/hash.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_keywords.h"
#include "model/report_record.h"

namespace {

// Keeps a report's rich-text options and its two chains of fields in one settings record that
// hangs from record->richText. A keyword id is looked up in this table, and the row found tells
// the getter and setter where the value lives: the two colour keywords have members of their own,
// the others a bit of the flag word. The read-only and display-only keywords share one bit, so
// setting either changes both. Fields are appended to, walked in and unlinked from the chains that
// the same record heads.
const TFRichTextOption kOptions[] = {
    {TF_RK_RICHTEXT_HEADERFOOTER, TF_RT_HEADERFOOTER, 3076, false},
    {TF_RK_RICHTEXT_BACKCOLOR, 0, 3082, true},
    {TF_RK_RICHTEXT_INPUTFIELDBACKCOLOR, 0, 3083, true},
    {TF_RK_RICHTEXT_INPUTFIELDSVISIBLE, TF_RT_FIELDSVISIBLE, 3077, false},
    {TF_RK_RICHTEXT_INPUTFIELDNAMESVISIBLE, TF_RT_FIELDNAMESVISIBLE, 3079, false},
    {TF_RK_RICHTEXT_WORDWRAP, TF_RT_WORDWRAP, 3072, false},
    {TF_RK_RICHTEXT_POPMENU, TF_RT_POPMENU, 3080, false},
    {TF_RK_RICHTEXT_PICTUREFRAME, TF_RT_PICTUREFRAME, 3078, false},
    {TF_RK_RICHTEXT_READONLY, TF_RT_READONLY, 3087, false},
    {TF_RK_RICHTEXT_DISPLAYONLY, TF_RT_READONLY, 3087, false},
    {TF_RK_RICHTEXT_RETURNSVISIBLE, TF_RT_RETURNSVISIBLE, 3073, false},
    {TF_RK_RICHTEXT_RULERBAR, TF_RT_RULERBAR, 3085, false},
    {TF_RK_RICHTEXT_SPACESVISIBLE, TF_RT_SPACESVISIBLE, 3074, false},
    {TF_RK_RICHTEXT_TABBAR, TF_RT_TABBAR, 3084, false},
    {TF_RK_RICHTEXT_TABSVISIBLE, TF_RT_TABSVISIBLE, 3075, false},
    {TF_RK_RICHTEXT_CONTROLCHARSVISIBLE, 0, 3128, false},
    {TF_RK_RICHTEXT_TOOLBAR, TF_RT_TOOLBAR, 3086, false},
    {TF_RK_RICHTEXT_STATUSBAR, 0, 3089, false},
};

}  // namespace

// The result points into the static table, so it stays valid and is not to be freed.
const TFRichTextOption* tfRichTextOption(uint16_t keyword) {
    for (const TFRichTextOption& option : kOptions)
        if (option.keyword == keyword) return &option;
    return nullptr;
}

TFRichTextSettings* tfRichTextSettingsOf(const TFReportRecord* record) {
    return static_cast<TFRichTextSettings*>(record->richText);
}

TFRichTextSettings* tfRichTextSettings(TFReportRecord* record) {
    // A later call returns the existing record, so options already set are not put back to their
    // defaults.
    if (record->richText) return tfRichTextSettingsOf(record);
    auto* settings = static_cast<TFRichTextSettings*>(zvshrPoolAlloc(record->heap, sizeof(TFRichTextSettings), 0));
    settings->backColor = settings->inputFieldBackColor = TF_RT_NO_COLOR;
    settings->flags = TF_RT_DEFAULT_FLAGS;
    // Units of 2 give 1000; every other unit gives 2540.
    settings->unitBase = record->units == 2 ? 1000 : 2540;
    record->richText = settings;
    return settings;
}

int32_t tfRichTextOptionValue(const TFRichTextSettings* settings, const TFRichTextOption& option) {
    if (option.keyword == TF_RK_RICHTEXT_BACKCOLOR) return settings->backColor;
    if (option.keyword == TF_RK_RICHTEXT_INPUTFIELDBACKCOLOR) return settings->inputFieldBackColor;
    // A row with bit 0 reads as 0, whatever was set for it.
    return (settings->flags & option.bit) ? 1 : 0;
}

void tfSetRichTextOptionValue(TFRichTextSettings* settings, const TFRichTextOption& option, int32_t value) {
    if (option.keyword == TF_RK_RICHTEXT_BACKCOLOR) {
        settings->backColor = value;
    } else if (option.keyword == TF_RK_RICHTEXT_INPUTFIELDBACKCOLOR) {
        settings->inputFieldBackColor = value;
    } else if (option.bit) {
        // Any nonzero value turns the bit on, and the other bits stay. With the default flags
        // 0xE0000000, word wrap (bit 30) set to 0 leaves 0xA0000000.
        settings->flags = value ? (settings->flags | option.bit) : (settings->flags & ~option.bit);
    }
}

void tfAppendRichTextField(TFReportRecord* record, TFObjectRecord* field) {
    TFRichTextSettings* settings = tfRichTextSettings(record);
    // The slot is the address of a link, not of a field, so an empty list and the end of a filled
    // one are handled alike. Any kind other than TF_OBJ_COMPUTE goes to the column list.
    TFObjectRecord** slot = field->kind == TF_OBJ_COMPUTE ? &settings->computeFields : &settings->columnFields;
    TFObjectRecord* last = nullptr;
    while (*slot) {
        last = *slot;
        slot = &(*slot)->next;
    }
    field->previous = last;
    field->next = nullptr;
    *slot = field;
    if (field->name) ++record->objectCount;
}

void tfForEachRichTextField(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg) {
    const TFRichTextSettings* settings = record ? tfRichTextSettingsOf(record) : nullptr;
    if (!settings) return;
    for (TFObjectRecord* list : {settings->columnFields, settings->computeFields})
        for (TFObjectRecord* f = list; f;) {
            // The next field is read before the call, so fn may unlink or free the field it is
            // given.
            TFObjectRecord* next = f->next;
            fn(f, arg);
            f = next;
        }
}

bool tfUnlinkRichTextField(TFReportRecord* record, TFObjectRecord* object) {
    TFRichTextSettings* settings = tfRichTextSettingsOf(record);
    if (!settings) return false;
    for (TFObjectRecord** slot : {&settings->columnFields, &settings->computeFields}) {
        for (TFObjectRecord** at = slot; *at; at = &(*at)->next) {
            if (*at != object) continue;
            *at = object->next;
            // The link that led to the object, a list head or the previous field's next, already
            // skips it; this mends the backward link. The object itself is not freed.
            if (object->next) object->next->previous = object->previous;
            if (record->objectNames && object->name) zvshrHashRemove(record->objectNames, object->name, object);
            return true;
        }
    }
    return false;
}
