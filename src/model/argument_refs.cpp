/*
 * Colon references in retrieve and procedure texts: the scan that replaces them with
 * U+0001 and the restoring of their names.
 */
#include "model/argument_refs.h"

#include "model/table_block.h"
#include "tf_default_args.h"

#include <unicode/uchar.h>

namespace {

// Looks at one UTF-16 unit, so half of a surrogate pair is no letter and cannot start a name.
bool isLetter(char16_t c) { return u_isalpha(c) != 0; }
// The underscore and the dollar sign count only after the first letter: ":a_1" is a reference,
// ":_a" is not.
bool isNameChar(char16_t c) { return u_isalnum(c) != 0 || c == u'_' || c == u'$'; }

// Copies a quoted run that starts at text[i] (the quote) into out, doubled quotes
// included; answers the index after it.
size_t copyQuoted(const std::u16string_view text, size_t i, char16_t quote, std::u16string& out) {
    out.push_back(text[i++]);
    while (i < text.size()) {
        char16_t c = text[i++];
        out.push_back(c);
        if (c != quote) continue;
        // A doubled quote is copied as a pair and the run goes on, so 'it''s' is one run. Without
        // a closing quote the run reaches the end of the text.
        if (i < text.size() && text[i] == quote) {
            out.push_back(text[i++]);
            continue;
        }
        break;
    }
    return i;
}

// Copies from text[i] to the end marker (or the end of the text) into out.
size_t copyThrough(const std::u16string_view text, size_t i, std::u16string_view end, std::u16string& out) {
    size_t stop = text.find(end, i);
    // Without an end marker the rest of the text is taken, so nothing in it is scanned for
    // references.
    size_t last = stop == std::u16string_view::npos ? text.size() : stop + end.size();
    out.append(text.substr(i, last - i));
    return last;
}

// Copies a double-dash comment from text[i] up to its line end (CR or LF, not copied).
size_t copyLineComment(const std::u16string_view text, size_t i, std::u16string& out) {
    // The line end stays for the main loop, which copies it as an ordinary character.
    size_t stop = text.find_first_of(u"\r\n", i);
    if (stop == std::u16string_view::npos) stop = text.size();
    out.append(text.substr(i, stop - i));
    return stop;
}

} // namespace

// Each turn copies one whole construct or one character, and quotes and comments are tested before
// the colon so that a colon inside them is never seen. Scanning "a = :x or b = :y" gives the names
// ":x" and ":y" and the positions 4 and 13, counted in the stored text, where each name has shrunk
// to one character.
TFArgumentScan tfScanArgumentRefs(const char16_t* source, bool structured) {
    TFArgumentScan scan;
    std::u16string_view text(source ? source : u"");
    size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (c == u'\'') { i = copyQuoted(text, i, u'\'', scan.text); continue; }
        if (text.substr(i, 2) == u"/*") { i = copyThrough(text, i, u"*/", scan.text); continue; }
        if (!structured) {
            if (c == u'"') { i = copyQuoted(text, i, u'"', scan.text); continue; }
            if (text.substr(i, 2) == u"--") { i = copyLineComment(text, i, scan.text); continue; }
            // Both colons are taken at once; otherwise the second one in "x::int" would start a
            // reference named ":int".
            if (text.substr(i, 2) == u"::") { scan.text.append(u"::"); i += 2; continue; }
        }
        // A colon at the end of the text or before a digit, as in "12:30", is copied as it stands.
        if (c == u':' && i + 1 < text.size() && isLetter(text[i + 1])) {
            size_t end = i + 1;
            while (end < text.size() && isNameChar(text[end])) ++end;
            scan.names.emplace_back(text.substr(i, end - i));
            // Taken before the marker is appended, so the size is the marker's own index.
            scan.at.push_back(scan.text.size());
            scan.text.push_back(u'\x01');
            i = end;
            continue;
        }
        scan.text.push_back(c);
        ++i;
    }
    return scan;
}

// The first count entries of names must not be null, as each is read up to its terminator. Markers
// beyond count stay in the text.
std::u16string tfRestoreArgumentRefs(const char16_t* text, const char16_t* const* names, uint16_t count) {
    std::u16string out;
    uint16_t next = 0;
    for (const char16_t* p = text ? text : u""; *p; ++p) {
        if (*p == u'\x01' && next < count) {
            out.append(names[next++]);
            continue;
        }
        out.push_back(*p);
    }
    return out;
}

// Relies on argumentRefs standing in the order of the markers in sourceText.
std::u16string tfTableSourceWithNames(const TFTableBlock& t) {
    std::vector<const char16_t*> names;
    for (uint16_t i = 0; i < t.argumentRefCount; ++i) names.push_back(t.argumentRefs[i].name);
    return tfRestoreArgumentRefs(t.sourceText, names.data(), uint16_t(names.size()));
}

const char16_t* tfArgumentTypeWord(uint16_t type) {
    switch (type) {
    case TF_ARG_NUMBER: return u"number";
    case TF_ARG_DATETIME: return u"datetime";
    case TF_ARG_DATE: return u"date";
    case TF_ARG_TIME: return u"time";
    case TF_ARG_DECIMAL: return u"decimal";
    default: return u"string";
    }
}

// The block is built in place inside the zeroed byte vector, so its entries are valid only while
// that vector lives and is not resized. A missing name becomes an empty one.
std::vector<uint8_t> tfTableArgumentBlock(const TFTableBlock& table) {
    if (table.argumentCount == 0 || !table.arguments) return {};
    std::vector<uint8_t> bytes(tfArgumentBlockBytes(table.argumentCount), 0);
    auto* block = reinterpret_cast<TFArgumentBlock*>(bytes.data());
    block->count = block->countCopy = table.argumentCount;
    for (uint16_t i = 0; i < table.argumentCount; ++i) {
        const TFRetrieveArg& argument = table.arguments[i];
        TFArgumentEntry* entry = tfArgumentEntryAt(block, i);
        tfSetArgumentEntry(entry, argument.name ? argument.name : u"", tfArgumentTypeCode(argument));
        tfSetArgumentSecondText(entry, argument.text);
    }
    return bytes;
}

// Single values have odd codes and their lists the even code after: a date is 7, a date list 8. An
// unknown type returns 0 before the list step, so it never becomes 1, which means number.
uint8_t tfArgumentTypeCode(const TFRetrieveArg& argument) {
    uint8_t code = 0;
    switch (argument.type) {
    case TF_ARG_NUMBER: code = 1; break;
    case TF_ARG_STRING: code = 3; break;
    case TF_ARG_DATETIME: code = 5; break;
    case TF_ARG_DATE: code = 7; break;
    case TF_ARG_TIME: code = 9; break;
    case TF_ARG_DECIMAL: code = 11; break;
    default: return 0;
    }
    return argument.isList ? uint8_t(code + 1) : code;
}
