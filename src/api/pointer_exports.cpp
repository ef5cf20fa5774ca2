/*
 * The band and the object under the mouse pointer at the exported interface
 * (tf_current.h): the pointer's screen position taken into the control's client
 * area and resolved by the hit test; a rich-text report asks its control.
 */
#include "tf_current.h"

#include <string>

#include "base/generated_names.h"
#include "base/text_copy.h"
#include "control/export_guard.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "nested/nested_records.h"
#include "objects/common_attrs.h"
#include "paint/hit_test.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

constexpr uint16_t kRichTextStyle = 7;
// The rich-text control's answers for the pointer: its band (0 detail, 1 header,
// 2 footer) and the name of the field under it.
constexpr UINT kRichTextBandAtPointer = 3117;
constexpr UINT kRichTextNameAtPointer = 3098;

struct PointerHit {
    TFBandRecord* band = nullptr;
    TFObjectRecord* object = nullptr;
    int32_t row = -1;   // 0-based, -1 none
};

// What lies under the pointer, in the control's client pixels (a nested child
// instance reads the pointer in its parent's control).
PointerHit hitUnderPointer(TFReportRecord* record) {
    HWND window = record->window;
    if ((record->state2 & TF_STATE2_NESTED_CHILD) && record->nestedLink && record->nestedLink->parent)
        window = record->nestedLink->parent->window;
    PointerHit hit;
    POINT point{};
    if (!window || !GetCursorPos(&point) || !ScreenToClient(window, &point)) return hit;
    int32_t bandTop = 0;
    tfFindBandAtPoint(record, point.x, point.y, &hit.object, &hit.row, &hit.band, &bandTop);
    return hit;
}

std::u16string withRow(std::u16string text, long row) {
    const std::string digits = std::to_string(row);
    text += u'\t';
    text.append(digits.begin(), digits.end());
    return text;
}

int32_t richTextRow(TFReportRecord* record) {
    return int32_t(SendMessageW(record->window, TF_RT_MSG_PAGE_ROWS, 0, 0));
}

std::u16string bandUnderPointer(TFReportRecord* record) {
    if (record->processing == kRichTextStyle) {
        static const char16_t* const kBands[] = {u"detail", u"header", u"footer"};
        const LRESULT band = SendMessageW(record->window, kRichTextBandAtPointer, 0, 0);
        if (band < 0 || band > 2) return {};
        return withRow(kBands[band], richTextRow(record));
    }
    const PointerHit hit = hitUnderPointer(record);
    const char16_t* name = hit.band ? tfObjectBandName(record, hit.band, true) : u"?";
    return withRow(name[0] == u'?' ? u"background" : name, hit.row + 1);
}

std::u16string objectUnderPointer(TFReportRecord* record) {
    if (record->processing == kRichTextStyle) {
        char16_t name[TF_NAME_MAX + 1] = {};
        if (!SendMessageW(record->window, kRichTextNameAtPointer, TF_NAME_MAX + 1, LPARAM(name)) || !name[0])
            return {};
        return withRow(name, richTextRow(record));
    }
    const PointerHit hit = hitUnderPointer(record);
    if (!hit.object) return {};
    return withRow(hit.object->name ? hit.object->name : u"", hit.row + 1);
}

int32_t answerInto(HWND__* window, char16_t* buffer, int32_t capacity,
                   std::u16string (*under)(TFReportRecord*)) {
    if (!buffer || capacity < 1) return -5;
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        tfCopyTextCut(under(record), buffer, capacity);
        return int32_t(1);
    });
}

}  // namespace

TF_EXPORT int32_t tfGetBandUnderMouse(HWND__* window, char16_t* buffer, int32_t capacity) {
    return answerInto(window, buffer, capacity, bandUnderPointer);
}

TF_EXPORT int32_t tfGetObjectUnderMouse(HWND__* window, char16_t* buffer, int32_t capacity) {
    return answerInto(window, buffer, capacity, objectUnderPointer);
}
