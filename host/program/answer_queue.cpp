/*
 * Reading the answers of --answer (answer_queue.h).
 */
#include "host/program/answer_queue.h"

#include "host/shr/wstr.h"

namespace tabulaform {
namespace {

// The parts of an answer text, split at each ";" that is not doubled.
std::vector<std::u16string> parts(const std::u16string& text) {
    // Starting with one empty part keeps out.back() valid and makes an empty text one empty part,
    // not none. "a=1;;2;ok" gives "a=1;2" and "ok".
    std::vector<std::u16string> out(1);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u';') {
            out.back().push_back(text[at]);
        } else if (at + 1 < text.size() && text[at + 1] == u';') {
            out.back().push_back(u';');
            // Steps over the second ";" of the pair, so ";;;" reads as a literal ";" and then a
            // separator.
            ++at;
        } else {
            out.emplace_back();
        }
    }
    return out;
}

} // namespace

int promptButtonId(const std::u16string& word) {
    static const std::pair<const char16_t*, int> kButtons[] = {
        {u"ok", 1}, {u"cancel", 2}, {u"abort", 3}, {u"retry", 4},
        {u"ignore", 5}, {u"yes", 6}, {u"no", 7}, {u"help", 9}, {u"cancelall", 133}, {u"apply", 0x3021},
    };
    // The match is exact, so "OK" in capitals gives -1.
    for (const auto& [name, id] : kButtons)
        if (word == name) return id;
    return -1;
}

bool messageBoxHasButton(unsigned style, int button) {
    // The low four bits of a style hold its button set; icon and default-button bits lie above.
    // MB_YESNO with a question icon is 0x24, masked to 4: Yes and No.
    switch (style & 0xF) {
    case 0: return button == 1;
    case 1: return button == 1 || button == 2;
    case 2: return button == 3 || button == 4 || button == 5;
    case 3: return button == 6 || button == 7 || button == 2;
    case 4: return button == 6 || button == 7;
    case 5: return button == 4 || button == 2;
    default: return false;
    }
}

std::optional<PromptAnswer> readPromptAnswer(const std::u16string& text, std::string& error) {
    PromptAnswer answer;
    const std::vector<std::u16string> split = parts(text);
    for (size_t i = 0; i < split.size(); ++i) {
        const std::u16string& part = split[i];
        const size_t equals = part.find(u'=');
        // A part starting with "=" has no field name and falls through to the error.
        if (equals != std::u16string::npos && equals > 0) {
            answer.fields.emplace_back(part.substr(0, equals), part.substr(equals + 1));
            continue;
        }
        // Only the last part can be the button, so "ok;yes" is refused at "ok".
        if (i + 1 == split.size() && promptButtonId(part) >= 0) {
            answer.button = part;
            continue;
        }
        // With i > 0, "a=1;" keeps the default button, while a wholly empty text is an error.
        if (i + 1 == split.size() && part.empty() && i > 0) continue;   // a closing ";"
        if (part == u"help") {   // Help pressed before the button
            answer.fields.emplace_back(part, u"");
            continue;
        }
        error = "'" + zvshrUtf16ToUtf8(part) + "' is neither FIELD=VALUE nor, last, a button";
        return std::nullopt;
    }
    return answer;
}

std::optional<PromptAnswer> AnswerQueue::take() {
    if (answers_.empty()) return std::nullopt;
    // Moved out first, because pop_front destroys the element.
    PromptAnswer next = std::move(answers_.front());
    answers_.pop_front();
    return next;
}

} // namespace tabulaform
