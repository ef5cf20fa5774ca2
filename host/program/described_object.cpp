/*
 * Describe answers of the host program (see described_object.h).
 */
#include "host/program/described_object.h"

#include "host/program/actions.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace tabulaform {

// Asks the report questions by Describe and returns the answers as strings of its own, freeing the
// engine's buffer after copying. The object search builds on this: it takes the tab-separated list
// of object names and asks for the type and id of each until both match.
std::u16string describedText(HostSession& session, std::u16string_view request) {
    const std::u16string text(request);
    char16_t* answer = tfDescribe(session.window, text.c_str());
    if (!answer) return u"";
    std::u16string out(answer);
    tfStgFree(session.window, answer);
    return out;
}

std::u16string objectShowingColumn(HostSession& session, int32_t column, std::u16string_view type) {
    const std::u16string objects = describedText(session, u"tabulaform.objects");
    // Describe answers are text, so the column is compared as text: 3 becomes "3".
    const std::u16string id = zvshrUtf8ToUtf16(std::to_string(column));
    size_t at = 0;
    // An empty list or a trailing tab yields an empty name, which is skipped before the loop ends.
    while (at <= objects.size()) {
        const size_t tab = objects.find(u'\t', at);
        const std::u16string name = objects.substr(at, tab == std::u16string::npos ? std::u16string::npos : tab - at);
        if (!name.empty() && describedText(session, name + u".type") == type &&
            describedText(session, name + u".id") == id)
            return name;
        if (tab == std::u16string::npos) break;
        at = tab + 1;
    }
    return {};
}

} // namespace tabulaform
