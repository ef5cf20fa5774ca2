/*
 * The XHTML writer's CSS rule document: root "Stylesheet", one "rule" per distinct
 * cell style (its "key" the style's signature) with its "selector"s and one
 * "declarations" element of property-named values, the position rule of each classed
 * element, and the vertical-rule rule of grid-like pages (see xhtml_writer.h).
 */
#include <cstdio>

#include "base/colours.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_writer.h"

namespace {

// Widens each byte by itself, so the text must be plain 7-bit; a multi-byte UTF-8 character would
// come out as several wrong ones. The length is taken by scanning, so s may not be null.
std::u16string ascii(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

template <typename... Args>
std::u16string format(const char* pattern, Args... args) {
    // The buffer bounds every formatted value: snprintf cuts a longer result to 63 characters. The
    // callers here format single numbers, far below that.
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return ascii(text);
}

const char16_t* cursorName(int32_t cursor) {
    static const char16_t* const kNames[] = {
        u"all-scroll", u"col-resize", u"crosshair", u"default",  u"hand",     u"help",      u"move",
        u"no-drop",    u"not-allowed", u"pointer",  u"progress", u"row-resize", u"text",    u"url",
        u"vertical-text", u"wait",     u"n-resize", u"ne-resize", u"nw-resize", u"s-resize", u"se-resize",
        u"sw-resize",  u"e-resize",    u"w-resize",
    };
    // Numbers start at 1, so 1 gives "all-scroll" and 24 "w-resize". Zero, negative and larger
    // values give null, which WriteCursorStyle takes as no cursor rule at all.
    return cursor >= 1 && cursor <= 24 ? kNames[cursor - 1] : nullptr;
}

}  // namespace

// Builds the tree by moving styleCursor_. A name alone appends an element and leaves the cursor
// inside it, so the next call writes its children. A name with a value appends element and text,
// then steps back to the parent, so the next call writes a sibling. That is why "declarations" is
// added with a null value and its properties with one.
int32_t TFXHTML10::addStyleNode(const char16_t* name, const char16_t* value) {
    int32_t r = ZV_XML_OK;
    if (name) {
        ZVXmlNode* element = nullptr;
        r = css_->CreateElement(name, &element);
        if (r >= 0) r = css_->AppendChild(styleCursor_, element);
        if (r >= 0) styleCursor_ = element;
    }
    if (r >= 0 && value) {
        ZVXmlNode* text = nullptr;
        r = css_->CreateText(value, &text);
        if (r >= 0) r = css_->AppendChild(styleCursor_, text);
        if (r >= 0) styleCursor_ = styleCursor_->parent;
    }
    if (r < 0) ReportError(TF_XHTML_MSG_STYLE);
    return r;
}

int32_t TFXHTML10::addVerticalRuleStyle() {
    ZVXmlNode* rule = nullptr;
    int32_t r = css_->CreateElement(u"rule", &rule);
    // Placed before all other rules because WriteVerticalRuleHeight and the nested check in
    // StartStyleSheet find this rule only as the root's first child. It has neither key nor
    // selector and is not entered in styles_.
    if (r >= 0) r = css_->InsertBefore(styleCursor_, rule, styleCursor_->firstChild);
    if (r < 0) return r;
    styleCursor_ = rule;
    r = addStyleNode(u"declarations", nullptr);
    // The order matters: StartStyleSheet recognises the rule by a last declaration of width 1px,
    // so "width" has to stay at the end of this list.
    for (auto [name, value] : {std::pair<const char16_t*, const char16_t*>{u"background-color", u"transparent"},
                               {u"border-style", u"groove"}, {u"border-width", u"1px"}, {u"width", u"1px"}})
        if (r >= 0) r = addStyleNode(name, value);
    styleCursor_ = css_->root();
    return r;
}

int32_t TFXHTML10::StartStyleSheet() {
    if (noStyle_) return ZV_XML_OK;
    if (!nested_) {
        // The keys name rules of the document that goes.
        styles_->clear();
        ownCss_.reset();
        css_ = nullptr;
        if (!service_ || service_->CreateDom(&ownCss_) < 0 || !ownCss_) {
            ReportError(TF_XHTML_MSG_SERVICE);
            return kTfXhtmlFail;
        }
        css_ = ownCss_.get();
        ZVXmlNode* root = nullptr;
        if (int32_t r = css_->CreateContent(u"Stylesheet", u"", u"", u"", &root); r < 0) return r;
        css_->RemoveChild(css_->document(), css_->document()->firstChild);
    }
    // A nested writer adds to the document it was given and creates none, so it fails here if that
    // document is absent or has no root.
    if (!css_ || !css_->root()) return kTfXhtmlFail;
    styleCursor_ = css_->root();
    if (!grid_) return ZV_XML_OK;
    if (nested_) {
        // The page's writer made the rule already when its first rule ends width:1px.
        const ZVXmlNode* first = styleCursor_->firstChild;
        const ZVXmlNode* last = first && first->lastChild ? first->lastChild->lastChild : nullptr;
        if (last && last->name == u"width" && last->firstChild && last->firstChild->value == u"1px")
            return ZV_XML_OK;
    }
    return addVerticalRuleStyle();
}

std::u16string TFXHTML10::MakeStyleKey(const TFCellStyle* cell) const {
    // A grid page's rules differ from a free page's for equal cells.
    return (grid_ ? u"G" : u"N") + tfCellStyleKey(cell);
}

void TFXHTML10::MakeClassName(TFCellStyle* cell) const {
    // The cast to 32 bits keeps a negative number at eight hex digits where long is 64 bits wide.
    // With prefix "a_1" and number 26 the name becomes "a-11A", since the loop below turns
    // underscores into hyphens.
    std::u16string name = idPrefix_ + format("%lX", static_cast<unsigned long>(uint32_t(cell->classNumber)));
    for (char16_t& c : name)
        if (c == u'_') c = u'-';
    // One element of the fixed array is kept for the terminator, so a long prefix shortens the
    // name instead of running past the array.
    const size_t n = std::min(name.size(), std::size(cell->className) - 1);
    name.copy(cell->className, n);
    cell->className[n] = 0;
}

int32_t TFXHTML10::WriteCursorStyle(int32_t cursor) {
    const char16_t* name = cursorName(cursor);
    return name ? addStyleNode(u"cursor", name) : ZV_XML_OK;
}

// Looks the cell's style up by key in styles_. A known style only gains a selector on its existing
// rule; a new one gets a rule with key, selector and declarations. An empty className asks for a
// name generated from the cell's class number. alreadyPresent becomes true only when the selector
// was found on the rule, so nothing was added.
int32_t TFXHTML10::WriteStyleRule(const ZVXmlNode* element, TFCellStyle* cell, std::u16string_view className,
                                  bool* alreadyPresent) {
    if (alreadyPresent) *alreadyPresent = false;
    if (!css_ || !styleCursor_) return kTfXhtmlFail;
    const std::u16string key = MakeStyleKey(cell);
    if (auto found = styles_->find(key); found != styles_->end()) {
        std::u16string classText(className);
        if (classText.empty()) {
            // The cell takes over the number of the first cell with this style, so both get the
            // same generated class name. If that first cell's name was generated too, the loop
            // below finds the selector and adds nothing.
            cell->classNumber = found->second.classNumber;
            MakeClassName(cell);
            classText = cell->className;
        }
        const std::u16string selector = u"." + classText;
        ZVXmlNode* rule = found->second.rule;
        ZVXmlNode* c = rule->firstChild;
        // Selectors stand before "declarations", so when the loop runs out c is the node the new
        // selector has to precede. A nested writer compares every selector; otherwise at most two
        // are compared before the search stops.
        for (int compared = 0; c && c->name == u"selector"; c = c->next, ++compared) {
            if (!nested_ && compared >= 2) {
                // The new selector goes after the last, before the declarations that
                // end the rule: found from the end, so that a rule of a thousand rows'
                // classes takes its next one at once.
                c = rule->lastChild && rule->lastChild->name != u"selector" ? rule->lastChild : nullptr;
                break;
            }
            if (c->firstChild && c->firstChild->value == selector) {
                if (alreadyPresent) *alreadyPresent = true;
                return ZV_XML_OK;
            }
        }
        ZVXmlNode *added = nullptr, *value = nullptr;
        int32_t r = css_->CreateElement(u"selector", &added);
        if (r >= 0) r = css_->CreateText(selector, &value);
        if (r >= 0) r = css_->AppendChild(added, value);
        if (r >= 0) r = css_->InsertBefore(rule, added, c);
        if (r < 0) ReportError(TF_XHTML_MSG_STYLE);
        return r;
    }

    ZVXmlNode* rule = nullptr;
    int32_t r = css_->CreateElement(u"rule", &rule);
    if (r >= 0) r = css_->SetAttribute(rule, u"key", key);
    if (r >= 0) r = css_->AppendChild(styleCursor_, rule);
    if (r < 0) {
        ReportError(TF_XHTML_MSG_STYLE);
        return r;
    }
    // The entry holds a bare pointer into the CSS document, which owns the rule; the table must
    // therefore be emptied before that document is released, as StartStyleSheet does.
    styles_->emplace(key, TFXhtmlStyleEntry{cell->classNumber, rule});
    styleCursor_ = rule;
    std::u16string classText(className);
    if (classText.empty()) {
        MakeClassName(cell);
        classText = cell->className;
    }
    const std::u16string selector = u"." + classText;
    r = addStyleNode(u"selector", selector.c_str());
    if (r >= 0) r = addStyleNode(u"declarations", nullptr);
    // Once r holds a failure, later calls do nothing, so the long run of declarations below needs
    // no check after each step and the first error is the one returned.
    auto add = [&](const char16_t* name, const std::u16string& value) {
        if (r >= 0) r = addStyleNode(name, value.c_str());
    };

    // Background.
    const int32_t background = cell->backgroundColor;
    // A cell in the report's own colour is written as transparent unless alwaysBackground asks for
    // the colour itself. A background of 0 is also written as transparent, while -1 on a cell not
    // marked transparent writes no background declaration.
    const bool reportBackground = uint32_t(background) == tfResolveColor(uint32_t(record_->color)) &&
                                  !cell->alwaysBackground;
    if (cell->transparent || background == 0 || reportBackground) {
        add(u"background-color", u"transparent");
    } else if (background != -1) {
        add(u"background-color", FormatColor(background));
        // A coloured cell without a width of its own is stretched to fill its container. White in
        // a nested grid page is the exception and gets neither width nor height.
        if (!cell->widthGiven && !(nested_ && grid_ && background == 0xFFFFFF)) add(u"width", u"100%");
        if (grid_ && !(nested_ && background == 0xFFFFFF)) add(u"height", u"100%");
    }
    static const char16_t* const kOverflow[] = {nullptr, u"scroll", u"hidden", u"auto"};
    if (cell->overflow >= 1 && cell->overflow <= 3) add(u"overflow", kOverflow[cell->overflow]);

    const std::u16string font(cell->fontText);
    if (font.empty()) {
        if (cell->colorOnly) add(u"color", FormatColor(cell->textColor));
    } else {
        if (cell->textColor != -1) add(u"color", FormatColor(cell->textColor));
        if (netscape_) {
            // Splits at the first blank only, so "10pt Times New Roman" gives size "10pt" and
            // family "Times New Roman". A font text without a blank writes neither property.
            const size_t blank = font.find(u' ');
            if (blank != std::u16string::npos) {
                add(u"font-size", font.substr(0, blank));
                add(u"font-family", font.substr(blank + 1));
            }
        } else {
            add(u"font", font);
        }
        // Style and weight have to follow the "font" shorthand, which resets both in CSS. A weight
        // of 500 still counts as normal; 501 is bold.
        add(u"font-style", cell->italic ? u"italic" : u"normal");
        add(u"font-weight", cell->fontWeight > 500 ? u"bold" : u"normal");
        if (cell->underline) add(u"text-decoration", u"underline");
        if (cell->strikeOut) add(u"text-decoration", u"line-through");
        if (!cell->underline && !cell->strikeOut) add(u"text-decoration", u"none");
        const bool rtl = cell->rightToLeft;
        // Alignment 1 is the far side of the reading direction: right for left-to-right cells,
        // left for right-to-left ones. 2 is centred, and every other value falls back to the near
        // side.
        add(u"text-align", cell->alignment == 1 ? (rtl ? u"left" : u"right")
                           : cell->alignment == 2 ? u"center"
                                                  : (rtl ? u"right" : u"left"));
        if (cell->wordBreak == 1) add(u"word-break", u"break-all");
        if (cell->wordBreak == 2) add(u"word-break", u"keep-all");
        // This font text collapses the line to nothing. The two zeros must come after "font",
        // because the shorthand sets size and line height itself.
        if (font == u"DUMMY") {
            add(u"font-size", u"0");
            add(u"line-height", u"0");
        }
    }

    const uint16_t kind = cell->borderStyle;
    // Kinds 0 to 8 index kStyles, so the upper bound guards the array. A cell without font text
    // gets these borders only when its element is an image; kind 9 is handled apart, whatever the
    // font.
    if ((!font.empty() || (element && element->name == u"img")) && kind <= 8) {
        static const char16_t* const kStyles[] = {u"none",  u"groove", u"solid",  u"double", u"none none solid",
                                                  u"inset", u"outset", u"outset", u"inset"};
        // In a grid page kinds 6 and 7 write no border style, though their width and colour still
        // follow.
        if (!((kind == 6 || kind == 7) && grid_)) add(u"border-style", kStyles[kind]);
        if (kind >= 1) {
            static const char16_t* const kWidths[] = {u"medium", u"thin", u"thick"};
            if (cell->borderPixels >= 0) add(u"border-width", format("%dpx", int(cell->borderPixels)));
            else if (cell->borderKeyword >= 0 && cell->borderKeyword <= 2)
                add(u"border-width", kWidths[cell->borderKeyword]);
            if (cell->borderColor >= 0) add(u"border-color", FormatColor(cell->borderColor));
        }
        // Written after any earlier width so that it wins, as the later of two equal declarations
        // does in CSS. Kind 2 with borderPixels -1 and borderKeyword 1 writes "thin" and then
        // "0.01in".
        if (cell->borderPixels <= 0 && (kind == 2 || (grid_ && !font.empty() && kind != 0)))
            add(u"border-width", u"0.01in");
    }
    if (kind == 9) {
        add(u"border-style", u"groove");
        add(u"border-width", u"1px");
    }
    if (r >= 0) r = WriteCursorStyle(cell->cursor);
    if (cell->hidden) add(u"visibility", u"hidden");
    // Back to the root even after a failure, since the next rule is appended wherever the cursor
    // stands.
    styleCursor_ = css_->root();
    return r;
}

// Adds a new rule on each call, without a key and without consulting styles_. Templated pages
// select the element by id, others by class.
int32_t TFXHTML10::WritePositionRule(const TFCellStyle* cell, std::u16string_view ruleName, bool templated) {
    if (!css_ || !styleCursor_) return kTfXhtmlFail;
    int32_t r = addStyleNode(u"rule", nullptr);
    const std::u16string selector = (templated ? u"#" : u".") + std::u16string(ruleName);
    if (r >= 0) r = addStyleNode(u"selector", selector.c_str());
    if (r >= 0) r = addStyleNode(u"declarations", nullptr);
    auto add = [&](const char16_t* name, const std::u16string& value) {
        if (r >= 0) r = addStyleNode(name, value.c_str());
    };
    add(u"position", cell->absolute ? u"absolute" : u"relative");
    // -1 means not given, while 0 is a real offset and is written. In a right-to-left cell the
    // left value is measured from the right edge.
    if (cell->left != -1) add(cell->rightToLeft ? u"right" : u"left", lengthText(cell->left));
    if (cell->top != -1) add(u"top", lengthText(cell->top));
    if (cell->width != -1) add(u"width", cell->widthIsPercent ? format("%d%%", int(cell->width)) : lengthText(cell->width));
    if (cell->height != -1) add(u"height", lengthText(cell->height));
    if (cell->zOrder != 0) add(u"z-index", format("%d", int(cell->zOrder)));
    styleCursor_ = css_->root();
    return r;
}

// A nested page gets a rule of its own here, naming each of its vertical rules. Otherwise the
// height joins the declarations of the root's first rule, so StartStyleSheet must already have put
// the vertical-rule rule there.
int32_t TFXHTML10::WriteVerticalRuleHeight(int32_t height, uint32_t ruleCount, uint32_t nesting) {
    if (!css_ || !css_->root()) return kTfXhtmlFail;
    styleCursor_ = css_->root();
    int32_t r = ZV_XML_OK;
    if (nested_) {
        r = addStyleNode(u"rule", nullptr);
        for (uint32_t k = 1; k <= ruleCount && r >= 0; ++k) {
            // With prefix "tf1", nesting 2 and ruleCount 2 the selectors are ".tf1_2_vr1_0" and
            // ".tf1_2_vr2_0". A ruleCount of 0 leaves the rule without selectors.
            const std::u16string selector = u"." + idPrefix_ + u"_" + format("%u", nesting) + u"_vr" + format("%u", k) + u"_0";
            r = addStyleNode(u"selector", selector.c_str());
        }
        if (r >= 0) r = addStyleNode(u"declarations", nullptr);
    } else {
        ZVXmlNode* rule = styleCursor_->firstChild;
        if (!rule || !rule->lastChild) return kTfXhtmlFail;
        styleCursor_ = rule->lastChild;
    }
    // The amount taken off depends on the report's units: a height of 600 becomes 599 when units
    // is 1 and 570 otherwise.
    const int32_t less = record_->units == 1 ? 1 : 30;
    if (r >= 0) r = addStyleNode(u"height", lengthText(height - less).c_str());
    styleCursor_ = css_->root();
    return r;
}
