/*
 * The HTML 3.2 markup writer (see html_tag_writer.h).
 */
#include "web/html_tag_writer.h"

#include <string>

#include "model/syntax_writer.h"
#include "web/cell_style.h"

void tfAppendNumber(TFTextBuffer* buffer, int32_t number) { tfTextAppendNumber(buffer, number); }

TFHTML32::TFHTML32(ZVHeap* heap, bool internetExplorer, bool netscape, bool gridStyle)
    : internetExplorer_(internetExplorer), netscape_(netscape), gridStyle_(gridStyle), page_{heap, 0, nullptr, 0, 0} {}

TFHTML32::~TFHTML32() {
    if (page_.text) zvshrPoolFree(page_.heap, page_.text);
}

namespace {

// " NAME=value" for a value that is not -1.
void appendNumberAttribute(TFTextBuffer* page, const char16_t* name, int32_t value) {
    if (value == -1) return;
    tfTextAppend(page, name);
    tfAppendNumber(page, value);
}

}  // namespace

void TFHTML32::WriteImage(const char16_t* source, const char16_t* alt, int32_t height, int32_t width,
                          const char16_t* extra, TFCellStyle* cell, bool styleFlag) {
    AppendToPage(u"<IMG SRC=\"");
    WriteText(source);
    AppendToPage(u"\"");
    if (cell && cell->borderStyle == 0) AppendToPage(u" border=\"0\"");
    if (alt) {
        AppendToPage(u" ALT=\"");
        WriteEscapedText(alt, false, false);
        AppendToPage(u"\"");
    }
    appendNumberAttribute(&page_, u" HEIGHT=", height);
    if (width != -1) {
        appendNumberAttribute(&page_, u" WIDTH=", width);
        if (cell) cell->widthGiven = 1;
    }
    if (cell) WriteStyleAttributes(cell, true, styleFlag);
    AppendToPage(extra);
    AppendToPage(u">");
}

void TFHTML32::WriteTableStart(bool borderFlag, TFCellStyle* cell, int32_t border, int32_t cellSpacing,
                               int32_t cellPadding, int32_t width, int32_t rules, const char16_t* id) {
    AppendToPage(u"<TABLE");
    WriteIdAttribute(id);
    if (cell) {
        if (width != -1) cell->widthGiven = 1;
        WriteStyleAttributes(cell, false, false);
    }
    appendNumberAttribute(&page_, u" CELLSPACING=", cellSpacing);
    appendNumberAttribute(&page_, u" CELLPADDING=", cellPadding);
    if (border != -1) appendNumberAttribute(&page_, u" BORDER=", border);
    else if (borderFlag) AppendToPage(u" BORDER");
    static const char16_t* const kRules[] = {u" RULES=ALL", u" RULES=COLS", u" RULES=GROUPS", u" RULES=NONE",
                                             u" RULES=ROWS"};
    if (rules >= TF_RULES_ALL && rules < TF_RULES_UNSET) AppendToPage(kRules[rules]);
    appendNumberAttribute(&page_, u" WIDTH=", width);
    AppendToPage(u">");
    WriteNewLine();
}

void TFHTML32::WriteTableEnd() {
    AppendToPage(u"</TABLE>");
    WriteNewLine();
}

void TFHTML32::WriteSpans(TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan, int32_t widthPercent) {
    if (cell) {
        switch (cell->verticalAlignment) {
        case 0: AppendToPage(u" VALIGN=BASELINE"); break;
        case 1: AppendToPage(u" VALIGN=BOTTOM"); break;
        case 3: AppendToPage(u" VALIGN=TOP"); break;
        default: break;
        }
        if (cell->hidden) AppendToPage(u" Style='visibility:hidden;'");
    }
    if (columnSpan > 1) appendNumberAttribute(&page_, u" COLSPAN=", columnSpan);
    if (rowSpan > 1) appendNumberAttribute(&page_, u" ROWSPAN=", rowSpan);
    if (widthPercent > 0) {
        appendNumberAttribute(&page_, u" WIDTH=", widthPercent);
        AppendToPage(u"%");
    }
}

void TFHTML32::WriteCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan,
                              int32_t widthPercent, bool noWrap) {
    AppendToPage(u"<TD");
    if (widthPercent > 0 && cell) cell->widthGiven = 1;
    if (noWrap) AppendToPage(u" NOWRAP");
    if (cell) {
        WriteStyleAttributes(cell, false, false);
        if (cell->alignment == 1) AppendToPage(u" ALIGN=right");
        else if (cell->alignment == 2) AppendToPage(u" ALIGN=center");
    }
    WriteSpans(cell, columnSpan, rowSpan, widthPercent);
    AppendToPage(extra);
    AppendToPage(u">");
}

void TFHTML32::WriteCellEnd() { AppendToPage(u"</TD>"); }

void TFHTML32::WriteHeaderCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan,
                                    int32_t widthPercent) {
    AppendToPage(u"<TH");
    if (widthPercent > 0 && cell) cell->widthGiven = 1;
    if (cell) {
        WriteStyleAttributes(cell, false, false);
        if (cell->alignment == 1) AppendToPage(u" ALIGN=right");
        else if (cell->alignment != 2) AppendToPage(u" ALIGN=left");
    }
    WriteSpans(cell, columnSpan, rowSpan, widthPercent);
    AppendToPage(extra);
    AppendToPage(u">");
}

void TFHTML32::WriteHeaderCellEnd() { AppendToPage(u"</TH>"); }

void TFHTML32::WriteRowStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) {
    AppendToPage(u"<TR");
    WriteIdAttribute(id);
    if (cell) {
        // A row takes its height from its cells.
        const int32_t height = cell->height;
        cell->height = -1;
        WriteStyleAttributes(cell, false, false);
        cell->height = height;
    }
    AppendToPage(extra);
    AppendToPage(u">");
}

void TFHTML32::WriteRowEnd() { AppendToPage(u"</TR>"); }

std::u16string tfEscapeHtmlText(std::u16string_view view, bool keepLineEnds, bool blanksAsEntities) {
    std::u16string out;
    for (size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        switch (c) {
        case u'\n': out += keepLineEnds ? u"\n" : u"<BR>"; break;
        case u'\r': {
            // A CR beside an LF belongs to that line break.
            const bool paired = (i + 1 < view.size() && view[i + 1] == u'\n') || (i > 0 && view[i - 1] == u'\n');
            if (!paired) out += keepLineEnds ? u"\r" : u"<BR>";
            break;
        }
        case u'"': out += u"&quot;"; break;
        case u'&':
            if (view.substr(i).starts_with(u"&amp;") || view.substr(i).starts_with(u"&nbsp;")) out += u'&';
            else out += u"&amp;";
            break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u' ': {
            const bool inner = i > 0 && view[i - 1] == u' ' && i + 1 < view.size() && view[i + 1] == u' ';
            out += blanksAsEntities && inner ? u"&nbsp;" : u" ";
            break;
        }
        default: out += c;
        }
    }
    return out;
}

void TFHTML32::WriteEscapedText(const char16_t* text, bool keepLineEnds, bool blanksAsEntities) {
    if (!text) return;
    AppendToPage(tfEscapeHtmlText(text, keepLineEnds, blanksAsEntities).c_str());
}

void TFHTML32::WriteText(const char16_t* text) { AppendToPage(text); }

void TFHTML32::WriteNewLine() { AppendToPage(u"\r\n"); }

void TFHTML32::WriteDocument(TFTextBuffer* out) { tfTextAppend(out, page_.text); }

void TFHTML32::WriteStyleAttributes(TFCellStyle*, bool, bool) {}

void TFHTML32::WriteIdAttribute(const char16_t*) {}
