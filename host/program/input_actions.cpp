/*
 * The host program's input actions (input_actions.h), injected through the platform
 * layer as a person's keyboard and mouse would give them.
 */
#include "host/program/input_actions.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string_view>

#include "host/shr/wstr.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"

namespace tabulaform {
namespace {

// Turns key names, points and text from the command line into injected input, then pumps messages
// until idle so the next step meets a settled program. A key name loses its modifier prefixes
// first, then is tried as a single character, a table name and a function key. All key names are
// read before the first is pressed, so one unknown name means that nothing is pressed. Only a
// click is aimed at the session's window.
struct NamedKey {
    std::string_view name;
    int key;
};

constexpr int kDecimalKey = 0x6E;
constexpr int kFirstFunctionKey = 0x70;   // F1

constexpr std::array<NamedKey, 16> kNamedKeys{{
    {"Tab", VK_TAB}, {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Space", VK_SPACE}, {"Backspace", VK_BACK},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END}, {"PgUp", VK_PRIOR},
    {"PgDn", VK_NEXT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN},
    {"Decimal", kDecimalKey},
}};

ActionOutcome usageError(const std::string& text) {
    ActionOutcome outcome;
    outcome.ok = false;
    outcome.usageError = true;
    outcome.message = zvshrUtf8ToUtf16(text);
    return outcome;
}

// Takes the prefix only when something is left after it, so a bare "Shift+" stays whole and later
// fails as an unknown key. The match is case-sensitive.
bool takePrefix(std::string_view& name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    return true;
}

// Accepts F1 to F12 by counting up from F1's code: "F5" gives 0x70 + 5 - 1 = 0x74, while "F0" and
// "F13" fail the range test.
std::optional<int> functionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
    int n = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 12) return std::nullopt;
    return kFirstFunctionKey + n - 1;
}

// A whole number of the command line, or none.
std::optional<int> readNumber(const std::string& word) {
    // Nine characters at most keep n at 999999999 or below, which fits a 32-bit int. A minus sign
    // uses up one of the nine.
    if (word.empty() || word.size() > 9) return std::nullopt;
    size_t at = word[0] == '-' ? 1 : 0;
    if (at == word.size()) return std::nullopt;
    int n = 0;
    for (; at < word.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(word[at]))) return std::nullopt;
        n = n * 10 + (word[at] - '0');
    }
    return word[0] == '-' ? -n : n;
}

// Alt is held by separate calls around the press, since pfPressKey is given only Shift and Ctrl.
// Running until idle after each key lets its effects, such as a focus change, finish before the
// next key goes out.
void pressKey(const KeyPress& press) {
    if (press.alt) pfKeyDown(VK_MENU);
    pfPressKey(press.key, press.shift, press.ctrl);
    if (press.alt) pfKeyUp(VK_MENU);
    pfRunUntilIdle();
}

} // namespace

std::optional<KeyPress> readKeyName(const std::string& whole) {
    std::string_view name = whole;
    KeyPress press;
    // Each pass strips one modifier, so their order is free: "Ctrl+Shift+Tab" loses "Ctrl+", then
    // "Shift+", and the third pass finds none and ends with "Tab". The chained assignment sets the
    // flag and asks for another pass.
    for (bool more = true; more;) {
        more = false;
        if (takePrefix(name, "Shift+")) more = press.shift = true;
        else if (takePrefix(name, "Ctrl+")) more = press.ctrl = true;
        else if (takePrefix(name, "Alt+")) more = press.alt = true;
    }
    // Virtual key codes of letters and digits equal their uppercase ASCII codes, so "a" and "A"
    // both give 0x41; neither adds Shift.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        press.key = std::toupper(static_cast<unsigned char>(name[0]));
        return press;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name != name) continue;
        press.key = named.key;
        return press;
    }
    if (std::optional<int> key = functionKey(name)) {
        press.key = *key;
        return press;
    }
    return std::nullopt;
}

std::optional<std::vector<KeyPress>> readKeys(const std::vector<std::string>& args, std::string* unknown) {
    std::vector<KeyPress> presses;
    for (const std::string& arg : args) {
        std::istringstream words(arg);
        for (std::string word; words >> word;) {
            std::optional<KeyPress> press = readKeyName(word);
            if (!press) {
                if (unknown) *unknown = word;
                return std::nullopt;
            }
            presses.push_back(*press);
        }
    }
    // `unknown` stays untouched here, which is how keyAction tells "no key given" from a name it
    // must report.
    if (presses.empty()) return std::nullopt;
    return presses;
}

ActionOutcome keyAction(HostSession&, const std::vector<std::string>& args) {
    std::string unknown;
    const std::optional<std::vector<KeyPress>> presses = readKeys(args, &unknown);
    if (!presses) return usageError(unknown.empty() ? "--key: no key given" : "--key: unknown key " + unknown);
    for (const KeyPress& press : *presses) pressKey(press);
    return ActionOutcome{};
}

ActionOutcome clickAction(HostSession& session, const std::vector<std::string>& args) {
    const std::optional<int> x = readNumber(args[0]), y = readNumber(args[1]);
    if (!x || !y) return usageError("--click: X and Y are whole numbers");
    pfClick(session.window, *x, *y);
    pfRunUntilIdle();
    return ActionOutcome{};
}

ActionOutcome typeAction(HostSession&, const std::vector<std::string>& args) {
    const std::u16string text = zvshrUtf8ToUtf16(args[0]);
    pfType(text.c_str());
    pfRunUntilIdle();
    return ActionOutcome{};
}

} // namespace tabulaform
