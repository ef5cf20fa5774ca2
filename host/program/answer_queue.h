/*
 * The answers of --answer, queued for the prompts to come: each message box or
 * dialog takes the next one. An answer is a button word, or "field=value;..."
 * with an optional last button word ("ok" when none); a field's name ends at its
 * first "=", and ";;" in a value stands for one ";". A part "help" before the last
 * is the field "help" without a value (Help pressed before the button).
 */
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tabulaform {

struct PromptAnswer {
    std::vector<std::pair<std::u16string, std::u16string>> fields;
    std::u16string button = u"ok";
};

// Reads an answer text; nothing (and `error` says why) when a part is neither a
// field nor, as the last part, a button word.
std::optional<PromptAnswer> readPromptAnswer(const std::u16string& text, std::string& error);

// The button id a button word names (ok 1, cancel 2, abort 3, retry 4, ignore 5,
// yes 6, no 7, cancelall 133), or -1.
int promptButtonId(const std::u16string& word);
// Whether a message box of the style (MB_OK, MB_YESNO ...) has the button.
bool messageBoxHasButton(unsigned style, int button);

class AnswerQueue {
public:
    void push(PromptAnswer answer) { answers_.push_back(std::move(answer)); }
    // The next answer, taken off the queue, or nothing.
    std::optional<PromptAnswer> take();
    // The next answer, left on the queue; null when none.
    const PromptAnswer* next() const { return answers_.empty() ? nullptr : &answers_.front(); }

private:
    std::deque<PromptAnswer> answers_;
};

} // namespace tabulaform
