/*
 * The HTML 3.2 markup writer (see html_tag_writer.h).
 */
#include "web/html_tag_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/syntax_writer.h"
#include "web/cell_style.h"

// Builds HTML tags piece by piece in a page buffer, with styles, ids and colours left as empty
// steps that the tag writers still call. Text, comments, line ends and template output go to
// target(): the open script block while scripts are being collected, otherwise the page. Collected
// script blocks wait in a head or a tail list, and WriteDocument joins both lists with the head,
// page and tail buffers. The caller sets the script mode first and pairs the start and end calls,
// as nesting is not checked. Several writers change the cell they are given, and a cell used again
// carries those changes along.
void tfAppendNumber(TFTextBuffer* buffer, int32_t number) { tfTextAppendNumber(buffer, number); }

namespace {

// The system colours as a cell's colour carries them (flag bits over the index).
constexpr int32_t kSystemButtonFace = 0x4000000;
constexpr int32_t kSystemWindow = 0x40000000;

// " NAME=value" for a value that is not -1.
void appendNumberAttribute(TFTextBuffer* page, const char16_t* name, int32_t value) {
    // Zero is a real value here, so a border of 0 gives BORDER=0 and not a missing attribute.
    if (value == -1) return;
    tfTextAppend(page, name);
    tfAppendNumber(page, value);
}

// An empty string leaves the buffer untouched, so a buffer nobody has written to keeps its null
// text, which other methods test for.
void appendText(TFTextBuffer* buffer, const std::u16string& text) {
    if (!text.empty()) tfTextAppendCounted(buffer, text.data(), text.size());
}

// Null becomes an empty view, because building a string view from a null pointer is undefined.
std::u16string_view viewOf(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool nonEmpty(const char16_t* text) { return text && *text; }

// Folds the letters a to z only; other characters must match exactly. WriteScriptList uses it to
// decide whether two blocks can share one tag.
bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The three buffers start with null text and share the caller's heap, which must outlive this
// object because the destructor frees into it.
TFHTML32::TFHTML32(ZVHeap* heap, bool internetExplorer, bool netscape, bool gridStyle)
    : internetExplorer_(internetExplorer), netscape_(netscape), gridStyle_(gridStyle), page_{heap, 0, nullptr, 0, 0},
      head_{heap, 0, nullptr, 0, 0}, tail_{heap, 0, nullptr, 0, 0} {}

TFHTML32::~TFHTML32() {
    // Script bodies are pool memory held in plain buffers, so they are released by hand before the
    // lists go.
    for (auto* list : {&headScripts_, &tailScripts_})
        for (ScriptBlock& block : *list) freeBuffer(block.body);
    freeBuffer(head_);
    freeBuffer(tail_);
    freeBuffer(page_);
}

// The heap pointer stays, so the buffer can be filled again, and freeing it twice does nothing the
// second time.
void TFHTML32::freeBuffer(TFTextBuffer& buffer) {
    if (buffer.text) zvshrPoolFree(buffer.heap, buffer.text);
    buffer.text = nullptr;
    buffer.length = buffer.capacity = 0;
}

// Both conditions matter: in a collecting mode with no block open, output still goes to the page.
TFTextBuffer* TFHTML32::target() {
    return scriptMode_ != TF_SCRIPT_INLINE && open_ ? &open_->body : &page_;
}

// Null writes nothing, so callers that have already written the opening quote end up with an empty
// attribute. The text goes to the page even while a script block is open, unlike WriteText.
void TFHTML32::AppendAttribute(const char16_t* text) {
    if (text) appendText(&page_, tfEscapeHtmlAttribute(text));
}

// HREF and NAME are written even when null, as empty values, while a null target leaves the
// attribute out. The extra and tail texts are copied as they are, so they must already be escaped,
// complete attributes.
void TFHTML32::WriteAnchorStart(const char16_t* name, const char16_t* href, const char16_t* target,
                                const char16_t* extra, const char16_t* tail) {
    AppendToPage(u"<A HREF=\"");
    AppendAttribute(href);
    AppendToPage(u"\" NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    if (target) {
        AppendToPage(u"TARGET= \"");
        AppendAttribute(target);
        AppendToPage(u"\"");
    }
    AppendToPage(extra);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

void TFHTML32::WriteAnchorEnd() { AppendToPage(u"</A>"); }

void TFHTML32::WriteBreak() { AppendToPage(u"<BR>"); }

// The order is id, style, then the caller's extra attributes, which must bring their own leading
// blank since none is added here.
void TFHTML32::WriteDivStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) {
    AppendToPage(u"<DIV");
    WriteIdAttribute(id);
    if (cell) WriteStyleAttributes(cell, false, false);
    AppendToPage(extra);
    AppendToPage(u">");
    WriteNewLine();
}

void TFHTML32::WriteDivEnd() {
    AppendToPage(u"</DIV>");
    WriteNewLine();
}

void TFHTML32::WriteFormStart(const char16_t* name, const char16_t* method, const char16_t* action,
                              const char16_t* extra) {
    AppendToPage(u"<FORM  NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" METHOD=\"");
    AppendAttribute(method);
    AppendToPage(u"\" ACTION=\"");
    AppendAttribute(action);
    AppendToPage(u"\"");
    AppendToPage(extra);
    AppendToPage(u">");
    WriteNewLine();
}

void TFHTML32::WriteFormEnd() {
    AppendToPage(u"</FORM>");
    WriteNewLine();
}

void TFHTML32::WriteRule(TFCellStyle* cell) {
    AppendToPage(u"<hr");
    if (cell) WriteStyleAttributes(cell, true, false);
    AppendToPage(u">");
    WriteNewLine();
}

// Nothing is written at this level and both parameters are ignored.
void TFHTML32::WriteCalendarFrame(TFTextBuffer*, const char16_t*) {}

// ILAYER is an element of Netscape 4. A null or empty colour leaves BGCOLOR out.
void TFHTML32::WriteLayerStart(const char16_t* backgroundColor) {
    AppendToPage(u"<ILAYER");
    if (nonEmpty(backgroundColor)) {
        AppendToPage(u" BGCOLOR=\"");
        AppendAttribute(backgroundColor);
        AppendToPage(u"\"");
    }
    AppendToPage(u">");
    WriteNewLine();
}

// Leaves the tag open: the caller adds its further attributes and must write the closing bracket
// itself. The type is not escaped, the name is.
void TFHTML32::WriteInputStart(const char16_t* type, const char16_t* name, const char16_t* extra) {
    AppendToPage(u"<INPUT TYPE=\"");
    AppendToPage(type);
    AppendToPage(u"\" NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    AppendToPage(extra);
}

// Takes the button-face colour off an opaque cell, so that no explicit colour is passed on to the
// style step. The -1 stays in the caller's cell.
void TFHTML32::ApplyButtonColorRule(TFCellStyle* cell) {
    if (!cell->transparent && cell->backgroundColor == kSystemButtonFace) cell->backgroundColor = -1;
}

// Applies only when all three hold: border style 5, the system window background and an opaque
// cell. The background then becomes -1, and for Internet Explorer the border keyword becomes 3
// with the pixel width unset. In other browsers the border fields stay as they were. It must run
// before the styles are written, and it changes the caller's cell.
void TFHTML32::ApplyInsetRule(TFCellStyle* cell) {
    if (cell->borderStyle != 5 || cell->backgroundColor != kSystemWindow || cell->transparent) return;
    cell->backgroundColor = -1;
    if (internetExplorer_) {
        cell->borderKeyword = 3;
        cell->borderPixels = -1;
    }
}

// A browser that knows DISABLED gets the attribute and keeps its handlers, for example Internet
// Explorer 4 or Netscape 6. For others, such as Netscape 4, the handler text is cut to nothing by
// ending it at its first character. The events buffer must therefore be writable, and this call
// has to come before the events are written.
void TFHTML32::ApplyDisabledRule(TFCellStyle* cell, char16_t* events) {
    if (cell->enabled) return;
    if ((internetExplorer_ && browserVersion_ >= 4) || (netscape_ && browserVersion_ >= 6))
        AppendToPage(u" DISABLED");
    else if (events)
        events[0] = 0;
}

// The cell must not be null, because the disabled rule reads it whether or not styles apply. The
// events buffer may be emptied.
void TFHTML32::WriteButton(const char16_t* name, const char16_t* value, char16_t* events, TFCellStyle* cell,
                           const char16_t* extra) {
    WriteInputStart(u"button", name, extra);
    WriteButtonAttributes(value, events, cell);
}

void TFHTML32::WriteButtonAttributes(const char16_t* value, char16_t* events, TFCellStyle* cell) {
    AppendToPage(u" VALUE=\"");
    AppendAttribute(value);
    AppendToPage(u"\"");
    if (stylesApply()) {
        // Comes first because the style step receives the cell as this rule leaves it.
        ApplyButtonColorRule(cell);
        WriteStyleAttributes(cell, true, false);
    }
    ApplyDisabledRule(cell, events);
    AppendToPage(events);
    AppendToPage(u">");
}

// Shared by check boxes and radio buttons. With cellFirst the styles come before the event
// attributes, otherwise after them and with the other style flag.
void TFHTML32::WriteChoice(const char16_t* type, const char16_t* name, const char16_t* value, bool checked,
                           const char16_t* events, uint16_t tabIndex, bool disabled, const char16_t* tail,
                           const char16_t* extra, const char16_t* disabledEvents, TFCellStyle* cell,
                           bool cellFirst) {
    WriteInputStart(type, name, extra);
    if (checked) AppendToPage(u" CHECKED");
    AppendToPage(u" VALUE=\"");
    AppendAttribute(value);
    AppendToPage(u"\"");
    // 65535 means no tab index. Values from 32768 to 65534 come out negative through the signed
    // cast: 65534 is written as -2, which takes the field out of the tab order.
    if (tabIndex < 65535) appendNumberAttribute(&page_, u" TABINDEX=", int16_t(tabIndex));
    if (cellFirst && cell) WriteStyleAttributes(cell, false, false);
    // A disabled field loses its normal events. In their place stands the caller's text or a click
    // handler that cancels the click, except where the page's script reports Netscape 4.
    if (disabled) {
        AppendToPage(u" DISABLED");
        AppendToPage(disabledEvents ? disabledEvents
                                    : u" onClick=\"{if (HTTF_TabulaformClass.isNav4 == false) return false;}\"");
    } else {
        AppendToPage(events);
    }
    if (!cellFirst && cell) WriteStyleAttributes(cell, true, false);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

void TFHTML32::WriteCheckbox(const char16_t* name, const char16_t* value, bool checked, const char16_t* events,
                             uint16_t tabIndex, bool disabled, const char16_t* tail, const char16_t* extra,
                             const char16_t* disabledEvents, TFCellStyle* cell) {
    WriteChoice(u"checkbox", name, value, checked, events, tabIndex, disabled, tail, extra, disabledEvents, cell,
                false);
}

// The cell comes before disabledEvents here, the reverse of WriteCheckbox, so take care when
// copying a call from one to the other.
void TFHTML32::WriteRadio(const char16_t* name, const char16_t* value, bool checked, const char16_t* events,
                          uint16_t tabIndex, bool disabled, const char16_t* tail, const char16_t* extra,
                          TFCellStyle* cell, const char16_t* disabledEvents) {
    WriteChoice(u"radio", name, value, checked, events, tabIndex, disabled, tail, extra, disabledEvents, cell, true);
}

// With htmlValue the value is escaped for HTML only. Otherwise it is script-escaped first and
// HTML-escaped second: the browser undoes the HTML layer when it parses the attribute, leaving the
// script escapes for the code that reads the field. A null value gives an empty VALUE.
void TFHTML32::WriteHidden(const char16_t* name, const char16_t* value, const char16_t* tail, TFCellStyle* cell,
                           bool htmlValue, const char16_t* extra) {
    WriteInputStart(u"hidden", name, extra);
    AppendToPage(u" VALUE=\"");
    if (htmlValue) {
        AppendAttribute(value);
    } else if (value) {
        std::u16string script;
        tfAppendScriptEscaped(script, value);
        AppendAttribute(script.c_str());
    }
    AppendToPage(u"\"");
    if (cell) WriteStyleAttributes(cell, false, false);
    AppendToPage(tail);
    AppendToPage(u">");
}

// Other browsers get an image input; Netscape gets a picture in a link, since the handlers go on
// the anchor. The cell must not be null in either case. Only the image input may empty the events
// buffer.
void TFHTML32::WriteImageButton(const char16_t* name, const char16_t* source, const char16_t* alt,
                                char16_t* events, TFCellStyle* cell, const char16_t* extra) {
    auto writeAlt = [&] {
        if (!alt) return;
        AppendToPage(u" ALT=\"");
        AppendAttribute(alt);
        AppendToPage(u"\"");
    };
    if (!netscape_) {
        WriteInputStart(u"image", name, extra);
        AppendToPage(u" SRC=\"");
        AppendAttribute(source);
        AppendToPage(u"\"");
        writeAlt();
        // Border style 0xFFFF turns into 7 before the styles are written, and the caller's cell
        // keeps the 7.
        if (cell->borderStyle == 0xFFFF) cell->borderStyle = 7;
        WriteStyleAttributes(cell, true, false);
        // Only Internet Explorer 4 and up gets the attribute, together with a grey filter;
        // otherwise the handlers are emptied before they are written below. Netscape never reaches
        // this branch.
        if (!cell->enabled) {
            if (internetExplorer_ && browserVersion_ >= 4) AppendToPage(u" DISABLED style=\"filter:gray\"");
            else if (events) events[0] = 0;
        }
        AppendToPage(events);
        AppendToPage(u">");
        return;
    }
    // Netscape draws the picture in a raised box.
    AppendToPage(u"<DIV STYLE=\"DISPLAY:block;VISIBILITY:visible;BORDER-WIDTH:3px;BORDER-STYLE:outset;\">");
    // A disabled picture gets no anchor, and so no handlers. The end tag further down tests the
    // same field, so the two conditions must stay alike.
    if (cell->enabled) {
        AppendToPage(u"<A HREF=\"#\" ");
        AppendToPage(events);
        AppendToPage(u">");
    }
    AppendToPage(u"<IMG NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    AppendToPage(extra);
    AppendToPage(u" SRC=\"");
    AppendAttribute(source);
    AppendToPage(u"\"");
    writeAlt();
    AppendToPage(u" WIDTH=");
    tfAppendNumber(&page_, cell->width);
    AppendToPage(u" HEIGHT=");
    tfAppendNumber(&page_, cell->height);
    AppendToPage(cell->enabled ? u"> </A>" : u"> ");
    AppendToPage(u"</DIV>");
}

// Sizes of zero or less are left out. A null value omits VALUE altogether, while an empty string
// writes an empty one. The inset rule may change the cell, but only when styles apply.
void TFHTML32::WritePassword(const char16_t* name, int32_t size, int32_t maxLength, const char16_t* value,
                             const char16_t* events, TFCellStyle* cell, const char16_t* tail, const char16_t* extra) {
    WriteInputStart(u"password", name, extra);
    if (size > 0) appendNumberAttribute(&page_, u" SIZE=", size);
    if (maxLength > 0) appendNumberAttribute(&page_, u" MAXLENGTH=", maxLength);
    if (value) {
        AppendToPage(u" VALUE=\"");
        AppendAttribute(value);
        AppendToPage(u"\"");
    }
    if (cell && stylesApply()) {
        ApplyInsetRule(cell);
        WriteStyleAttributes(cell, true, false);
    }
    AppendToPage(events);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

void TFHTML32::WriteReset(const char16_t* name, const char16_t* value, int32_t, TFCellStyle* cell,
                          const char16_t* extra) {
    WriteInputStart(u"reset", name, extra);
    AppendToPage(u" VALUE=\"");
    AppendAttribute(value);
    AppendToPage(u"\"");
    if (cell && stylesApply()) WriteStyleAttributes(cell, true, false);
    AppendToPage(u">");
}

void TFHTML32::WriteSubmit(const char16_t* name, const char16_t* value, int32_t, TFCellStyle* cell,
                           const char16_t* extra) {
    WriteInputStart(u"submit", name, extra);
    AppendToPage(u" VALUE=\"");
    AppendAttribute(value);
    AppendToPage(u"\"");
    if (cell && stylesApply()) WriteStyleAttributes(cell, true, false);
    AppendToPage(u">");
}

// The first two parameters are ignored. A disabled cell writes DISABLED for every browser and
// keeps its events, without the browser test of ApplyDisabledRule.
void TFHTML32::WriteTextInput(int32_t, int32_t, const char16_t* name, int32_t size, int32_t maxLength,
                              const char16_t* value, const char16_t* events, TFCellStyle* cell, bool readOnly,
                              const char16_t* tail, const char16_t* extra) {
    WriteInputStart(u"text", name, extra);
    if (size > 0) appendNumberAttribute(&page_, u" SIZE=", size);
    if (maxLength > 0) appendNumberAttribute(&page_, u" MAXLENGTH=", maxLength);
    if (value) {
        AppendToPage(u" VALUE=\"");
        AppendAttribute(value);
        AppendToPage(u"\"");
    }
    if (readOnly) AppendToPage(u" READONLY ");
    if (cell && !cell->enabled) AppendToPage(u" DISABLED");
    if (cell && stylesApply()) WriteStyleAttributes(cell, true, false);
    AppendToPage(events);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

// Only the start tag is written. The caller writes the label after it; HTML lets the end tag be
// left out.
void TFHTML32::WriteOption(const char16_t* value, bool selected) {
    AppendToPage(u"<OPTION VALUE=\"");
    AppendAttribute(value);
    AppendToPage(u"\"");
    if (selected) AppendToPage(u" SELECTED");
    AppendToPage(u">");
}

// The tag text is also the block's identity when scripts are collected. It includes the source, so
// blocks for different files are not merged. Two JavaScript blocks in a row without a source share
// one body: the second start finds the same tag in lastClosed_ and opens that block again.
void TFHTML32::WriteScriptStart(const char16_t* language, const char16_t* source) {
    std::u16string tag = u"<SCRIPT LANGUAGE=\"" + tfEscapeHtmlAttribute(viewOf(language));
    if (nonEmpty(source)) tag += u"\" SRC=\"" + tfEscapeHtmlAttribute(source) + u"\">";
    else tag += u"\">";
    // Inline scripts go straight into the page. The line end is left out when a source is given,
    // since such a script has no body.
    if (scriptMode_ == TF_SCRIPT_INLINE) {
        appendText(&page_, tag);
        if (!nonEmpty(source)) WriteNewLine();
        return;
    }
    if (lastClosed_ && lastClosed_->tag == tag) {
        open_ = lastClosed_;
        return;
    }
    auto& list = scriptMode_ == TF_SCRIPT_TAIL ? tailScripts_ : headScripts_;
    // The block lives in a linked list, so the pointers open_ and lastClosed_ stay valid when more
    // blocks are added. A vector would break them when it grows.
    list.push_back(ScriptBlock{tag, std::u16string(viewOf(source)), newBuffer()});
    open_ = &list.back();
    // The new block becomes the candidate for merging only once WriteScriptEnd closes it.
    lastClosed_ = nullptr;
}

// Collected blocks get no end tag here; WriteScriptList writes it when the document is put
// together. An end without an open block leaves lastClosed_ as it was.
void TFHTML32::WriteScriptEnd() {
    if (scriptMode_ == TF_SCRIPT_INLINE) {
        AppendToPage(u"</SCRIPT>");
        WriteNewLine();
        return;
    }
    if (open_) lastClosed_ = open_;
    open_ = nullptr;
}

void TFHTML32::WriteSelectStart(const char16_t* name, const char16_t* events, TFCellStyle* cell,
                                const char16_t* tail, const char16_t* extra) {
    AppendToPage(u"<SELECT NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    AppendToPage(extra);
    AppendToPage(u" ");
    if (cell && stylesApply()) WriteStyleAttributes(cell, true, false);
    AppendToPage(events);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    if (cell && !cell->enabled) AppendToPage(u" DISABLED");
    AppendToPage(u">");
}

// Draws an arrow button over the cell's right edge, from a local record, so the caller's cell is
// not changed. The arrow is 20 wide when units is 1 and 180 otherwise, matching the pixels and
// thousandths of an inch of FormatLength. With left 100, width 200 and units 1 it starts at 100 +
// 200 - 20 = 280. The cell must not be null.
void TFHTML32::WriteDropDownArrow(int32_t, const char16_t* name, const char16_t* extra, TFCellStyle* cell, int32_t,
                                  int32_t, int32_t look, int32_t units) {
    TFCellStyle arrow;
    tfInitCellRecord(&arrow);
    arrow.top = cell->top;
    arrow.height = cell->height;
    arrow.width = units == 1 ? 20 : 180;
    arrow.left = cell->left + cell->width - arrow.width;
    WriteDivStart(look == 1
                      ? u" style=\"display: table;border:0px;overflow: hidden;background-color:#D1E0FD;\" "
                      : u" style=\"display: table;border:0px;overflow: hidden;background-color:#D4D0C8;\" ",
                  &arrow, nullptr);
    WriteDivStart(u" style=\" #position: absolute; top: 50%; border:1px grey;left:50%;display: table-cell; "
                  u"vertical-align: middle;\" ",
                  nullptr, nullptr);
    WriteImage(look == 1 ? u"images/scr_down_xp.png" : u"images/scr_down.png", nullptr, -1, -1,
               u" style=\"#position: relative; #top: -50%; #left:-50%;size:original;overflow: hidden;\" ", nullptr,
               false);
    WriteDivEnd();
    WriteDivEnd();
    // A second image carries the name, with the suffix _dArrow, and the caller's extra attributes;
    // the visible arrow has neither. Scripts that look for the name depend on that suffix.
    std::u16string named = u" NAME=\"" + tfEscapeHtmlAttribute(viewOf(name)) + u"_dArrow\"";
    if (extra) named += extra;
    // Set only now, so the DIV above was written without it and just the last image is positioned
    // absolutely.
    arrow.absolute = 1;
    WriteImage(u"images/ddtf1.gif", nullptr, -1, -1, named.c_str(), &arrow, true);
}

void TFHTML32::WriteSelectEnd() { AppendToPage(u"</SELECT>"); }

// No line end follows the tag, unlike a DIV: within running text it would show as a blank.
void TFHTML32::WriteSpanStart(const char16_t* extra, TFCellStyle* cell, const char16_t* tail, const char16_t* id) {
    AppendToPage(u"<SPAN");
    WriteIdAttribute(id);
    if (cell) WriteStyleAttributes(cell, false, false);
    AppendToPage(extra);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

void TFHTML32::WriteSpanEnd() { AppendToPage(u"</SPAN>"); }

// A height or width of -1 leaves that attribute out. The caller's extra text comes last, after the
// styles.
void TFHTML32::WriteImage(const char16_t* source, const char16_t* alt, int32_t height, int32_t width,
                          const char16_t* extra, TFCellStyle* cell, bool styleFlag) {
    AppendToPage(u"<IMG SRC=\"");
    AppendAttribute(source);
    AppendToPage(u"\"");
    if (cell && cell->borderStyle == 0) AppendToPage(u" border=\"0\"");
    if (alt) {
        AppendToPage(u" ALT=\"");
        AppendAttribute(alt);
        AppendToPage(u"\"");
    }
    appendNumberAttribute(&page_, u" HEIGHT=", height);
    if (width != -1) {
        appendNumberAttribute(&page_, u" WIDTH=", width);
        // Tells the style step, which runs after this, that the width already stands in the tag.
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
    // An explicit border wins over the flag: 0 with the flag set gives BORDER=0, and the bare
    // attribute appears only when border is -1.
    if (border != -1) appendNumberAttribute(&page_, u" BORDER=", border);
    else if (borderFlag) AppendToPage(u" BORDER");
    static const char16_t* const kRules[] = {u" RULES=ALL", u" RULES=COLS", u" RULES=GROUPS", u" RULES=NONE",
                                             u" RULES=ROWS"};
    // The value indexes the table directly, so the enumeration must keep the table's order, with
    // the unset value after the last entry. Values outside that range write no attribute.
    if (rules >= TF_RULES_ALL && rules < TF_RULES_UNSET) AppendToPage(kRules[rules]);
    appendNumberAttribute(&page_, u" WIDTH=", width);
    AppendToPage(u">");
    WriteNewLine();
}

void TFHTML32::WriteTableEnd() {
    AppendToPage(u"</TABLE>");
    WriteNewLine();
}

// Shared by data and heading cells. Vertical alignments other than 0, 1 and 3 write nothing, which
// leaves the browser's default of middle. Spans of 1 or less are omitted, as 1 is the HTML
// default. A widthPercent of 25 becomes WIDTH=25%.
void TFHTML32::WriteSpans(TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan, int32_t widthPercent) {
    if (cell) {
        switch (cell->verticalAlignment) {
        case 0: AppendToPage(u" VALIGN=BASELINE"); break;
        case 1: AppendToPage(u" VALIGN=BOTTOM"); break;
        case 3: AppendToPage(u" VALIGN=TOP"); break;
        default: break;
        }
        // Hidden visibility still takes up the cell's space, so the other columns of the row do
        // not shift.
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
        // Left needs no attribute, being the default of a data cell; a heading cell differs, see
        // WriteHeaderCellStart.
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
        // Browsers centre heading cells by default, so here the centred case (2) writes nothing
        // and left has to be spelled out.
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
        // The caller's cell gets its height back, since it may be used again for the cells of the
        // row.
        cell->height = height;
    }
    AppendToPage(extra);
    AppendToPage(u">");
}

void TFHTML32::WriteRowEnd() { AppendToPage(u"</TR>"); }

void TFHTML32::WriteTextAreaStart(const char16_t* name, int32_t rows, int32_t columns, bool wrap,
                                  const char16_t* events, TFCellStyle* cell, const char16_t* tail,
                                  const char16_t* extra) {
    // Overflow 4 is turned into 3 for text areas, and the caller's cell keeps the change.
    if (cell && cell->overflow == 4) cell->overflow = 3;
    AppendToPage(u"    <TEXTAREA NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    AppendToPage(extra);
    if (rows > 0) appendNumberAttribute(&page_, u" ROWS=", rows);
    if (columns > 0) appendNumberAttribute(&page_, u" COLS=", columns);
    AppendToPage(wrap ? u" WRAP" : u" WRAP=\"off\"");
    if (cell) {
        // Runs without the stylesApply() test that WritePassword makes, so the cell may change
        // even when styles do not apply.
        ApplyInsetRule(cell);
        WriteStyleAttributes(cell, true, false);
    }
    AppendToPage(events);
    if (tail) {
        AppendToPage(u" ");
        AppendToPage(tail);
    }
    AppendToPage(u">");
}

void TFHTML32::WriteTextAreaEnd() { AppendToPage(u"</TEXTAREA>"); }

// Falls back to an ordinary input button; the third parameter is ignored.
void TFHTML32::WriteButtonElement(const char16_t* name, const char16_t* value, const char16_t*, char16_t* events,
                                  TFCellStyle* cell, const char16_t* extra) {
    WriteButton(name, value, events, cell, extra);
}

// FIELDSET and LEGEND came with HTML 4, so this level writes no tags for them. What the caller
// writes between the start and the end still appears, without a frame.
void TFHTML32::WriteFieldsetStart(const char16_t*, TFCellStyle*, const char16_t*) {}
void TFHTML32::WriteFieldsetEnd() {}
void TFHTML32::WriteLegendStart(const char16_t*, TFCellStyle*, const char16_t*) {}
void TFHTML32::WriteLegendEnd() {}
void TFHTML32::BeginAbsoluteUnits() {}
void TFHTML32::EndAbsoluteUnits() {}

// Goes to target(), so a comment made between the start and end of a collected script lands in the
// script body and not in the page.
void TFHTML32::WriteComment(const char16_t* text) {
    TFTextBuffer* out = target();
    tfTextAppend(out, u"<!-- ");
    appendText(out, tfCommentText(viewOf(text)));
    tfTextAppend(out, u" -->");
}

void TFHTML32::WriteEscapedText(const char16_t* text, bool keepLineEnds, bool blanksAsEntities) {
    if (text) appendText(target(), tfEscapeHtmlText(text, keepLineEnds, blanksAsEntities));
}

void TFHTML32::WriteEscapedValue(const char16_t* text, bool keepLineEnds, bool blanksAsEntities) {
    if (text) appendText(target(), tfEscapeHtmlValue(text, keepLineEnds, blanksAsEntities));
}

// The text is not escaped; it must already be markup or script. WriteEscapedText is for plain
// text.
void TFHTML32::WriteText(const char16_t* text) { tfTextAppend(target(), text); }

void TFHTML32::WriteRawText(const char16_t* text) { WriteText(text); }

// Without a buffer the result goes to target(), so a template expanded inside a collected script
// becomes part of that script.
void TFHTML32::WriteTemplateSection(const char16_t* templ, const char16_t* section, SH_TEMPLATE_ARGS* args,
                                    TFTextBuffer* buffer) {
    expander_.ExpandSection(templ, section, buffer ? buffer : target(), args);
}

void TFHTML32::WriteTemplate(const char16_t* templ, SH_TEMPLATE_ARGS* args, TFTextBuffer* buffer) {
    expander_.Expand(templ, buffer ? buffer : target(), args);
}

void TFHTML32::WriteNewLine() { tfTextAppend(target(), u"\r\n"); }

// Writes to the caller's buffer, not to the page. Null counts as empty text.
void TFHTML32::UrlEncode(TFTextBuffer* buffer, const char16_t* text) {
    std::u16string out;
    tfAppendUrlEncoded(out, viewOf(text));
    appendText(buffer, out);
}

void TFHTML32::ScriptEscape(TFTextBuffer* buffer, const char16_t* text) {
    std::u16string out;
    tfAppendScriptEscaped(out, viewOf(text));
    appendText(buffer, out);
}

// Writes neighbouring blocks with the same tag, ignoring case, under one SCRIPT element and closes
// it when the tag changes. Each element adds its source once to the list of files, one per line,
// and the bodies are joined for publishing.
void TFHTML32::WriteScriptList(std::list<ScriptBlock>& list, TFTextBuffer* out) {
    std::u16string files, bodies;
    const std::u16string* previous = nullptr;
    for (ScriptBlock& block : list) {
        // Only the block just before is compared, so the order of the scripts is kept: tags A, A,
        // B, A give three elements, not two.
        if (!previous || !equalIgnoringCase(*previous, block.tag)) {
            if (previous) tfTextAppend(out, u"</SCRIPT>\r\n");
            appendText(out, block.tag);
            tfTextAppend(out, u"\r\n");
            if (!block.source.empty()) files += block.source + u"\n";
        }
        previous = &block.tag;
        if (block.body.text) {
            tfTextAppendCounted(out, block.body.text, block.body.length);
            bodies.append(block.body.text, block.body.length);
        }
    }
    if (previous) tfTextAppend(out, u"</SCRIPT>\r\n");
    // The callback runs even when the list is empty, so WriteDocument triggers it for the head
    // list and again for the tail list. The strings are local, so their pointers are valid only
    // during the call.
    if (publish_) {
        publish_(0, TF_PUBLISH_SCRIPT_FILES, files.c_str());
        publish_(0, TF_PUBLISH_SCRIPTS, bodies.c_str());
    }
}

// The order is fixed: head scripts, head text, page, tail text, tail scripts. Nothing is cleared,
// so a second call writes the whole document again.
void TFHTML32::WriteDocument(TFTextBuffer* out) {
    WriteScriptList(headScripts_, out);
    if (head_.length) tfTextAppendCounted(out, head_.text, head_.length);
    if (page_.text) tfTextAppendCounted(out, page_.text, page_.length);
    if (tail_.length) tfTextAppendCounted(out, tail_.text, tail_.length);
    WriteScriptList(tailScripts_, out);
}

// No colour text exists at this level; the caller gets an empty string, whatever it held before.
void TFHTML32::FormatColor(int32_t, std::u16string* text) { text->clear(); }

namespace {

void addText(TFTextBuffer* buffer, const char16_t* text, bool before) {
    if (!text) return;
    // Putting text before an empty buffer is the same as appending. Returning here also keeps the
    // code below from reading a buffer whose text may be null.
    if (!before || !buffer->length) {
        tfTextAppend(buffer, text);
        return;
    }
    // The old text is copied before the buffer is reset, as the reset overwrites its first
    // character. Putting "A" before "B" gives "AB".
    std::u16string joined = std::u16string(text) + std::u16string(buffer->text, buffer->length);
    buffer->length = 0;
    buffer->text[0] = 0;
    appendText(buffer, joined);
}

}  // namespace

void TFHTML32::AppendHead(const char16_t* text, bool before) { addText(&head_, text, before); }

void TFHTML32::AppendTail(const char16_t* text, bool before) { addText(&tail_, text, before); }

// Returns the previous mode so that the caller can restore it. Setting the current mode again
// leaves an open block open.
int32_t TFHTML32::SetScriptMode(int32_t mode) {
    const int32_t previous = scriptMode_;
    // A block of one list must not be continued after a change to another mode. Until the next
    // WriteScriptStart, text goes to the page.
    if (mode != previous) open_ = lastClosed_ = nullptr;
    scriptMode_ = mode;
    return previous;
}

// Called in the middle of an open tag, so anything written here must be whole attributes with a
// leading blank. The same holds for WriteIdAttribute.
void TFHTML32::WriteStyleAttributes(TFCellStyle*, bool, bool) {}

void TFHTML32::WriteSizeStyle(TFCellStyle*, bool) {}

void TFHTML32::WriteIdAttribute(const char16_t*) {}

// Replaces every occurrence in one pass. Inserted text is not searched again, so a new text that
// contains the old one cannot loop: replacing "#" with "##" turns "a#b#" into "a##b##". A null
// newText deletes the matches.
void TFHTML32::ReplaceInPage(const char16_t* oldText, const char16_t* newText) {
    if (!oldText || !*oldText || !page_.text) return;
    const std::u16string_view from(oldText);
    const std::u16string_view to = viewOf(newText);
    const std::u16string_view page(page_.text, page_.length);
    std::u16string result;
    size_t at = 0;
    for (size_t hit = page.find(from); hit != page.npos; hit = page.find(from, at)) {
        result.append(page.substr(at, hit - at));
        result.append(to);
        at = hit + from.size();
    }
    // A hit moves the position past a non-empty text, so 0 means there was no match and the page
    // can stay as it is.
    if (at == 0) return;
    result.append(page.substr(at));
    // The result is complete by now; the views above point into this memory and are stale after
    // the reset.
    page_.length = 0;
    page_.text[0] = 0;
    appendText(&page_, result);
}

// Replaces the first occurrence at or after position from and returns whether there was one. The
// new text must not point into the page, because the buffer may move and its contents are shifted
// before the copy.
bool TFHTML32::ReplaceOnceInPage(size_t from, std::u16string_view oldText, std::u16string_view newText) {
    if (oldText.empty() || !page_.text || from > page_.length) return false;
    const std::u16string_view page(page_.text, page_.length);
    const size_t hit = page.find(oldText, from);
    if (hit == page.npos) return false;
    // In place: only the text after the hit moves (a band's placeholder stands at the
    // band's start, so a page of many bands is not copied once per band).
    const size_t tail = page_.length - hit - oldText.size();
    // Blanks are appended just to make the buffer large enough. Replacing "XY" by "1234" in
    // "abXYcd" has hit 2 and tail 2: two blanks raise the length to 8, "cd" moves from 4 to 6, and
    // the new text fills 2 to 5, giving "ab1234cd".
    if (newText.size() > oldText.size()) {
        const std::u16string room(newText.size() - oldText.size(), u' ');
        appendText(&page_, room);   // may move the buffer; keeps the terminator after it
    }
    // Taken only after the append, since the buffer may have moved; the page view from above must
    // not be used from here on.
    char16_t* at = page_.text + hit;
    // The ranges can overlap, which memmove allows. The tail has to move before the new text is
    // copied, or a longer text would overwrite its start.
    std::memmove(at + newText.size(), at + oldText.size(), tail * sizeof(char16_t));
    std::memcpy(at, newText.data(), newText.size() * sizeof(char16_t));
    // Set afresh because a shorter text leaves leftover characters at the end: "XY" replaced by
    // "1" gives 2 + 1 + 2 = 5.
    page_.length = uint32_t(hit + newText.size() + tail);
    page_.text[page_.length] = 0;
    return true;
}

// Units of 1 give whole pixels, 12 becoming "12px". Other units are thousandths of an inch,
// formatted without floating point by setting a point before the last three digits.
std::u16string TFHTML32::FormatLength(int32_t length, int32_t units) {
    char text[32];
    if (units == 1) {
        std::snprintf(text, sizeof text, "%ldpx", long(length));
    } else {
        // Padding to four characters leaves a digit before the point: 5 becomes "0005" and then
        // "0.005in", and 1250 becomes "1.250in". A minus sign counts as one of the four, so -50
        // becomes "-.050in".
        std::snprintf(text, sizeof text, "%04ld", long(length));
        const std::string digits = text;
        const size_t point = digits.size() >= 3 ? digits.size() - 3 : 0;
        std::snprintf(text, sizeof text, "%.*s.%sin", int(point), digits.c_str(), digits.c_str() + point);
    }
    // The text is plain ASCII, so each character can be widened by itself.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}
