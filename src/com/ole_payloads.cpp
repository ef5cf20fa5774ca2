/*
 * The text and RTF forms of an OLE object's rows (see ole_payloads.h).
 */
#include "com/ole_payloads.h"

#include <string>

namespace {

// Builds the two strings in which an object's rows are handed to a server, one plain text and one
// RTF. Each form function appends front to back in one pass, through helpers that escape a value
// while copying it. No state is kept between calls. The RTF header opens a group that the end of
// tfOleRtfForm closes, so the two have to change together.
void appendNumber(std::u16string& out, long value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

// A value between double quotes: quotes doubled, tabs and line breaks blank.
void appendQuoted(std::u16string& out, const std::u16string& text) {
    out += u'"';
    for (char16_t c : text) {
        if (c == u'"') out += u"\"\"";
        else if (c == u'\t' || c == u'\r' || c == u'\n') out += u' ';
        else out += c;
    }
    out += u'"';
}

void appendRtfText(std::u16string& out, const std::u16string& text) {
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c > 0x7F) {
            // The Unicode value, then what a reader of the ANSI page shows instead:
            // the Latin-1 character itself where the page has it, else "?".
            out += u"\\u";
            // RTF takes a signed 16-bit number here: U+20AC is written as 8364, but U+FF01 (65281)
            // as -255.
            appendNumber(out, long(int16_t(c)));
            if (c >= 0xA0 && c <= 0xFF) {
                constexpr char16_t hex[] = u"0123456789abcdef";
                out += u"\\'";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += u'?';
            }
        } else {
            out += c;
        }
    }
}

constexpr char16_t kRtfHeader[] =
    u"{\\rtf1\\ansi \\deff4\\deflang1033{\\fonttbl{\\f4\\froman\\fcharset0\\fprq2 Times New Roman;}}{\\colortbl;"
    u"\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    u"\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    u"\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    u"\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}"
    u"{\\stylesheet{\\f4\\fs20 \\snext0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}{\\info{\\version1}"
    u"{\\edmins1}{\\nofpages0}{\\nofwords0}{\\nofchars0}{\\vern49203}}\\widowctrl\\ftnbj\\aenddoc\\formshade \\fet0"
    u"\\sectd \\linex0\\endnhere {\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
    u"{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl3\\pndec\\pnstart1"
    u"\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}"
    u"{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl6\\pnlcltr"
    u"\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720"
    u"\\pnhang{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}"
    u"{\\pntxta )}}{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}";

}  // namespace

// A text Smith and a numeric 12.5 give "Smith", a tab, 12.5 and CR LF. With neither `chart` nor
// `headings` the rows start at once.
std::u16string tfOleTextForm(const std::vector<TFOleLine>& lines, bool chart, const std::vector<std::u16string>* headings) {
    std::u16string out;
    if (chart) {
        out += u"\r\n";
    } else if (headings) {
        for (size_t i = 0; i < headings->size(); ++i) {
            if (i) out += u'\t';
            appendQuoted(out, (*headings)[i]);
        }
        out += u"\r\n";
    }
    for (const TFOleLine& line : lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (i) out += u'\t';
            // Numeric text is copied unescaped, so it must hold no tab or line break of its own.
            if (line[i].numeric) out += line[i].text;
            else appendQuoted(out, line[i].text);
        }
        out += u"\r\n";
    }
    return out;
}

// `targets` sets only the cell edges; the cells come from the values, so each line must hold
// exactly `targets` of them.
std::u16string tfOleRtfForm(const std::vector<TFOleLine>& lines, size_t targets) {
    std::u16string out = kRtfHeader;
    for (size_t row = 0; row < lines.size(); ++row) {
        if (row) out += u' ';
        out += u"\\trowd \\trgaph108\\trleft-108 ";
        for (size_t j = 0; j < targets; ++j) {
            out += u" \\cellx";
            appendNumber(out, long(1157 + 1500 * j));
        }
        // Only the first row resets the character format and picks the font; \pard resets
        // paragraph properties alone, so later rows keep that font.
        out += row == 0 ? u" \\pard\\plain \\intbl \\f4\\fs20 " : u" \\pard \\intbl ";
        for (const TFOleValue& value : lines[row]) {
            appendRtfText(out, value.text);
            // The blank ends the control word; without it a following value such as abc would be
            // read as part of the word.
            out += u"\\cell ";
        }
        out += u"\\pard \\intbl \\row";
    }
    out += u" \\pard \\par }";
    return out;
}
