// The acceptance test report (see accept_fixture.h).
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "accept_fixture.h"

namespace {

// The notify callback is static and gets no fixture pointer, so it finds its report here. Only one
// AcceptReport may live at a time: a second one would take over the first one's events.
AcceptReport* current = nullptr;

}  // namespace

AcceptReport::AcceptReport(const std::u16string& table, const std::u16string& objects) {
    std::u16string text = u"release 11;\r\ndetail(height=20)\r\n" + table + u"\r\n" + objects;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    record_ = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record_, nullptr) << u8(error);
    if (record_ == nullptr) return;
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record_, &object);
    EXPECT_EQ(tfCreateControl(object), 1);
    // The row goes in before the notify function is set, so the events list starts empty for the
    // test.
    EXPECT_EQ(DS_InsertRow(record_, 0), 1);
    current = this;
    DS_SetNotifyFunc(record_, notify);
    tfSetEventFlags(nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu, record_);
    previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
        boxes.push_back(p.title + u": " + p.text);
        return IDOK;
    });
}

AcceptReport::~AcceptReport() {
    pfSetPromptHandler(previous_);
    current = nullptr;
    destroy();
}

// Clearing the pointer makes a second call do nothing, so the destructor can still run after a
// test has destroyed the report inside an event.
void AcceptReport::destroy() {
    if (record_ != nullptr) DS_Destroy(record_);
    record_ = nullptr;
}

std::u16string AcceptReport::item(int32_t column, int32_t row) const {
    int isNull = 0;
    tfReportIsItemNull(record_, row, column, 0, false, &isNull);
    if (isNull) return u"<null>";
    char16_t out[256] = {};
    tfReportGetItemString(record_, row, column, out, 256, 0, false);
    return out;
}

intptr_t AcceptReport::notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    AcceptReport* self = current;
    // The event code sits above the low 16 bits of the first word: 0x00050001 gives 5.
    const uint32_t code = uint32_t(first >> 16);
    if (code != TFN_ITEMCHANGED && code != TFN_ITEMERROR) return 0;
    const TFEventArgs* args = tfGetNotifyArgs(nullptr, self->record_);
    const auto* name = reinterpret_cast<const char16_t*>(args->words[1]);
    const auto* text = reinterpret_cast<const char16_t*>(args->words[2]);
    // The texts are copied into strings, and hasText keeps a null text apart from an empty one.
    self->events.push_back({code, args->words[0], name ? name : u"", text != nullptr, text ? text : u"",
                            code == TFN_ITEMCHANGED ? args->words[3] : 0});
    auto answer = self->answers.find(code);
    // The answer, 0 unless the test set one, is stored before during runs, because during may
    // destroy the report and leave record_ null.
    tfSetRC(nullptr, answer != self->answers.end() ? answer->second : 0, self->record_);
    if (self->during) self->during();
    return 0;
}
