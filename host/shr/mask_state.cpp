/*
 * Edit-mask states (see mask_state.h). A text mask is read into slots, each a
 * literal or a placeholder class; the state keeps the characters that filled
 * the placeholders, from the first, and builds the shown text from both. A
 * number or date mask is checked by compiling it as a display format in edit
 * mode, and its text is kept as typed: those masks format a finished value
 * rather than guide each keystroke.
 */
#include "host/shr/mask_state.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/display_format.h"

namespace {

struct Slot {
    bool placeholder = false;
    char16_t ch = 0;   // the literal, or the class: '#', 'a', 'x', '!', '^'
};

bool isPlaceholder(char16_t c) { return c == u'#' || c == u'a' || c == u'x' || c == u'!' || c == u'^'; }

// Whether `c` fits placeholder class `cls`, and the character it is stored as.
bool fits(char16_t cls, char16_t c, char16_t* stored) {
    *stored = c;
    switch (cls) {
    case u'#': return u_isdigit(c);
    case u'a': return u_isalnum(c);
    case u'!': *stored = char16_t(u_toupper(c)); return true;
    case u'^': *stored = char16_t(u_tolower(c)); return true;
    default: return true;
    }
}

// The format kind a mask kind compiles as; 0 for an unknown kind.
int formatKind(int maskKind) {
    switch (maskKind) {
    case ZV_MASK_STRING: return ZV_FORMAT_KIND_TEXT;
    case ZV_MASK_NUMBER: return ZV_FORMAT_KIND_NUMBER;
    case ZV_MASK_DATE: return ZV_FORMAT_KIND_DATE;
    case ZV_MASK_TIME: return ZV_FORMAT_KIND_TIME;
    case ZV_MASK_DATETIME: return ZV_FORMAT_KIND_DATETIME;
    case ZV_MASK_DECIMAL: return ZV_FORMAT_KIND_DECIMAL;
    default: return 0;
    }
}

bool compiles(const char16_t* mask, int kind) {
    std::vector<char16_t> block(256);
    for (;;) {
        int rc = zvshrFormatCompile(block.data(), mask, uint32_t(block.size()), kind, ZV_FORMAT_MODE_EDIT, nullptr, 0);
        if (rc != ZV_FORMAT_TOO_SMALL) return rc == ZV_FORMAT_OK;
        block.resize(block.size() * 2);
    }
}

// The slots of a text mask's first section: quoted runs and "\x" are literals.
std::vector<Slot> slotsOf(const std::u16string& mask) {
    std::vector<Slot> out;
    for (size_t i = 0; i < mask.size(); ++i) {
        char16_t c = mask[i];
        if (c == u';') break;
        if (c == u'\\' && i + 1 < mask.size()) {
            out.push_back({false, mask[++i]});
        } else if (c == u'"' || c == u'\'') {
            for (++i; i < mask.size() && mask[i] != c; ++i) out.push_back({false, mask[i]});
        } else {
            out.push_back({isPlaceholder(c), c});
        }
    }
    return out;
}

// The digit positions (placeholder '#') and literals of a date, time or
// datetime mask whose every part is a fixed-width number: "yyyy" or "yy", two
// letters of "m", "d", "h", "s", or the fraction's "f"s. Empty for any other
// mask (a name, a one-digit part, AM/PM, a keyword, quoted text): its text is
// kept as typed.
std::vector<Slot> dateDigitSlotsOf(const std::u16string& mask) {
    std::vector<Slot> out;
    for (size_t i = 0; i < mask.size();) {
        char16_t c = char16_t(u_tolower(mask[i]));
        if (c == u';') break;
        if (c == u'\\' && i + 1 < mask.size()) {
            out.push_back({false, mask[i + 1]});
            i += 2;
            continue;
        }
        if (u_isalpha(c) || c == u'"' || c == u'\'' || c == u'[') {
            size_t run = 1;
            while (i + run < mask.size() && char16_t(u_tolower(mask[i + run])) == c) ++run;
            bool fixed = (c == u'y' && (run == 2 || run == 4)) ||
                         ((c == u'm' || c == u'd' || c == u'h' || c == u's') && run == 2) || (c == u'f' && run <= 6);
            if (!fixed) return {};
            out.insert(out.end(), run, Slot{true, u'#'});
            i += run;
            continue;
        }
        out.push_back({false, mask[i]});
        ++i;
    }
    return out;
}

} // namespace

struct ZVMaskState {
    std::u16string mask;
    // What the control does with the value besides typing (mask_state.h).
    std::u16string spinIncrement, spinRange, spinValues;
    uint32_t spinStyle = 0;
    bool spin = false, calendar = false, calendarRight = false, autoskip = false;
    uint32_t calendarColors[5] = {ZV_MASK_COLOR_DEFAULT, ZV_MASK_COLOR_DEFAULT, ZV_MASK_COLOR_DEFAULT,
                                  ZV_MASK_COLOR_DEFAULT, ZV_MASK_COLOR_DEFAULT};
    int kind = ZV_MASK_STRING;
    std::vector<Slot> slots;
    size_t placeholders = 0;   // 0: the text is free, kept as typed
    std::vector<Slot> dateDigits;   // a fixed-width date mask's digit positions (dateDigitSlotsOf)
    std::u16string filled;     // a text mask's placeholders, from the first; else the free text
    std::u16string shown;

    // A free text with the date mask's literals put in where digits pass
    // them: each digit position takes the next digit, and a literal is taken
    // where it stands or put in before the digit that follows it. A text that
    // does not fit (another character where a digit goes, more than the mask
    // holds) is kept as typed. `*pos` (may be null), a place in the text,
    // becomes the same place in the answer.
    std::u16string laidOut(const std::u16string& text, size_t* pos) const {
        if (dateDigits.empty()) return text;
        std::u16string out;
        // A place stays before a literal put in there, so that Backspace
        // next to it reaches the digit before.
        size_t at = 0, mapped = std::u16string::npos;
        for (const Slot& s : dateDigits) {
            if (at == text.size()) break;
            if (pos && at == *pos && mapped == std::u16string::npos) mapped = out.size();
            if (s.placeholder && (text[at] < u'0' || text[at] > u'9')) return text;
            if (!s.placeholder && text[at] != s.ch) {
                out.push_back(s.ch);
                continue;
            }
            out.push_back(text[at++]);
        }
        if (at < text.size()) return text;
        if (pos) *pos = mapped == std::u16string::npos ? out.size() : mapped;
        return out;
    }

    void render() {
        if (placeholders == 0) {
            filled = laidOut(filled, nullptr);
            shown = filled;
            return;
        }
        shown.clear();
        size_t n = 0;
        for (const Slot& s : slots) {
            if (s.placeholder) {
                if (n == filled.size()) return;
                shown.push_back(filled[n++]);
            } else if (n < filled.size() || filled.size() == placeholders) {
                shown.push_back(s.ch);
            }
        }
    }

    // The number of placeholders among the first `pos` slots.
    size_t placeholdersBefore(size_t pos) const {
        size_t n = 0;
        for (size_t i = 0; i < pos && i < slots.size(); ++i) n += slots[i].placeholder ? 1 : 0;
        return n;
    }

    // The slot of placeholder `k` (counted from 0); slots.size() past the last.
    size_t slotOf(size_t k) const {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].placeholder) continue;
            if (k == 0) return i;
            --k;
        }
        return slots.size();
    }

    // Whether `c` is a literal of the mask between placeholder k - 1 and k,
    // where typing it steps over it.
    bool literalBefore(size_t k, char16_t c) const {
        size_t from = k == 0 ? 0 : slotOf(k - 1) + 1, to = slotOf(k);
        for (size_t i = from; i < to; ++i)
            if (!slots[i].placeholder && slots[i].ch == c) return true;
        return false;
    }

    // Puts `c` into placeholder k: inserted when there is room and the ones
    // after it still fit one place further on, else written over placeholder k.
    bool put(size_t k, char16_t c) {
        char16_t stored = 0;
        if (k >= placeholders || !fits(slots[slotOf(k)].ch, c, &stored)) return false;
        if (filled.size() < placeholders) {
            std::u16string next = filled;
            next.insert(next.begin() + ptrdiff_t(k), stored);
            bool ok = true;
            for (size_t j = k + 1; ok && j < next.size(); ++j) ok = fits(slots[slotOf(j)].ch, next[j], &next[j]);
            if (ok) {
                filled = next;
                return true;
            }
        }
        if (k >= filled.size()) return false;
        filled[k] = stored;
        return true;
    }

    int replace(size_t from, size_t to, const std::u16string& text, int* caret) {
        from = std::min(from, shown.size());
        to = std::clamp(to, from, shown.size());
        if (placeholders == 0) {
            filled.replace(from, to - from, text);
            size_t end = from + text.size();
            filled = laidOut(filled, &end);
            render();
            if (caret) *caret = int(end);
            return int(text.size());
        }
        size_t k = placeholdersBefore(from), k1 = std::min(placeholdersBefore(to), filled.size());
        if (k < k1) {
            // The characters after the range move up; one that does not fit
            // the placeholder it comes to is dropped, as if the rest were
            // typed again from there.
            std::u16string tail = filled.substr(k1);
            filled.resize(k);
            size_t at = 0;
            for (size_t j = k; j < placeholders && at < tail.size(); ++j) {
                char16_t stored = 0;
                while (at < tail.size() && !fits(slots[slotOf(j)].ch, tail[at], &stored)) ++at;
                if (at == tail.size()) break;
                filled.push_back(stored);
                ++at;
            }
        }
        int taken = 0;
        for (char16_t c : text) {
            if (put(k, c)) {
                ++k;
                ++taken;
            } else if (k < placeholders && literalBefore(k, c)) {
                ++taken;
            }
        }
        render();
        if (caret) *caret = int(std::min(taken == 0 ? from : slotOf(k), shown.size()));
        return taken;
    }

    void fillFrom(const std::u16string& text) {
        if (placeholders == 0) {
            filled = text;
            render();
            return;
        }
        filled.clear();
        size_t at = 0;
        for (const Slot& s : slots) {
            // A literal standing where the mask has it is the mask's own, so
            // that a shown text reads back as itself.
            if (!s.placeholder) {
                if (at < text.size() && text[at] == s.ch) ++at;
                continue;
            }
            char16_t stored = 0;
            while (at < text.size() && !fits(s.ch, text[at], &stored)) ++at;
            if (at == text.size()) break;
            filled.push_back(stored);
            ++at;
        }
        render();
    }
};

ZVMaskState* zvshrMaskStateCreate() { return new ZVMaskState; }

void zvshrMaskStateFree(ZVMaskState* state) { delete state; }

int zvshrMaskSetMask(ZVMaskState* state, const char16_t* mask, int kind) {
    if (!state || !mask) return 0;
    int fk = formatKind(kind);
    if (fk == 0 || (mask[0] && !compiles(mask, fk))) return 0;
    std::u16string text = state->shown;
    state->mask = mask;
    state->kind = kind;
    state->slots.clear();
    state->placeholders = 0;
    state->dateDigits.clear();
    if (kind == ZV_MASK_DATE || kind == ZV_MASK_TIME || kind == ZV_MASK_DATETIME)
        state->dateDigits = dateDigitSlotsOf(state->mask);
    if (kind == ZV_MASK_STRING) {
        state->slots = slotsOf(state->mask);
        for (const Slot& s : state->slots) state->placeholders += s.placeholder ? 1 : 0;
    }
    state->fillFrom(text);
    return 1;
}

const char16_t* zvshrMaskPattern(const ZVMaskState* state) { return state ? state->mask.c_str() : u""; }

int zvshrMaskKind(const ZVMaskState* state) { return state ? state->kind : 0; }

int zvshrMaskFormatKind(int maskKind) { return formatKind(maskKind); }

const char16_t* zvshrMaskGetText(ZVMaskState* state) { return state ? state->shown.c_str() : u""; }

void zvshrMaskSetText(ZVMaskState* state, const char16_t* text) {
    if (!state) return;
    state->fillFrom(text ? text : u"");
}

int zvshrMaskTypeChar(ZVMaskState* state, char16_t c) {
    if (!state) return 0;
    if (state->placeholders == 0) {
        state->filled.push_back(c);
        state->render();
        return 1;
    }
    if (state->filled.size() == state->placeholders) return 0;
    // The slots from the caret's literals up to its placeholder.
    size_t n = 0, i = 0;
    for (; i < state->slots.size(); ++i) {
        if (!state->slots[i].placeholder) continue;
        if (n == state->filled.size()) break;
        ++n;
    }
    size_t firstLiteral = i;
    while (firstLiteral > 0 && !state->slots[firstLiteral - 1].placeholder) --firstLiteral;
    char16_t stored = 0;
    if (fits(state->slots[i].ch, c, &stored)) {
        state->filled.push_back(stored);
        state->render();
        return 1;
    }
    for (size_t k = firstLiteral; k < i; ++k)
        if (state->slots[k].ch == c) return 1;
    return 0;
}

int zvshrMaskBackspace(ZVMaskState* state) {
    if (!state || state->filled.empty()) return 0;
    state->filled.pop_back();
    state->render();
    return 1;
}

int zvshrMaskCaret(const ZVMaskState* state) { return state ? int(state->filled.size()) : 0; }

int zvshrMaskPlaceholders(const ZVMaskState* state) { return state ? int(state->placeholders) : 0; }

int zvshrMaskComplete(const ZVMaskState* state) {
    if (!state) return 0;
    return state->placeholders == 0 || state->filled.size() == state->placeholders ? 1 : 0;
}

ZVMaskState* zvshrMaskSaveState(const ZVMaskState* state) { return state ? new ZVMaskState(*state) : nullptr; }

void zvshrMaskRestoreState(ZVMaskState* state, ZVMaskState* saved) {
    if (state && saved) *state = *saved;
    delete saved;
}

int zvshrMaskReplace(ZVMaskState* state, int from, int to, const char16_t* text, int* caret) {
    if (!state) return 0;
    return state->replace(size_t(std::max(from, 0)), size_t(std::max(to, 0)), text ? text : u"", caret);
}

int zvshrMaskDelete(ZVMaskState* state, int pos, int forward, int* caret) {
    if (!state) return 0;
    size_t at = std::min(size_t(std::max(pos, 0)), state->shown.size());
    if (state->placeholders == 0) {
        if (forward ? at == state->shown.size() : at == 0) return 0;
        size_t from = forward ? at : at - 1;
        state->replace(from, from + 1, u"", caret);
        return 1;
    }
    // The nearest filled placeholder after (or before) the caret: literals are
    // stepped over, never removed.
    size_t k = state->placeholdersBefore(at);
    if (forward ? k >= state->filled.size() : k == 0) return 0;
    size_t slot = state->slotOf(forward ? k : k - 1);
    state->replace(slot, slot + 1, u"", caret);
    if (caret && forward) *caret = int(std::min(at, state->shown.size()));
    return 1;
}

void zvshrMaskSetSpin(ZVMaskState* state, const char16_t* increment, const char16_t* range, const char16_t* values,
                      uint32_t style) {
    if (!state) return;
    state->spinIncrement = increment ? increment : u"";
    state->spinRange = range ? range : u"";
    state->spinValues = values ? values : u"";
    state->spinStyle = style;
}

void zvshrMaskSpinOn(ZVMaskState* state) {
    if (!state) return;
    state->spin = true;
    state->calendar = false;
}

void zvshrMaskSpinOff(ZVMaskState* state) {
    if (state) state->spin = false;
}

void zvshrMaskCalendarOn(ZVMaskState* state) {
    if (!state) return;
    state->calendar = true;
    state->spin = false;
}

void zvshrMaskCalendarOff(ZVMaskState* state) {
    if (state) state->calendar = false;
}

void zvshrMaskCalendarAlignRight(ZVMaskState* state, int flag) {
    if (state) state->calendarRight = flag != 0;
}

void zvshrMaskCalendarColor(ZVMaskState* state, uint32_t colour, int index) {
    if (state && index >= 0 && index < 5) state->calendarColors[index] = colour;
}

void zvshrMaskAutoSkipChanged(ZVMaskState* state, int on) {
    if (state) state->autoskip = on != 0;
}

void zvshrMaskGetOptions(const ZVMaskState* state, ZVMaskOptions* out) {
    if (!out) return;
    *out = ZVMaskOptions{};
    if (!state) return;
    out->spin = state->spin ? 1 : 0;
    out->calendar = state->calendar ? 1 : 0;
    out->calendarRight = state->calendarRight ? 1 : 0;
    out->autoskip = state->autoskip ? 1 : 0;
    out->spinIncrement = state->spinIncrement.c_str();
    out->spinRange = state->spinRange.c_str();
    out->spinValues = state->spinValues.c_str();
    out->spinStyle = state->spinStyle;
    for (int i = 0; i < 5; ++i) out->calendarColors[i] = state->calendarColors[i];
}
