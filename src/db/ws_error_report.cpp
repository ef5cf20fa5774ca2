/*
 * The web-service error report: the event, then the box the owner did not answer.
 */
#include "db/ws_error_report.h"

#include <string_view>

#include "host/shr/wstr.h"
#include "model/event_sender.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"

namespace {

// Turns a failed operation into an owner event with six arguments and, if the owner answers 0 and
// prompts are allowed, into a message box. The location first passes through tfWSShownLocation, so
// event and box show the same shortened form. The event's arguments carry pointers as integers, so
// the texts are copied into local strings that live until the owner has answered.
constexpr uint16_t kWebServiceErrorEvent = 0x601;
constexpr uint32_t kWebServiceErrorBit = 0x4000;
constexpr size_t kServiceInfoChars = 255;
constexpr size_t kBoxTextChars = 2047;

bool startsIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           _wcsnicmp(std::u16string(text.substr(0, prefix.size())).c_str(), std::u16string(prefix).c_str(),
                     prefix.size()) == 0;
}

// Cut to at most `limit` code units, never inside a surrogate pair.
void cutAtCharacter(std::u16string& text, size_t limit) {
    if (text.size() <= limit) return;
    text.resize(limit);
    // If the cut to 255 units leaves a high surrogate last, its partner is already gone, so it is
    // dropped too and 254 units remain.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
}

}  // namespace

std::u16string tfWSShownLocation(const char16_t* location) {
    std::u16string text = location ? location : u"";
    const size_t scheme = text.find(u"://");
    if (scheme == std::u16string::npos) return text;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = text.find_first_of(u"/?#", hostStart);
    const size_t at = text.rfind(u'@', hostEnd == std::u16string::npos ? text.size() : hostEnd);
    if (at != std::u16string::npos && at >= hostStart) text.erase(hostStart, at + 1 - hostStart);
    return text;
}

const char16_t* tfWSSourceLocation(const TFWebServiceSource* source) {
    if (source == nullptr) return u"";
    return source->wsdl && source->wsdl[0] ? source->wsdl : source->assembly ? source->assembly : u"";
}

int32_t tfReportWSError(TFReportRecord* record, const char16_t* operation, int32_t row, const char16_t* buffer,
                        const char16_t* location, const char16_t* method, const char16_t* message) {
    if (!tfEventWanted(record, 1, kWebServiceErrorBit)) return 0;
    std::u16string info = tfWSShownLocation(location);
    if (!startsIgnoringCase(info, u"file:") && !startsIgnoringCase(info, u"http:") &&
        !startsIgnoringCase(info, u"https:"))
        info = u"Assembly:" + info;
    cutAtCharacter(info, kServiceInfoChars);
    const std::u16string op = operation ? operation : u"";
    const std::u16string buf = buffer ? buffer : u"";
    const std::u16string meth = method ? method : u"";
    const std::u16string msg = message ? message : u"";
    tfSetEventArg(record, 0, reinterpret_cast<uintptr_t>(op.c_str()));
    // Widened with its sign, so a negative row stays negative when read back as a signed value.
    tfSetEventArg(record, 1, uintptr_t(intptr_t(row)));
    tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(buf.c_str()));
    tfSetEventArg(record, 3, reinterpret_cast<uintptr_t>(info.c_str()));
    tfSetEventArg(record, 4, reinterpret_cast<uintptr_t>(meth.c_str()));
    tfSetEventArg(record, 5, reinterpret_cast<uintptr_t>(msg.c_str()));
    HWND owner = record->window;
    const bool prompts = (record->state2 & TF_STATE2_NO_USER_PROMPTS) == 0;
    // Only the low 16 bits of the answer count, for the test below and for the caller.
    const int16_t answer = int16_t(tfNotifyOwner(record, kWebServiceErrorEvent));
    // The owner may have ended the report while it handled the event: only what was
    // read before it is used from here on.
    if (answer == 0 && prompts) {
        std::u16string text = u"Operation: " + op + u"\r\n";
        // The retrieve reports row 0, which leaves this line out of the box.
        if (row > 0) text += u"Row: " + zvshrUtf8ToUtf16(std::to_string(row)) + u"\r\n";
        text += u"Buffer: " + buf + u"\r\nWS Info: " + info + u"\r\nMethod: " + meth + u"\r\nError message: " + msg;
        cutAtCharacter(text, kBoxTextChars);
        PFPrompt prompt;
        prompt.owner = owner;
        prompt.title = u"Web Service Error";
        prompt.text = std::move(text);
        prompt.style = MB_TASKMODAL | MB_ICONEXCLAMATION;
        pfPrompt(prompt);
    }
    return answer;
}
