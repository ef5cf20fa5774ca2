/*
 * The display-format compiler: reads a format text (sections, colours, keywords,
 * quoted literals, placeholders) for a value kind and lays it out as the compiled
 * block of format_program.h. The formatters (format_number.cpp, format_datetime.cpp,
 * format_text.cpp) only walk the compiled elements.
 */
#include "host/shr/display_format.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/format_program.h"
#include "host/shr/format_regional.h"
#include "host/shr/regional.h"
#include "host/shr/wstr.h"

namespace zvfmt {
namespace {

// Turns a format text into one relocatable block of 16-bit units. The text is split at its
// semicolons, each section is collected into a list of elements (bracket keywords expand
// recursively into the same list), date sections get their minutes told from months, and the lists
// are then written behind a header that holds their offsets. The block is copied to the caller
// only when it is complete. A text that consulted the regional settings travels inside its block,
// and resolveFormat compiles it afresh at use; other blocks are walked as stored.
constexpr int kMaxSections = 4;
// Regional patterns are parsed like any other text and may hold keywords themselves; without this
// limit a short date containing "[DATE]" would expand without end.
constexpr int kMaxKeywordDepth = 4;

enum class Family { Text, Number, Date };

// Stored as two consecutive units, op first, so a section's element list takes twice as many units
// as its count.
struct Element {
    uint16_t op;
    uint16_t arg;
};

// One section before layout. The elements are still as read: commas, repeated points and digit
// counts are settled later by emitSection.
struct SectionCode {
    bool hasColour = false;
    uint32_t colour = 0;
    bool general = false;
    std::vector<Element> elements;
};

struct NamedColour {
    const char16_t* name;
    uint32_t colour;
};

// COLORREF values (0x00BBGGRR).
constexpr NamedColour kColours[] = {
    {u"BLACK", 0x000000}, {u"WHITE", 0xFFFFFF}, {u"RED", 0x0000FF},     {u"GREEN", 0x00FF00},
    {u"BLUE", 0xFF0000},  {u"YELLOW", 0x00FFFF}, {u"MAGENTA", 0xFF00FF}, {u"CYAN", 0xFFFF00},
};

// familyOf takes every value it does not recognise for a number, so zvshrFormatCompile asks here
// first.
bool isKind(int kind) {
    switch (kind) {
        case ZV_FORMAT_KIND_TEXT: case ZV_FORMAT_KIND_NUMBER: case ZV_FORMAT_KIND_DATETIME:
        case ZV_FORMAT_KIND_DATE: case ZV_FORMAT_KIND_TIME: case ZV_FORMAT_KIND_DECIMAL:
        case ZV_FORMAT_KIND_REAL: case ZV_FORMAT_KIND_LONG: case ZV_FORMAT_KIND_ULONG:
            return true;
        default:
            return false;
    }
}

// The range test needs the date-time, date and time kinds to be consecutive values, with nothing
// of another family between them.
Family familyOf(int kind) {
    if (kind == ZV_FORMAT_KIND_TEXT) return Family::Text;
    if (kind >= ZV_FORMAT_KIND_DATETIME && kind <= ZV_FORMAT_KIND_TIME) return Family::Date;
    return Family::Number;
}

// Folds a to z only. Other letters compare exactly, whatever the locale, so keywords mean the same
// on every machine.
char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// `at` must not lie beyond the end of the text, or the unsigned subtraction wraps and the length
// test passes.
bool startsWithIgnoringCase(std::u16string_view text, size_t at, std::u16string_view prefix) {
    return text.size() - at >= prefix.size() && equalsIgnoringCase(text.substr(at, prefix.size()), prefix);
}

// Reads a decimal count of at most 9 digits; false when there is none or it is longer.
bool readCount(std::u16string_view digits, uint32_t* value) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the loop needs no overflow test.
    // *value is written only on success.
    if (digits.empty() || digits.size() > 9) return false;
    uint32_t v = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + uint32_t(c - u'0');
    }
    *value = v;
    return true;
}

// Holds the state of one compilation. compile() starts units_ anew but leaves usesRegional_ and
// the settings as they are, so each text gets its own Compiler.
class Compiler {
public:
    Compiler(int kind, int mode, const ZVRegionalSettings* regional, uint32_t options)
        : kind_(kind), mode_(mode), family_(familyOf(kind)), regional_(regional), options_(options) {}

    // Compiles `pattern` into units_; false when the text is refused.
    bool compile(std::u16string_view pattern);
    const std::vector<uint16_t>& units() const { return units_; }

private:
    bool splitSections(std::u16string_view pattern, std::vector<std::u16string_view>* sections);
    bool collect(std::u16string_view text, SectionCode* section, int depth);
    bool keyword(std::u16string_view name, SectionCode* section, int depth);
    bool placeholder(std::u16string_view text, size_t* at, SectionCode* section);
    bool datePlaceholder(std::u16string_view text, size_t* at, SectionCode* section);
    void resolveMinutes(SectionCode* section);
    void literal(SectionCode* section, std::u16string_view text);
    size_t emitSection(const SectionCode& section);
    bool emitGeneralDateTime(const SectionCode& section, size_t* offset);
    // Reads the settings on first use and keeps them, so all keywords of a text see the same
    // snapshot. The call also marks the text as dependent on them, which makes compile() store the
    // source; call it only where the result really depends on the settings.
    const ZVRegionalSettings& regional() {
        if (!settings_) settings_ = readRegional(regional_);
        usesRegional_ = true;
        return *settings_;
    }

    int kind_;
    int mode_;
    Family family_;
    const ZVRegionalSettings* regional_;
    uint32_t options_;
    std::shared_ptr<const ZVRegionalSettings> settings_;
    bool usesRegional_ = false;
    std::vector<uint16_t> units_;
};

// The sections are views into `pattern`, which must outlive them. Semicolons in quotes, brackets
// or behind a backslash do not split: 0;"a;b" gives two sections. An empty text gives one empty
// section, and a closing semicolon adds an empty one.
bool Compiler::splitSections(std::u16string_view pattern, std::vector<std::u16string_view>* sections) {
    size_t start = 0;
    char16_t quote = 0;
    bool bracket = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
        // A backslash inside quotes is an ordinary character here, as it is in collect; the two
        // must agree on where a quote ends, or sections would be cut in the middle of a literal.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (bracket) {
            if (c == u']') bracket = false;
        } else if (c == u'\\') {
            // Skips the escaped character, so \; stays in its section. A backslash at the very end
            // just ends the loop; collect refuses it afterwards.
            ++i;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u';') {
            sections->push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections->push_back(pattern.substr(start));
    return sections->size() <= size_t(kMaxSections);
}

void Compiler::literal(SectionCode* section, std::u16string_view text) {
    for (char16_t c : text) section->elements.push_back({OP_LITERAL, c});
}

// Handles the text between brackets. Colours only set the section's attributes, while the other
// keywords append elements at the current place. An unknown name refuses the whole format.
bool Compiler::keyword(std::u16string_view name, SectionCode* section, int depth) {
    if (depth >= kMaxKeywordDepth) return false;
    for (const NamedColour& colour : kColours) {
        if (equalsIgnoringCase(name, colour.name)) {
            section->hasColour = true;
            section->colour = colour.colour;
            return true;
        }
    }
    if (startsWithIgnoringCase(name, 0, u"COLOR")) {
        uint32_t value = 0;
        // The number is a COLORREF in decimal: [COLOR255] is 0x0000FF, the same as [RED]. A bare
        // [COLOR] has no digits and is refused.
        if (!readCount(name.substr(5), &value) || value > 0xFFFFFF) return false;
        section->hasColour = true;
        section->colour = value;
        return true;
    }
    if (equalsIgnoringCase(name, u"GENERAL")) {
        // The flag matters to date sections, which compile() replaces by regional patterns; in the
        // other families the element itself is what gets emitted.
        section->general = true;
        section->elements.push_back({OP_GENERAL, 0});
        return true;
    }
    if (equalsIgnoringCase(name, u"SHORTDATE") || equalsIgnoringCase(name, u"DATE")) {
        std::u16string pattern = regional().shortDate;
        return collect(pattern, section, depth + 1);
    }
    if (equalsIgnoringCase(name, u"LONGDATE")) {
        std::u16string pattern = regional().longDate;
        return collect(pattern, section, depth + 1);
    }
    if (equalsIgnoringCase(name, u"TIME")) {
        std::u16string pattern = regional().timeFormat;
        return collect(pattern, section, depth + 1);
    }
    if (equalsIgnoringCase(name, u"DATETIME")) {
        std::u16string pattern = regional().shortDate + u" " + regional().timeFormat;
        return collect(pattern, section, depth + 1);
    }
    if (startsWithIgnoringCase(name, 0, u"CURRENCY")) {
        std::u16string_view rest = name.substr(8);
        // The regional digit count is only the default. [CURRENCY(3)] leaves "(3)" in rest and
        // takes 3 instead; empty parentheses are shorter than three characters and are refused.
        uint32_t digits = uint32_t(regional().currencyDigits);
        if (!rest.empty()) {
            if (rest.size() < 3 || rest.front() != u'(' || rest.back() != u')') return false;
            if (!readCount(rest.substr(1, rest.size() - 2), &digits) || digits > 28) return false;
        }
        // The symbol before or after the number, with or without a blank (iCurrency).
        const int position = regional().currencyPosition;
        // Built with the pattern's own "," and ".", not the regional ones, since collect knows no
        // others. Two digits give #,##0.00, none gives #,##0 without a point.
        std::u16string number = u"#,##0";
        if (digits > 0) number += u'.' + std::u16string(digits, u'0');
        if (position == 0 || position == 2) {
            // The symbol goes in as literals instead of through collect, so a point or "#" in it
            // cannot become a placeholder.
            literal(section, regional().currency);
            if (position == 2) literal(section, u" ");
        }
        if (!collect(number, section, depth + 1)) return false;
        if (position == 1 || position == 3) {
            if (position == 3) literal(section, u" ");
            literal(section, regional().currency);
        }
        return true;
    }
    return false;
}

// Moves *at only when it recognises something; on false the caller takes the single character as a
// literal. Letters match in either case, and the case of the first letter of AM/PM or A/P is kept
// in the argument.
bool Compiler::datePlaceholder(std::u16string_view text, size_t* at, SectionCode* section) {
    size_t i = *at;
    if (startsWithIgnoringCase(text, i, u"AM/PM")) {
        section->elements.push_back({OP_AMPM, uint16_t(text[i] == u'A' ? 0 : 1)});
        *at = i + 5;
        return true;
    }
    if (startsWithIgnoringCase(text, i, u"A/P")) {
        section->elements.push_back({OP_AMPM, uint16_t(text[i] == u'A' ? 2 : 3)});
        *at = i + 3;
        return true;
    }
    char16_t letter = upper(text[i]);
    if (letter != u'D' && letter != u'M' && letter != u'Y' && letter != u'H' && letter != u'S' &&
        letter != u'F') {
        return false;
    }
    size_t run = 1;
    while (i + run < text.size() && upper(text[i + run]) == letter) ++run;
    *at = i + run;
    // The whole run has been consumed already, so a longer one is capped and not split: "dddddd"
    // is a single day element with argument 4. A year has just two forms, so "yyy" counts as 4.
    uint16_t count = uint16_t(run > 6 ? 6 : run);
    switch (letter) {
        case u'D': section->elements.push_back({OP_DAY, uint16_t(count > 4 ? 4 : count)}); break;
        case u'M': section->elements.push_back({OP_MONTH, uint16_t(count > 4 ? 4 : count)}); break;
        case u'Y': section->elements.push_back({OP_YEAR, uint16_t(count <= 2 ? 2 : 4)}); break;
        case u'H': section->elements.push_back({OP_HOUR, uint16_t(count > 2 ? 2 : count)}); break;
        case u'S': section->elements.push_back({OP_SECOND, uint16_t(count > 2 ? 2 : count)}); break;
        default: section->elements.push_back({OP_FRACTION, count}); break;
    }
    return true;
}

// Reads one placeholder of the section's family at *at; false when the character is
// a literal.
bool Compiler::placeholder(std::u16string_view text, size_t* at, SectionCode* section) {
    char16_t c = text[*at];
    if (family_ == Family::Date) return datePlaceholder(text, at, section);
    if (family_ == Family::Text) {
        uint16_t op = 0xFFFF;
        if (mode_ == ZV_FORMAT_MODE_EDIT) {
            if (c == u'#') op = OP_MASK_DIGIT;
            else if (c == u'a' || c == u'A') op = OP_MASK_ALNUM;
            else if (c == u'x' || c == u'X') op = OP_MASK_ANY;
            else if (c == u'!') op = OP_MASK_UPPER;
            else if (c == u'^') op = OP_MASK_LOWER;
        } else if (c == u'@') {
            op = OP_TEXT_CHAR;
        }
        if (op == 0xFFFF) return false;
        section->elements.push_back({op, 0});
        ++*at;
        return true;
    }
    uint16_t op = 0xFFFF;
    uint16_t arg = 0;
    size_t width = 1;
    switch (c) {
        case u'0': op = OP_DIGIT_ZERO; break;
        case u'#': op = OP_DIGIT_HASH; break;
        case u'?': op = OP_DIGIT_SPACE; break;
        case u'.': op = OP_POINT; break;
        case u'%': op = OP_PERCENT; break;
        // Whether a comma groups digits depends on its neighbours, which are not known here, so
        // emitSection decides.
        case u',': op = OP_LITERAL; arg = u','; break;  // grouping is decided by position
        case u'E':
        case u'e':
            // An E without a sign stays a literal. The argument keeps the letter in its low byte
            // and the plus sign in bit 0x100: "E+" gives 0x145, "e-" gives 0x65.
            if (*at + 1 < text.size() && (text[*at + 1] == u'+' || text[*at + 1] == u'-')) {
                op = OP_EXPONENT;
                arg = uint16_t(c | (text[*at + 1] == u'+' ? 0x100 : 0));
                width = 2;
            }
            break;
        default: break;
    }
    if (op == 0xFFFF) return false;
    section->elements.push_back({op, arg});
    *at += width;
    return true;
}

// Appends to the section and never clears it, so a keyword's expansion lands between the elements
// before and after its brackets. An unclosed quote or bracket and a final backslash refuse the
// text.
bool Compiler::collect(std::u16string_view text, SectionCode* section, int depth) {
    size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (c == u'"' || c == u'\'') {
            size_t close = text.find(c, i + 1);
            if (close == std::u16string_view::npos) return false;
            literal(section, text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == u'\\') {
            if (i + 1 >= text.size()) return false;
            literal(section, text.substr(i + 1, 1));
            i += 2;
        } else if (c == u'[') {
            size_t close = text.find(u']', i + 1);
            if (close == std::u16string_view::npos) return false;
            if (!keyword(text.substr(i + 1, close - i - 1), section, depth)) return false;
            i = close + 1;
        } else if (!placeholder(text, &i, section)) {
            literal(section, text.substr(i, 1));
            ++i;
        }
    }
    return true;
}

// "m" and "mm" mean minutes right after an hour or right before a second (literals
// between do not count).
void Compiler::resolveMinutes(SectionCode* section) {
    // Runs after keyword expansion, so it sees the regional patterns' elements too. Only the
    // nearest element that is not a literal counts on each side: in "d/mm hh:mm" the first "mm"
    // follows a day and precedes an hour and stays a month, the second follows an hour and becomes
    // minutes. "mmm" and longer are always month names.
    std::vector<Element>& e = section->elements;
    auto isToken = [](const Element& el) { return el.op != OP_LITERAL; };
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].op != OP_MONTH || e[i].arg > 2) continue;
        bool afterHour = false;
        for (size_t k = i; k-- > 0;) {
            if (!isToken(e[k])) continue;
            afterHour = e[k].op == OP_HOUR;
            break;
        }
        bool beforeSecond = false;
        for (size_t k = i + 1; k < e.size(); ++k) {
            if (!isToken(e[k])) continue;
            beforeSecond = e[k].op == OP_SECOND;
            break;
        }
        if (afterHour || beforeSecond) e[i].op = OP_MINUTE;
    }
}

// Appends one section, a fixed head and then its elements, and answers its offset in units. The
// counts in the head are taken while copying: "#,##0.0#" gives 7 elements, 4 integer digits, 2
// places of which 1 is obligatory, and the point and grouping flags.
size_t Compiler::emitSection(const SectionCode& section) {
    size_t offset = units_.size();
    // Reserves the head before the elements follow it; its fields are filled in at the end, when
    // the counts are known.
    units_.resize(offset + kSectionUnits, 0);
    uint16_t* s = nullptr;
    uint16_t intCount = 0, fracCount = 0, fracMin = 0, expMin = 0, percent = 0, flags = 0;
    bool afterPoint = false, afterExponent = false, sawIntDigit = false;
    std::vector<Element> elements;
    for (const Element& e : section.elements) {
        Element out = e;
        switch (e.op) {
            case OP_DIGIT_ZERO: case OP_DIGIT_HASH: case OP_DIGIT_SPACE:
                if (afterExponent) {
                    if (e.op == OP_DIGIT_ZERO) ++expMin;
                } else if (afterPoint) {
                    ++fracCount;
                    // The obligatory places reach to the last "0", not to the number of zeros:
                    // ".0#0#" has 4 places and a minimum of 3.
                    if (e.op == OP_DIGIT_ZERO) fracMin = fracCount;
                } else {
                    ++intCount;
                    sawIntDigit = true;
                }
                break;
            case OP_POINT:
                // Only the first point before any exponent separates the places; later ones are
                // printed as they stand.
                if (afterPoint || afterExponent) out = {OP_LITERAL, u'.'};
                else afterPoint = true, flags |= SF_POINT;
                break;
            case OP_EXPONENT:
                if (afterExponent) out = {OP_LITERAL, uint16_t(e.arg & 0xFF)};
                else afterExponent = true, flags |= SF_EXPONENT;
                break;
            case OP_PERCENT: ++percent; break;
            case OP_LITERAL:
                // A comma after an integer digit and before the point becomes a flag and leaves
                // the element list, so its exact position does not matter. One before the first
                // digit remains a literal.
                if (family_ == Family::Number && e.arg == u',' && sawIntDigit && !afterPoint &&
                    !afterExponent) {
                    flags |= SF_GROUPING;
                    continue;
                }
                break;
            // The flag belongs to the whole section, so an hour that comes before its AM/PM mark
            // is covered as well.
            case OP_AMPM: flags |= SF_TWELVE_HOUR; break;
            default: break;
        }
        elements.push_back(out);
    }
    for (const Element& e : elements) {
        units_.push_back(e.op);
        units_.push_back(e.arg);
    }
    // The pointer is taken only now because the push_backs above may move the vector's storage.
    s = units_.data() + offset;
    s[S_TYPE] = ST_PLAIN;
    s[S_COLOUR_SET] = section.hasColour ? 1 : 0;
    s[S_COLOUR_LO] = uint16_t(section.colour & 0xFFFF);
    s[S_COLOUR_HI] = uint16_t(section.colour >> 16);
    s[S_COUNT] = uint16_t(elements.size());
    s[S_INT] = intCount;
    s[S_FRAC] = fracCount;
    s[S_FRAC_MIN] = fracMin;
    s[S_FLAGS] = flags;
    s[S_PERCENT] = percent;
    s[S_EXP_MIN] = expMin;
    return offset;
}

// The "[GENERAL]" of a date-time: three sub-sections chosen by the value at use.
bool Compiler::emitGeneralDateTime(const SectionCode& section, size_t* offset) {
    // Starts at depth 1, so the regional patterns behind these keywords are read at depth 2. The
    // section's colour is copied to each part, but its other elements are not.
    const char16_t* patterns[3] = {u"[SHORTDATE] [TIME]", u"[SHORTDATE]", u"[TIME]"};
    size_t subs[3];
    for (int i = 0; i < 3; ++i) {
        SectionCode sub;
        sub.hasColour = section.hasColour;
        sub.colour = section.colour;
        if (!collect(patterns[i], &sub, 1)) return false;
        resolveMinutes(&sub);
        subs[i] = emitSection(sub);
    }
    *offset = units_.size();
    // The head follows its three sub-sections and has no elements of its own. The header points to
    // it, and its S_SUB units hold the parts' offsets from the start of the block, which stay
    // valid when the block is copied.
    SectionCode head;
    head.hasColour = section.hasColour;
    head.colour = section.colour;
    emitSection(head);
    units_[*offset + S_TYPE] = ST_GENERAL_DATETIME;
    units_[*offset + S_SUB_DATETIME] = uint16_t(subs[0]);
    units_[*offset + S_SUB_DATE] = uint16_t(subs[1]);
    units_[*offset + S_SUB_TIME] = uint16_t(subs[2]);
    return true;
}

// Parses all sections before it lays out any, so a refusal in the last one costs no layout. On
// false units_ may be half filled and must not be used.
bool Compiler::compile(std::u16string_view pattern) {
    std::vector<std::u16string_view> texts;
    if (!splitSections(pattern, &texts)) return false;
    std::vector<SectionCode> sections(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!collect(texts[i], &sections[i], 0)) return false;
        if (family_ == Family::Date) resolveMinutes(&sections[i]);
    }
    // A single section without elements means the general format: an empty text does, and so does
    // "[RED]", which keeps its colour. With several sections an empty one stays empty.
    if (sections.size() == 1 && sections[0].elements.empty()) {
        sections[0].general = true;
        sections[0].elements.push_back({OP_GENERAL, 0});
    }
    units_.assign(kHeaderUnits, 0);
    for (size_t i = 0; i < sections.size(); ++i) {
        SectionCode& section = sections[i];
        size_t offset = 0;
        if (family_ == Family::Date && section.general) {
            // Only a date-time has to pick its pattern by value at use. A pure date or time has
            // one general form, which is expanded here into an ordinary section.
            if (kind_ == ZV_FORMAT_KIND_DATETIME) {
                if (!emitGeneralDateTime(section, &offset)) return false;
                units_[H_SECTION0 + i] = uint16_t(offset);
                continue;
            }
            SectionCode expanded;
            expanded.hasColour = section.hasColour;
            expanded.colour = section.colour;
            if (!collect(kind_ == ZV_FORMAT_KIND_TIME ? u"[TIME]" : u"[SHORTDATE]", &expanded, 1)) {
                return false;
            }
            resolveMinutes(&expanded);
            section = expanded;
        }
        offset = emitSection(section);
        // Offsets are stored in 16 bits. Sections that skip this test are caught by the one at the
        // end, as the block only grows, so a truncated offset never reaches a caller.
        if (units_.size() > 0xFFFF) return false;
        units_[H_SECTION0 + i] = uint16_t(offset);
    }
    units_[H_MAGIC] = kMagic;
    units_[H_KIND] = uint16_t(kind_);
    units_[H_MODE] = uint16_t(mode_);
    units_[H_SECTIONS] = uint16_t(sections.size());
    units_[H_OPTIONS] = uint16_t(options_);
    uint16_t flags = 0;
    char16_t decimal = u'.', thousand = u',';
    if (options_ & ZV_FORMAT_REGIONAL_SEPARATORS) {
        // The flag makes programSeparators read the separators again at use; the copies stored
        // below serve blocks without it.
        flags |= HF_REGIONAL_SEPARATORS;
        readRegionalSeparators(regional_, &decimal, &thousand);
    }
    units_[H_DECIMAL] = decimal;
    units_[H_THOUSAND] = thousand;
    // The block keeps the address of the settings object, not its contents, so the object must
    // outlive the block and the block is tied to this process. Widening to 64 bits first keeps the
    // shift by 48 defined where pointers have 32.
    uintptr_t context = reinterpret_cast<uintptr_t>(regional_);
    for (int i = 0; i < 4; ++i) units_[H_REGIONAL0 + i] = uint16_t(uint64_t(context) >> (16 * i));
    // The source goes behind the sections, found by its offset and length, and without a
    // terminator. Every use of the block then pays for a new compilation, which is why formats
    // without regional keywords do not carry it.
    if (usesRegional_) {
        flags |= HF_RECOMPILE;
        units_[H_SOURCE] = uint16_t(units_.size());
        units_[H_SOURCE_LENGTH] = uint16_t(pattern.size());
        units_.insert(units_.end(), pattern.begin(), pattern.end());
    }
    units_[H_FLAGS] = flags;
    // Checked before the total is written, because sizes, counts and the source length above were
    // all cut to 16 bits.
    if (units_.size() > 0xFFFF || pattern.size() > 0xFFFF) return false;
    units_[H_TOTAL] = uint16_t(units_.size());
    return true;
}

// Puts the address back together from the four units that compile() wrote, lowest 16 bits first.
const ZVRegionalSettings* storedRegional(const uint16_t* program) {
    uint64_t context = 0;
    for (int i = 0; i < 4; ++i) context |= uint64_t(program[H_REGIONAL0 + i]) << (16 * i);
    return reinterpret_cast<const ZVRegionalSettings*>(uintptr_t(context));
}

// Tells a compiled block from null or other contents by its mark, then checks two header fields.
// The offsets inside are not checked.
bool isCompiled(const char16_t* format) {
    if (!format || format[H_MAGIC] != kMagic) return false;
    return format[H_TOTAL] >= kHeaderUnits && format[H_SECTIONS] <= kMaxSections;
}

}  // namespace

// Answers the block itself, a fresh compilation held in `scratch`, or null when `format` is no
// block or its source is refused now. A result in `scratch` lasts only until that vector is
// changed or destroyed, so callers keep it alive while they walk the elements.
const uint16_t* resolveFormat(const char16_t* format, std::vector<char16_t>& scratch) {
    if (!isCompiled(format)) return nullptr;
    const uint16_t* program = reinterpret_cast<const uint16_t*>(format);
    if (!(program[H_FLAGS] & HF_RECOMPILE)) return program;
    std::u16string_view source(format + program[H_SOURCE], program[H_SOURCE_LENGTH]);
    // Kind, mode and options come from the header, so the new block differs from the stored one
    // only by what the settings say now.
    Compiler compiler(program[H_KIND], program[H_MODE], storedRegional(program), program[H_OPTIONS]);
    if (!compiler.compile(source)) return nullptr;
    scratch.assign(compiler.units().begin(), compiler.units().end());
    return reinterpret_cast<const uint16_t*>(scratch.data());
}

// With the override or the block's own flag the separators come from the settings at the time of
// use; otherwise they are the pair stored at compilation.
void programSeparators(const uint16_t* program, bool regionalOverride, char16_t* decimal,
                       char16_t* thousand) {
    if (regionalOverride || (program[H_FLAGS] & HF_REGIONAL_SEPARATORS)) {
        readRegionalSeparators(storedRegional(program), decimal, thousand);
        return;
    }
    *decimal = program[H_DECIMAL];
    *thousand = program[H_THOUSAND];
}

}  // namespace zvfmt

// `capacity` counts 16-bit units, not bytes. The text is compiled before the room is looked at, so
// a bad text answers ZV_FORMAT_REFUSED even with a null buffer. The buffer is written only on
// ZV_FORMAT_OK.
int zvshrFormatCompile(char16_t* buffer, const char16_t* pattern, uint32_t capacity, int kind,
                       int mode, const ZVRegionalSettings* regional, uint32_t options) {
    if (!pattern || !zvfmt::isKind(kind) || (mode != ZV_FORMAT_MODE_DISPLAY && mode != ZV_FORMAT_MODE_EDIT)) {
        return ZV_FORMAT_REFUSED;
    }
    zvfmt::Compiler compiler(kind, mode, regional, options);
    if (!compiler.compile(std::u16string_view(pattern, wcslen(pattern)))) return ZV_FORMAT_REFUSED;
    const std::vector<uint16_t>& units = compiler.units();
    if (!buffer || units.size() > capacity) return ZV_FORMAT_TOO_SMALL;
    std::memcpy(buffer, units.data(), units.size() * sizeof(uint16_t));
    return ZV_FORMAT_OK;
}

// Giving settings is what turns on the regional separators; with null the block keeps "." and ",".
int zvshrCompileNumberFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                             const ZVRegionalSettings* regional) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_NUMBER, ZV_FORMAT_MODE_DISPLAY,
                              regional, regional ? uint32_t(ZV_FORMAT_REGIONAL_SEPARATORS) : 0u);
}

int zvshrCompileNumberMaskFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                                 const ZVRegionalSettings* regional) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_NUMBER, ZV_FORMAT_MODE_EDIT,
                              regional, regional ? uint32_t(ZV_FORMAT_REGIONAL_SEPARATORS) : 0u);
}

int zvshrFormatCompileNumber(char16_t* buffer, const char16_t* pattern, uint32_t capacity) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_NUMBER, ZV_FORMAT_MODE_DISPLAY,
                              nullptr, 0);
}

// Sets the separator option even for null settings, unlike zvshrCompileNumberFormat.
int zvshrFormatCompileNumberIntl(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                                 const ZVRegionalSettings* regional) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_NUMBER, ZV_FORMAT_MODE_DISPLAY,
                              regional, ZV_FORMAT_REGIONAL_SEPARATORS);
}

// Number and text kinds are refused here, although the general compiler would accept them.
int zvshrCompileDateFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                           const ZVRegionalSettings* regional, int kind) {
    if (kind < ZV_FORMAT_KIND_DATETIME || kind > ZV_FORMAT_KIND_TIME) return ZV_FORMAT_REFUSED;
    return zvshrFormatCompile(buffer, pattern, capacity, kind, ZV_FORMAT_MODE_DISPLAY, regional, 0);
}

int zvshrFormatCompileDateTime(char16_t* buffer, const char16_t* pattern, uint32_t capacity) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_DATETIME, ZV_FORMAT_MODE_DISPLAY,
                              nullptr, 0);
}

// In display mode "@" is the one text placeholder; digits and "#" come out as literals.
int zvshrFormatCompileString(char16_t* buffer, const char16_t* pattern, uint32_t capacity) {
    return zvshrFormatCompile(buffer, pattern, capacity, ZV_FORMAT_KIND_TEXT, ZV_FORMAT_MODE_DISPLAY,
                              nullptr, 0);
}
