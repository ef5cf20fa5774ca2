/*
 * The XHTML writer's structure and content elements: divisions and bands, anchors,
 * pictures, rules, spans, field sets, tables, the head's links, script and style
 * blocks (as elements or as page text), grid lines, nested pages, plain text,
 * comments and markup (see xhtml_writer.h).
 */
#include <cstdio>

#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/markup_escapes.h"
#include "xhtml/xhtml_writer.h"

namespace {

// Decimal digits and the minus sign are ASCII, so widening each char by itself gives valid UTF-16:
// 25 becomes "25" and -1 becomes "-1".
std::u16string number(long value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// Turns null into an empty string. An attribute whose value goes through here is written as empty
// when the caller gives none, while one behind a plain pointer test is left out.
std::u16string text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// False for null and for an empty string alike. The id parameters are tested by pointer alone, so
// an empty id is still written, but an empty band name or script source counts as missing.
bool given(const char16_t* s) { return s && *s; }

// Style elements hold at most this many characters of CSS.
constexpr size_t kStyleChunk = 150000;

}  // namespace

// Passing true to writeElement leaves the new division as current_, so what is written next lands
// inside it until the level is left again. The lambda runs as a chain: each step needs the result
// before it to be non-negative, so the first failure skips the rest and is the result handed back.
int32_t TFXHTML10::WriteDivStart(const char16_t* className, const char16_t* attributes1, TFCellStyle* cell,
                                 const char16_t* attributes2, const char16_t* id) {
    return writeElement(u"div", true, [&](ZVXmlNode* e) {
        // The class name travels only through WriteCommonAttributes, so without a cell style it is
        // not written at all.
        int32_t r = cell ? WriteCommonAttributes(e, cell, text(className), false) : ZV_XML_OK;
        if (r >= 0 && id) r = setAttribute(e, u"id", id);
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        return r;
    });
}

// Builds the name of one band row and opens its division through WriteDivStart. With prefix "R",
// band "detail" and row 3 the name is "R_detail_3"; in a nested page at nesting 2 it is
// "R_2_detail_3". That name goes in as the class name, so it needs a cell to take effect; the
// caller's id is handed on separately.
int32_t TFXHTML10::WriteBandStart(uint32_t row, const char16_t* attributes, TFCellStyle* cell,
                                  const char16_t* bandName, const char16_t* id, uint32_t nesting) {
    // A band without a name is called "band" inside the built name, but gets no __zvband attribute
    // below, since that one tests the caller's name again.
    const std::u16string band = given(bandName) ? std::u16string(bandName) : u"band";
    std::u16string elementId;
    if (nested_) {
        elementId = idPrefix_ + u"_" + number(nesting) + u"_" + band + u"_" + number(row);
    } else {
        elementId = idPrefix_ + u"_" + band + u"_" + number(row);
        // A cell with a class of its own gets the name without the row number, so rows 1, 2 and 3
        // of the band all carry "R_detail". This happens outside nested pages only, and the
        // changed name stays in the caller's cell after the call.
        if (cell && cell->ownClass) {
            const std::u16string own = idPrefix_ + u"_" + band;
            // The copy takes at most one character less than the array holds and adds no
            // terminator, so the next line must set it, either right after the name or, for a name
            // that was cut, in the array's last place.
            own.copy(cell->className, std::size(cell->className) - 1);
            cell->className[std::min(own.size(), std::size(cell->className) - 1)] = 0;
        }
    }
    // Overwrites the border style in the caller's cell, and has to do so before WriteDivStart
    // reads the cell.
    if (cell && grid_) cell->borderStyle = 9;
    // Written as attribute text, a name with a quoted value, because WriteDivStart hands its
    // attribute parameters to ApplyAttributeText rather than to setAttribute.
    const std::u16string bandAttribute = u"__zvband=\"" + band + u"\"";
    return WriteDivStart(elementId.c_str(), attributes, cell, given(bandName) ? bandAttribute.c_str() : nullptr, id);
}

int32_t TFXHTML10::WriteBreak() {
    return writeElement(u"br", false, [](ZVXmlNode*) { return ZV_XML_OK; });
}

// The counter goes up before the id is built, so two rules in a row differ, such as "R_hr1" and
// "R_hr2", or "R_2_hr1" in a nested page at nesting 2. A rule without a cell uses up a number too,
// although its id is then not written.
int32_t TFXHTML10::WriteRule(TFCellStyle* cell, uint32_t nesting) {
    ++elementCounter_;
    const std::u16string id = nested_ ? idPrefix_ + u"_" + number(nesting) + u"_hr" + number(elementCounter_)
                                      : idPrefix_ + u"_hr" + number(elementCounter_);
    return writeElement(u"hr", false, [&](ZVXmlNode* e) {
        return cell ? WriteCommonAttributes(e, cell, id, true) : ZV_XML_OK;
    });
}

// Writes href and name even when they are null, as empty attributes, but leaves target out when it
// is null. A name base "x" gives the name "x_a". The anchor stays open for its content.
int32_t TFXHTML10::WriteAnchorStart(const char16_t* nameBase, const char16_t* href, const char16_t* target,
                                    const char16_t* attributes1, const char16_t* attributes2) {
    return writeElement(u"a", true, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"href", text(href));
        if (r >= 0) r = setAttribute(e, u"name", nameBase ? text(nameBase) + u"_a" : u"");
        if (r >= 0 && target) r = setAttribute(e, u"target", target);
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        return r;
    });
}

// For height and width -1 means not given; 0 is a size and is written. The name is no attribute of
// its own here: it reaches the element only through WriteCommonAttributes, so it has no effect
// without a cell.
int32_t TFXHTML10::WriteImage(const char16_t* name, const char16_t* source, const char16_t* alternative,
                              int32_t height, int32_t width, const char16_t* attributes, TFCellStyle* cell) {
    return writeElement(u"img", false, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"src", text(source));
        if (r >= 0 && alternative) r = setAttribute(e, u"alt", alternative);
        if (r >= 0 && height != -1) r = setAttribute(e, u"height", number(height));
        if (r >= 0 && width != -1) r = setAttribute(e, u"width", number(width));
        if (r >= 0 && cell) r = WriteCommonAttributes(e, cell, text(name), true);
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// Works like WriteDivStart, but a span has no class name to hand on, so WriteCommonAttributes gets
// an empty one.
int32_t TFXHTML10::WriteSpanStart(const char16_t* attributes1, TFCellStyle* cell, const char16_t* attributes2,
                                  const char16_t* id) {
    return writeElement(u"span", true, [&](ZVXmlNode* e) {
        int32_t r = cell ? WriteCommonAttributes(e, cell, u"", false) : ZV_XML_OK;
        if (r >= 0 && id) r = setAttribute(e, u"id", id);
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        return r;
    });
}

// The common body of field sets and their legends, which differ in the element name alone. A
// change to the attributes or their order here reaches both.
int32_t TFXHTML10::writeGroupStart(const char16_t* element, const char16_t* className, const char16_t* attributes,
                                   TFCellStyle* cell, const char16_t* id) {
    return writeElement(element, true, [&](ZVXmlNode* e) {
        int32_t r = cell ? WriteCommonAttributes(e, cell, text(className), false) : ZV_XML_OK;
        if (r >= 0 && id) r = setAttribute(e, u"id", id);
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

int32_t TFXHTML10::WriteFieldsetStart(const char16_t* className, const char16_t* attributes, TFCellStyle* cell,
                                      const char16_t* id) {
    return writeGroupStart(u"fieldset", className, attributes, cell, id);
}

int32_t TFXHTML10::WriteLegendStart(const char16_t* className, const char16_t* attributes, TFCellStyle* cell,
                                    const char16_t* id) {
    return writeGroupStart(u"legend", className, attributes, cell, id);
}

// Opens the table and leaves it as current_ for the rows. The value -1 means not given for border,
// spacing, padding and width, each tested by itself, so a 0 is written.
int32_t TFXHTML10::WriteTableStart(bool borderFlag, TFCellStyle* cell, int32_t border, int32_t,
                                   int32_t cellSpacing, int32_t cellPadding, int32_t width, const char16_t* id) {
    return writeElement(u"table", true, [&](ZVXmlNode* e) {
        int32_t r = ZV_XML_OK;
        if (cell) {
            // Marks that the width is written as an attribute further down. It has to be set
            // before WriteCommonAttributes gets the cell, and it stays set in the caller's cell.
            if (width != -1) cell->widthGiven = 1;
            r = WriteCommonAttributes(e, cell, u"", false);
        }
        if (r >= 0 && id) r = setAttribute(e, u"id", id);
        if (r >= 0 && cellSpacing != -1) r = setAttribute(e, u"cellspacing", number(cellSpacing));
        if (r >= 0 && cellPadding != -1) r = setAttribute(e, u"cellpadding", number(cellPadding));
        // A border of 2 gives "2" whatever the flag says. A border of 0 gives "border" with the
        // flag and "0" without it. With -1 the else branch applies: "border" with the flag, no
        // attribute without it. The else also runs after a failure, which is why it tests r again.
        if (r >= 0 && border != -1) r = setAttribute(e, u"border", border == 0 && borderFlag ? u"border" : number(border));
        else if (r >= 0 && borderFlag) r = setAttribute(e, u"border", u"border");
        if (r >= 0 && width != -1) r = setAttribute(e, u"width", number(width));
        return r;
    });
}

int32_t TFXHTML10::WriteRowStart(const char16_t* attributes, TFCellStyle* cell, const char16_t* id) {
    return writeElement(u"tr", true, [&](ZVXmlNode* e) {
        int32_t r = cell ? WriteCommonAttributes(e, cell, u"", false) : ZV_XML_OK;
        if (r >= 0 && id) r = setAttribute(e, u"id", id);
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// Opens a data cell. Spans are written only above 1, since 1 is what a browser assumes anyway, and
// this drops 0 and negative values as well. The width is a percentage: 25 becomes "25%", while 0
// or less writes nothing.
int32_t TFXHTML10::WriteCellStart(const char16_t* attributes, TFCellStyle* cell, int32_t columnSpan,
                                  int32_t rowSpan, int32_t widthPercent, bool noWrap) {
    return writeElement(u"td", true, [&](ZVXmlNode* e) {
        int32_t r = noWrap ? setAttribute(e, u"nowrap", u"nowrap") : ZV_XML_OK;
        if (r >= 0 && cell) {
            if (widthPercent > 0) cell->widthGiven = 1;
            r = WriteCommonAttributes(e, cell, u"", false);
            // Browsers align a data cell to the left by default, so only right and centre need an
            // attribute. Without a cell style no alignment is written.
            if (r >= 0 && cell->alignment == 1) r = setAttribute(e, u"align", u"right");
            if (r >= 0 && cell->alignment == 2) r = setAttribute(e, u"align", u"center");
        }
        if (r >= 0 && columnSpan > 1) r = setAttribute(e, u"colspan", number(columnSpan));
        if (r >= 0 && rowSpan > 1) r = setAttribute(e, u"rowspan", number(rowSpan));
        if (r >= 0 && widthPercent > 0) r = setAttribute(e, u"width", number(widthPercent) + u"%");
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// The header counterpart of WriteCellStart, with the same rules for spans and width but without
// nowrap and with a different default alignment.
int32_t TFXHTML10::WriteHeaderCellStart(const char16_t* attributes, TFCellStyle* cell, int32_t columnSpan,
                                        int32_t rowSpan, int32_t widthPercent) {
    return writeElement(u"th", true, [&](ZVXmlNode* e) {
        int32_t r = ZV_XML_OK;
        if (cell) {
            if (widthPercent > 0) cell->widthGiven = 1;
            r = WriteCommonAttributes(e, cell, u"", false);
            // Browsers centre a header cell by default, so here left must be spelled out, and
            // alignment 2, which WriteCellStart writes as centre, needs no attribute.
            if (r >= 0 && cell->alignment == 0) r = setAttribute(e, u"align", u"left");
            if (r >= 0 && cell->alignment == 1) r = setAttribute(e, u"align", u"right");
        }
        if (r >= 0 && columnSpan > 1) r = setAttribute(e, u"colspan", number(columnSpan));
        if (r >= 0 && rowSpan > 1) r = setAttribute(e, u"rowspan", number(rowSpan));
        if (r >= 0 && widthPercent > 0) r = setAttribute(e, u"width", number(widthPercent) + u"%");
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// Writes the link twice, as a node of the page and as text in text_. The text is written even when
// there is no page or the node fails; the result speaks for the node alone, so a caller that has
// only the text gets kTfXhtmlFail.
int32_t TFXHTML10::WriteStyleSheetLink(const char16_t* href, const char16_t* id) {
    int32_t r = kTfXhtmlFail;
    if (page_ && current_) {
        // The finished node is inserted before the first child of current_. Of two calls the later
        // link therefore stands first in the tree, while text_ keeps the order of the calls.
        ZVXmlNode* link = nullptr;
        r = page_->CreateElement(u"link", &link);
        if (r >= 0 && id) r = setAttribute(link, u"id", id);
        for (auto [name, value] : {std::pair<const char16_t*, std::u16string>{u"rel", u"Stylesheet"},
                                   {u"href", text(href)}, {u"type", u"text/css"}, {u"media", u"all"}})
            if (r >= 0) r = setAttribute(link, name, value);
        // The head's links go first; a page without content yet takes the link as text only.
        if (r >= 0 && current_->firstChild) r = page_->InsertBefore(current_, link, current_->firstChild);
        if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    }
    tfTextAppend(&text_, u"<link");
    if (id) appendTextAttribute(u"id", id);
    appendTextAttribute(u"rel", u"Stylesheet");
    appendTextAttribute(u"href", text(href));
    tfTextAppend(&text_, u" type=\"text/css\" media=\"all\" />");
    return r;
}

// Leaves the script element open, so each call needs a WriteScriptEnd to climb out of it. The type
// is written even when empty, the source only when it has characters.
int32_t TFXHTML10::WriteScriptStart(const char16_t* type, const char16_t* source, const char16_t* id) {
    return writeElement(u"script", true, [&](ZVXmlNode* e) {
        int32_t r = id ? setAttribute(e, u"id", id) : ZV_XML_OK;
        if (r >= 0) r = setAttribute(e, u"type", text(type));
        if (r >= 0 && given(source)) r = setAttribute(e, u"src", source);
        return r;
    });
}

// Without a file name the buffer goes into the page as a CDATA section; with one, and with write
// set, it goes to that file; otherwise nothing but the closing step happens. All of these paths
// reach Ascend, which undoes the descent of WriteScriptStart.
int32_t TFXHTML10::WriteScriptEnd(TFTextBuffer* script, const char16_t* fileName, bool write) {
    int32_t r = ZV_XML_OK;
    if (script && !fileName && page_ && current_) {
        // "/*" before and "//" after the section keep its markers out of the script
        // for a browser that reads the page as HTML.
        ZVXmlNode *opening = nullptr, *section = nullptr;
        // Nothing here closes the script comment that this text opens, so the start of the
        // caller's buffer has to do it.
        page_->CreateText(u"/*", &opening);
        r = page_->AppendChild(current_, opening);
        // Changes the caller's buffer, and must come before the section is made so that the
        // slashes stand directly in front of its end marker.
        tfTextAppend(script, u"//");
        // The document's writer splits a "]]>" in the script across two sections.
        if (r >= 0) r = page_->CreateCDATA(std::u16string_view(script->text, script->length), &section);
        if (r >= 0) r = page_->AppendChild(current_, section);
        if (r < 0) ReportError(TF_XHTML_MSG_CDATA);
        // Publishes the script without its first three characters. The length counts the two
        // slashes just added, so a buffer that held one character has a length of 3 and publishes
        // an empty text.
        publish(TF_PUBLISH_SCRIPTS, script->length > 3 ? script->text + 3 : u"");
    } else if (fileName && write) {
        r = writeScriptFile(script, fileName);
        if (r < 0) ReportError(TF_XHTML_MSG_SCRIPT_FILE);
    }
    // Runs after a failure too, since the script element is still open then. The earlier error
    // takes precedence over the result of Ascend.
    const int32_t up = Ascend();
    return r < 0 ? r : up;
}

// The text form of WriteScriptStart: it makes no node and does not touch current_, so it pairs
// with WriteScriptEndText and not with WriteScriptEnd. A source file is also announced through
// publish.
int32_t TFXHTML10::WriteScriptStartText(const char16_t* type, const char16_t* source, const char16_t* id) {
    if (publish_ && given(source)) publish(TF_PUBLISH_SCRIPT_FILES, source);
    tfTextAppend(&text_, u"<script");
    if (id) appendTextAttribute(u"id", id);
    appendTextAttribute(u"type", text(type));
    if (given(source)) appendTextAttribute(u"src", source);
    tfTextAppend(&text_, u">\r\n");
    return ZV_XML_OK;
}

// Unlike WriteScriptEnd it leaves the buffer as it is, adds no section markers and publishes the
// whole text.
int32_t TFXHTML10::WriteScriptEndText(TFTextBuffer* script, const char16_t* fileName, bool write) {
    int32_t r = ZV_XML_OK;
    if (script && !fileName) {
        // A buffer can have a null text, so the append is tested.
        if (script->text) tfTextAppendCounted(&text_, script->text, script->length);
        publish(TF_PUBLISH_SCRIPTS, script->text);
        tfTextAppend(&text_, u"\r\n");
    } else if (fileName && write) {
        r = writeScriptFile(script, fileName);
        if (r < 0) ReportError(TF_XHTML_MSG_SCRIPT_FILE);
    }
    // The closing tag is written even when the script file failed, which keeps the page text
    // balanced; the error still goes back in r.
    tfTextAppend(&text_, u"</script>\r\n");
    return r;
}

// Cuts the CSS into style elements of at most kStyleChunk characters, as text or as nodes. With
// 200000 characters and the last line feed of the first 150000 at index 149990, the first element
// takes 149991 characters and the second the other 50009. Empty CSS writes no element but is still
// published.
int32_t TFXHTML10::WriteStyleBlock(std::u16string_view css, const char16_t* id, bool textMode) {
    int32_t r = ZV_XML_OK;
    // Fixed once, before the loop: each piece is inserted in front of this same node, so the
    // pieces keep their order. Reading firstChild again for each piece would reverse them, and in
    // CSS a later rule can override an earlier one.
    ZVXmlNode* before = !textMode && current_ ? current_->firstChild : nullptr;
    for (size_t at = 0; at < css.size() && r >= 0;) {
        size_t count = std::min(kStyleChunk, css.size() - at);
        if (css.size() - at > kStyleChunk) {
            // The search covers just the characters this piece may hold, so the index found is
            // relative to at, and adding 1 keeps the line feed in the piece. Even a line feed at
            // index 0 gives a count of 1, so the loop moves on. With no line feed the cut falls at
            // kStyleChunk.
            const size_t lineFeed = css.substr(at, kStyleChunk).rfind(u'\n');
            if (lineFeed != std::u16string_view::npos) count = lineFeed + 1;
        }
        const std::u16string_view chunk = css.substr(at, count);
        at += count;
        if (textMode) {
            tfTextAppend(&text_, u"<style");
            if (id) appendTextAttribute(u"id", id);
            tfTextAppend(&text_, u" type=\"text/css\">\r\n<!--\r\n");
            tfTextAppendCounted(&text_, chunk.data(), chunk.size());
            tfTextAppend(&text_, u"-->\r\n</style>\r\n");
            continue;
        }
        // Without a page node, or when it has no child to insert before, no style node is made and
        // the result stays ZV_XML_OK.
        if (!before) continue;
        // The rules are the style element's text: the document's writer escapes what
        // the text needs, and a "--" in a rule cannot end a comment there.
        ZVXmlNode *style = nullptr, *rules = nullptr;
        r = page_->CreateElement(u"style", &style);
        if (r >= 0 && id) r = setAttribute(style, u"id", id);
        if (r >= 0) r = setAttribute(style, u"type", u"text/css");
        if (r >= 0) r = page_->CreateText(chunk, &rules);
        if (r >= 0) r = page_->AppendChild(style, rules);
        if (r >= 0) r = page_->InsertBefore(current_, style, before);
        if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    }
    // A string view need not end in a null character, so publish gets a terminated copy. It
    // receives the CSS in one piece, not cut into chunks, and also after a failure.
    const std::u16string whole(css);
    publish(TF_PUBLISH_STYLES, whole.c_str());
    return r;
}

// Writes into the buffer it is given, not into text_ or the tree. An object named "cal" gives the
// frame id "cal_calFrame". The frame starts hidden and hides itself again when it loses the focus.
void TFXHTML10::WriteCalendarFrame(TFTextBuffer* buffer) {
    tfTextAppend(buffer, u"<iframe src=\"javascript:false;\""
                         u" style=\"display:none;position:absolute;width:172px;height:182px;z-index:32767;\""
                         u" id=\"");
    // The name stands inside a quoted attribute, so it is escaped for that place; the fixed suffix
    // follows it unescaped.
    const std::u16string id = tfEscapeHtmlAttribute(objectName_);
    tfTextAppendCounted(buffer, id.c_str(), id.size());
    tfTextAppend(buffer, u"_calFrame\" marginheight=\"0\" marginwidth=\"0\" noresize=\"noresize\" frameborder=\"0\""
                         u" scrolling=\"no\" onblur=\"{this.style.display='none';}\"></iframe>\r\n");
}

// The line break goes in front of the line, so text_ does not end in one afterwards. A null line
// adds the break alone. The line itself is not escaped.
int32_t TFXHTML10::WriteTextLine(const char16_t* line) {
    tfTextAppend(&text_, u"\r\n");
    if (line) tfTextAppend(&text_, line);
    return ZV_XML_OK;
}

// Takes up to three steps: it adds the rule's class to a shared style rule, writes a position rule
// for that class, and puts an empty division into the page. Rule 3 gets the id "R_vr3_0", or
// "R_2_vr3_0" at nesting 2, which serves as id and class both.
int32_t TFXHTML10::WriteVerticalRule(uint32_t ruleNumber, TFCellStyle* cell, uint32_t nesting) {
    const std::u16string id = nested_ ? idPrefix_ + u"_" + number(nesting) + u"_vr" + number(ruleNumber) + u"_0"
                                      : idPrefix_ + u"_vr" + number(ruleNumber) + u"_0";
    int32_t r = ZV_XML_OK;
    if (!noStyle_ && css_) {
        // The vertical rules share the first rule of the style sheet, each adding a selector of
        // its own to it.
        ZVXmlNode* rule = css_->root() ? css_->root()->firstChild : nullptr;
        const std::u16string selector = u"." + id;
        bool present = false;
        // Selectors stand at the front of the rule, so the scan ends at the first other child. For
        // the same reason a new selector is inserted before the first child. A selector found here
        // is not added a second time when the rule number comes again.
        for (ZVXmlNode* c = rule ? rule->firstChild : nullptr; c && c->name == u"selector"; c = c->next)
            present = present || (c->firstChild && c->firstChild->value == selector);
        if (rule && !present) {
            ZVXmlNode *element = nullptr, *value = nullptr;
            r = css_->CreateElement(u"selector", &element);
            if (r >= 0) r = css_->CreateText(selector, &value);
            if (r >= 0) r = css_->AppendChild(element, value);
            if (r >= 0) r = css_->InsertBefore(rule, element, rule->firstChild);
        }
        if (r >= 0 && cell) {
            // Only the left position of the cell still counts after this. These values and the
            // shifted left stay in the caller's cell.
            cell->width = cell->height = -1;
            cell->top = 0;
            // With units 1 a left of 100 becomes 99, otherwise it becomes 80. A left too small for
            // the step, such as 19 in the second case, is kept, so it does not turn negative.
            if (record_->units == 1 && cell->left > 0) cell->left -= 1;
            else if (record_->units != 1 && cell->left >= 20) cell->left -= 20;
            r = WritePositionRule(cell, id, false);
        }
        if (r < 0) {
            ReportError(TF_XHTML_MSG_STYLE);
            return r;
        }
    }
    // writeElement works on current_, so the division is sent into the fragment by swapping
    // current_ for the time of the call. It is put back whether or not the element succeeded.
    ZVXmlNode* target = record_->processing == 9 && fragment_ ? fragment_ : current_;
    ZVXmlNode* saved = current_;
    current_ = target;
    r = writeElement(u"div", false, [&](ZVXmlNode* e) {
        int32_t s = setAttribute(e, u"id", id);
        if (s >= 0) s = setAttribute(e, u"class", id);
        return s;
    });
    current_ = saved;
    return r;
}

// Brings the fragment, where WriteVerticalRule may have put its divisions, into the page below
// current_. Having no fragment is a failure that is not reported; page_ must exist when there is
// one.
int32_t TFXHTML10::AppendFragment() {
    if (!fragment_) return kTfXhtmlFail;
    int32_t r = page_->AppendChild(current_, fragment_);
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}

// Null is no error and writes nothing, while an empty string still makes a text node. A missing
// page is reported as an error, but only for a value that is not null.
int32_t TFXHTML10::WriteText(const char16_t* value) {
    if (!value) return ZV_XML_OK;
    ZVXmlNode* node = nullptr;
    int32_t r = page_ && current_ ? page_->CreateText(value, &node) : kTfXhtmlFail;
    if (r >= 0) r = appendNode(node, false);
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}

// Differs from WriteText in that null gives an empty comment instead of nothing.
int32_t TFXHTML10::WriteComment(const char16_t* value) {
    ZVXmlNode* node = nullptr;
    int32_t r = page_ && current_ ? page_->CreateComment(text(value), &node) : kTfXhtmlFail;
    if (r >= 0) r = appendNode(node, false);
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}

// Loads the markup into a scratch document first and falls back to a plain text node if there is
// no service, the markup does not load or it has no root. Null markup and a missing page return a
// failure without a report.
int32_t TFXHTML10::WriteMarkup(const char16_t* markup, bool mark) {
    if (!markup) return kTfXhtmlFail;
    if (!page_ || !current_) return kTfXhtmlFail;
    std::unique_ptr<ZVXmlDom> scratch;
    int32_t r = kTfXhtmlFail;
    if (service_ && service_->CreateDom(&scratch) >= 0 && scratch->LoadMarkup(markup) == ZV_XML_OK &&
        scratch->root()) {
        ZVXmlNode* copy = nullptr;
        // The scratch document ends with this method, so the page needs a deep copy of its own.
        // Only the root goes over, together with what is inside it.
        r = page_->ImportNode(scratch->root(), true, &copy);
        if (r >= 0) r = appendNode(copy, false);
    } else {
        // A text that is no markup stays text, escaped by the document's writer.
        ZVXmlNode* node = nullptr;
        r = page_->CreateText(markup, &node);
        if (r >= 0) r = appendNode(node, false);
    }
    // The mark goes on current_, the element around the content, and not on the imported copy.
    if (r >= 0 && mark) r = setAttribute(current_, u"valueishtml", u"1");
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}

// Copies the root of another document into this page and changes the copy alone, which leaves the
// source document as it was. The first result already covers a missing document, root or page, so
// copy is used only after the import has succeeded.
int32_t TFXHTML10::WriteNestedDocument(const ZVXmlDom* document, const TFCellStyle* cell, bool band) {
    const ZVXmlNode* root = document ? document->root() : nullptr;
    int32_t r = root && page_ && current_ ? ZV_XML_OK : kTfXhtmlFail;
    ZVXmlNode* copy = nullptr;
    if (r >= 0) r = page_->ImportNode(root, true, &copy);
    if (r >= 0 && cell) {
        // The position is added only to a style that exists and has text.
        if (ZVXmlNode* style = copy->attributeNode(u"style")) {
            std::u16string value = ZVXmlDom::AttributeValue(style);
            if (!value.empty()) {
                // Appended at the end because in CSS the later of two declarations for one
                // property in the same style wins. The style "width:9px;" would go on with "
                // left:", the length, "; top:", the length and ";". For right-to-left cells the
                // same left value is measured from the right edge.
                value += (cell->rightToLeft ? u" right:" : u" left:") + lengthText(cell->left) + u"; top:" +
                         lengthText(cell->top) + u";";
                r = setAttribute(copy, u"style", value);
            }
        }
    }
    if (r >= 0 && band) r = setAttribute(copy, u"__zvband", u"detail");
    if (r >= 0) r = appendNode(copy, false);
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}
