/*
 * The escapes of page texts, attribute values, script strings, URL parts and
 * comments (see markup_escapes.h).
 */
#include "web/markup_escapes.h"

namespace {

// Turns raw text into forms that HTML, script literals, URLs and comments can hold, working on
// UTF-16 units in one pass from left to right. This routine serves both page-text functions, which
// differ only in whether entities already present survive. The functions keep no state between
// calls; those for HTML return a new string, while the script and URL ones append to the caller's.
// Each expects unescaped input, so a value passed through the same escape twice comes out escaped
// twice.
std::u16string escapeHtml(std::u16string_view view, bool keepLineEnds, bool blanksAsEntities, bool keepEntities) {
    std::u16string out;
    out.reserve(view.size());
    for (size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        switch (c) {
        case u'\n': out += keepLineEnds ? u"\n" : u"<BR>"; break;
        case u'\r': {
            // A CR beside an LF belongs to that line break.
            const bool paired = (i + 1 < view.size() && view[i + 1] == u'\n') || (i > 0 && view[i - 1] == u'\n');
            // In "\r\n" the CR writes nothing and the LF writes the single break; with line ends
            // kept, the pair shrinks to "\n". "\r\r\n" gives two breaks, since the first CR has no
            // LF beside it.
            if (!paired) out += keepLineEnds ? u"\r" : u"<BR>";
            break;
        }
        case u'"': out += u"&quot;"; break;
        case u'&':
            // Only the ampersand is handled here; the rest of a kept entity follows as ordinary
            // characters. Any other entity loses its meaning: "&lt;" becomes "&amp;lt;".
            if (keepEntities && (view.substr(i).starts_with(u"&amp;") || view.substr(i).starts_with(u"&nbsp;")))
                out += u'&';
            else
                out += u"&amp;";
            break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u' ': {
            // Neighbours are read from the input, so earlier replacements do not matter. Three
            // blanks become " &nbsp; ", while two stay plain because neither has a blank on both
            // sides.
            const bool inner = i > 0 && view[i - 1] == u' ' && i + 1 < view.size() && view[i + 1] == u' ';
            out += blanksAsEntities && inner ? u"&nbsp;" : u" ";
            break;
        }
        default: out += c;
        }
    }
    return out;
}

const char16_t kHex[] = u"0123456789ABCDEF";

// Writes two digits even for small values, so 0x0A becomes "0A" after the lead. Bits above the low
// eight are ignored, so callers pass one byte.
void appendHexByte(std::u16string& out, const char16_t* lead, unsigned byte) {
    out += lead;
    out += kHex[(byte >> 4) & 15];
    out += kHex[byte & 15];
}

}  // namespace

std::u16string tfEscapeHtmlText(std::u16string_view text, bool keepLineEnds, bool blanksAsEntities) {
    return escapeHtml(text, keepLineEnds, blanksAsEntities, true);
}

// Unlike in tfEscapeHtmlText, a value holding the characters "&amp;" becomes "&amp;amp;" and is
// displayed as typed.
std::u16string tfEscapeHtmlValue(std::u16string_view text, bool keepLineEnds, bool blanksAsEntities) {
    return escapeHtml(text, keepLineEnds, blanksAsEntities, false);
}

std::u16string tfEscapeHtmlAttribute(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&#39;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Each input character is looked at once, so the backslashes added here are not escaped again.
void tfAppendScriptEscaped(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'"': out += u"\\\""; break;
        case u'\'': out += u"\\'"; break;
        case u'\r': out += u"\\r"; break;
        case u'\n': out += u"\\n"; break;
        case u'<': out += u"\\x3C"; break;
        case u'>': out += u"\\x3E"; break;
        case u'&': out += u"\\x26"; break;
        case 0x2028: out += u"\\u2028"; break;
        case 0x2029: out += u"\\u2029"; break;
        default:
            // Both ranges fit the two digits of \x: a tab becomes \x09. Other characters,
            // surrogates included, pass unchanged.
            if (c < 0x20 || c == 0x7F) appendHexByte(out, u"\\x", c);
            else out += c;
        }
    }
}

void tfAppendUrlEncoded(std::u16string& out, std::u16string_view text) {
    static const std::u16string_view kReserved = u" \"#%&/:;<=>?@[\\]^`{|}~+'";
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0x20 && c < 0x7F) {
            if (kReserved.find(char16_t(c)) != std::u16string_view::npos) appendHexByte(out, u"%", unsigned(c));
            else out += char16_t(c);
            continue;
        }
        if (c < 0x80) {
            appendHexByte(out, u"%", unsigned(c));
            continue;
        }
        // A surrogate pair is joined before encoding, as UTF-8 encodes the code point and not its
        // halves. D83D DE00 gives 0x1F600, written %F0%9F%98%80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half is consumed here; otherwise the next pass would encode it again as a
            // lone surrogate.
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;   // a lone surrogate has no UTF-8 form
        }
        // The branches write the lead byte and any middle bytes; the last six bits are common to
        // all and follow below. U+00E9 takes the first branch and gives %C3%A9.
        if (c < 0x800) {
            appendHexByte(out, u"%", 0xC0 | unsigned(c >> 6));
        } else if (c < 0x10000) {
            appendHexByte(out, u"%", 0xE0 | unsigned(c >> 12));
            appendHexByte(out, u"%", 0x80 | unsigned((c >> 6) & 0x3F));
        } else {
            appendHexByte(out, u"%", 0xF0 | unsigned(c >> 18));
            appendHexByte(out, u"%", 0x80 | unsigned((c >> 12) & 0x3F));
            appendHexByte(out, u"%", 0x80 | unsigned((c >> 6) & 0x3F));
        }
        appendHexByte(out, u"%", 0x80 | unsigned(c & 0x3F));
    }
}

std::u16string tfCommentText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // The test looks at the output, not the input, so each dash in a run is separated: "---"
        // becomes "- - -".
        if (c == u'-' && !out.empty() && out.back() == u'-') out += u' ';
        out += c;
    }
    return out;
}
