/*
 * The XHTML writer's form controls: the form, the input elements, select lists and
 * their options, text areas, and the text forms of the form tags and hidden inputs
 * that go into the page text (see xhtml_writer.h).
 */
#include "base/colours.h"
#include "base/units.h"
#include "host/shr/unique_id.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/markup_escapes.h"
#include "xhtml/xhtml_writer.h"

namespace {

// Null becomes an empty string, so names and values passed through here are written as empty
// attributes instead of being left out.
std::u16string text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// Used for tab indexes, sizes, rows and columns. The characters are plain ASCII, so each widens to
// one UTF-16 unit.
std::u16string number(long value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// The Windows system colours the controls compare a cell's background with.
constexpr uint32_t kButtonFace = TF_COLOR_SYSTEM_FLAG + 15;
// Like the one above, this is a flagged index and no colour value, so it must go through
// tfResolveColor before it is compared with a background.
constexpr uint32_t kWindow = TF_COLOR_SYSTEM_FLAG + 5;

}  // namespace

// The frame shared by buttons, hidden inputs, reset and submit: type, name and value come first,
// and fill then adds what the kind needs. It runs only if the three succeeded, and its result
// becomes that of the element. Name and value are written even when null, as empty attributes.
template <typename Fill>
int32_t TFXHTML10::writeInput(const char16_t* type, const char16_t* name, const char16_t* value, Fill fill) {
    return writeElement(u"input", false, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"type", type);
        if (r >= 0) r = setAttribute(e, u"name", text(name));
        if (r >= 0) r = setAttribute(e, u"value", text(value));
        if (r >= 0) r = fill(e);
        return r;
    });
}

// Replaces a background that equals the system's button colour by -1 and leaves other colours and
// transparent cells alone. The method is const, but it changes the caller's cell, so it must run
// before WriteCommonAttributes reads the cell. The cell must not be null.
void TFXHTML10::dropButtonFace(TFCellStyle* cell) const {
    if (!cell->transparent && uint32_t(cell->backgroundColor) == tfResolveColor(kButtonFace)) cell->backgroundColor = -1;
}

// Leaves the form open as current_ for its controls. Name, method and action are written even when
// null; WriteFormStartText is the variant for the page text.
int32_t TFXHTML10::WriteFormStart(const char16_t* name, const char16_t* method, const char16_t* action,
                                  const char16_t* attributes) {
    return writeElement(u"form", true, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"name", text(name));
        if (r >= 0) r = setAttribute(e, u"method", text(method));
        if (r >= 0) r = setAttribute(e, u"action", text(action));
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// The cell is required here, unlike in WriteReset and WriteSubmit, because its background and its
// enabled flag are read without a test.
int32_t TFXHTML10::WriteButton(const char16_t* name, const char16_t* value, const char16_t* attributes,
                               TFCellStyle* cell) {
    return writeInput(u"button", name, value, [&](ZVXmlNode* e) {
        dropButtonFace(cell);
        int32_t r = WriteCommonAttributes(e, cell, text(name), true);
        // XHTML allows no attribute without a value, so disabled repeats its own name, as checked
        // and selected do below.
        if (r >= 0 && !cell->enabled) r = setAttribute(e, u"disabled", u"disabled");
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// The common body of check boxes and radio buttons. Null for readOnlyGroup means that no group
// attribute is written, which is how WriteCheckbox calls it; WriteRadio passes at least an empty
// string.
int32_t TFXHTML10::writeChoice(const char16_t* type, const char16_t* name, const char16_t* value, bool checked,
                               const char16_t* attributes1, uint16_t tabIndex, bool readOnly,
                               const char16_t* attributes2, TFCellStyle* cell, const char16_t* className,
                               const char16_t* readOnlyGroup) {
    return writeElement(u"input", false, [&](ZVXmlNode* e) {
        int32_t r = cell ? WriteCommonAttributes(e, cell, text(className), true) : ZV_XML_OK;
        if (r >= 0) r = setAttribute(e, u"type", type);
        if (r >= 0) r = setAttribute(e, u"name", text(name));
        if (r >= 0 && checked) r = setAttribute(e, u"checked", u"checked");
        if (r >= 0) r = setAttribute(e, u"value", text(value));
        // The value 0xFFFF stands for no tab index. Others are read as signed: 5 gives "5", and
        // 0xFFFE gives "-2", which takes the control out of the tab order in a browser.
        if (r >= 0 && tabIndex != 0xFFFF) r = setAttribute(e, u"tabindex", number(int16_t(tabIndex)));
        // The readonly attribute of HTML does nothing for these two input types, so the click is
        // cancelled instead. Unlike a disabled control, the input still sends its value with the
        // form.
        if (r >= 0 && readOnly) r = setAttribute(e, u"onclick", u"{return false;}");
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        // Comes after the caller's attribute texts and only for a read-only control, even if a
        // group was given.
        if (r >= 0 && readOnly && readOnlyGroup) r = setAttribute(e, u"ZVReadOnlyRadioBtnName", readOnlyGroup);
        return r;
    });
}

int32_t TFXHTML10::WriteCheckbox(const char16_t* name, const char16_t* value, bool checked,
                                 const char16_t* attributes1, uint16_t tabIndex, bool readOnly,
                                 const char16_t* attributes2, TFCellStyle* cell, const char16_t* className) {
    return writeChoice(u"checkbox", name, value, checked, attributes1, tabIndex, readOnly, attributes2, cell,
                       className, nullptr);
}

int32_t TFXHTML10::WriteRadio(const char16_t* name, const char16_t* value, bool checked, const char16_t* attributes1,
                              uint16_t tabIndex, bool readOnly, const char16_t* attributes2, TFCellStyle* cell,
                              const char16_t* className, const char16_t* readOnlyGroup) {
    // A read-only radio button always names its group, empty when none is given.
    return writeChoice(u"radio", name, value, checked, attributes1, tabIndex, readOnly, attributes2, cell, className,
                       readOnlyGroup ? readOnlyGroup : u"");
}

// The cell may be null here; the input then has only its type, name and value and the caller's
// attributes.
int32_t TFXHTML10::WriteHidden(const char16_t* name, const char16_t* value, const char16_t* attributes,
                               TFCellStyle* cell) {
    return writeInput(u"hidden", name, value, [&](ZVXmlNode* e) {
        int32_t r = cell ? WriteCommonAttributes(e, cell, text(name), false) : ZV_XML_OK;
        if (r >= 0) r = ApplyAttributeText(e, attributes);
        return r;
    });
}

// Has two forms. Normally it writes one image input. With netscape_ set it writes a division that
// holds a link and the picture, and the picture alone when the button is disabled. The caller's
// attributes go on the input in the first form and on the link in the second, so a disabled button
// of the second form does not get them.
int32_t TFXHTML10::WriteImageButton(const char16_t* name, const char16_t* source, const char16_t* alternative,
                                    const char16_t* attributes, TFCellStyle* cell) {
    // A button without a cell style counts as enabled.
    const bool enabled = !cell || cell->enabled;
    if (!netscape_) {
        return writeElement(u"input", false, [&](ZVXmlNode* e) {
            int32_t r = setAttribute(e, u"type", u"image");
            if (r >= 0) r = setAttribute(e, u"name", text(name));
            if (r >= 0) r = setAttribute(e, u"src", text(source));
            if (r >= 0 && alternative) r = setAttribute(e, u"alt", alternative);
            if (r >= 0 && cell) {
                // Changes the caller's cell before WriteCommonAttributes reads it; a border style
                // other than 0xFFFF is kept.
                if (cell->borderStyle == 0xFFFF) cell->borderStyle = 7;
                r = WriteCommonAttributes(e, cell, text(name), true);
            }
            if (r >= 0 && !enabled) r = setAttribute(e, u"disabled", u"disabled");
            if (r >= 0 && !enabled) r = setAttribute(e, u"style", u"filter:gray");
            if (r >= 0) r = ApplyAttributeText(e, attributes);
            return r;
        });
    }
    // These browsers draw no image input: a bordered division holds the picture, in
    // a link while the button works.
    int32_t r = writeElement(u"div", true, [&](ZVXmlNode* e) {
        return setAttribute(e, u"style", u"display:block;visibility:visible;border-width:3px;border-style:outset;");
    });
    if (r < 0) return r;
    if (enabled) {
        // The link becomes current_, so the picture that follows lands inside it. For a disabled
        // button this step is left out and the picture sits directly in the division.
        r = writeElement(u"a", true, [&](ZVXmlNode* e) {
            int32_t s = setAttribute(e, u"href", u"#");
            if (s >= 0) s = ApplyAttributeText(e, attributes);
            return s;
        });
    }
    if (r >= 0) {
        r = writeElement(u"img", false, [&](ZVXmlNode* e) {
            int32_t s = setAttribute(e, u"name", text(name));
            if (s >= 0) s = setAttribute(e, u"src", text(source));
            if (s >= 0 && alternative) s = setAttribute(e, u"alt", alternative);
            if (s >= 0 && cell) s = setAttribute(e, u"width", number(cell->width));
            if (s >= 0 && cell) s = setAttribute(e, u"height", number(cell->height));
            return s;
        });
    }
    // The link is left only if it is really the current element. Had it failed to open, current_
    // would still be the division, and two steps up would leave the parent as well. After this one
    // step remains, out of the division.
    if (enabled && current_->name == u"a") Ascend();
    const int32_t up = Ascend();
    return r < 0 ? r : up;
}

// The common body of password and text inputs. Size, maximum length and value are left out when
// null, unlike in writeInput, where a null value gives an empty attribute. The two lengths arrive
// as text and are written as they come.
int32_t TFXHTML10::writeTextField(const char16_t* type, const char16_t* name, const char16_t* size,
                                  const char16_t* maxLength, const char16_t* value, const char16_t* attributes1,
                                  TFCellStyle* cell, const char16_t* attributes2) {
    return writeElement(u"input", false, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"type", type);
        if (r >= 0) r = setAttribute(e, u"name", text(name));
        if (r >= 0 && size) r = setAttribute(e, u"size", size);
        if (r >= 0 && maxLength) r = setAttribute(e, u"maxlength", maxLength);
        if (r >= 0 && value) r = setAttribute(e, u"value", value);
        if (r >= 0 && cell) r = WriteCommonAttributes(e, cell, text(name), true);
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        return r;
    });
}

// Shares everything but the type with WriteTextInput, so a password passed as value is written
// into the page like any other text.
int32_t TFXHTML10::WritePassword(const char16_t* name, const char16_t* size, const char16_t* maxLength,
                                 const char16_t* value, const char16_t* attributes1, TFCellStyle* cell,
                                 const char16_t* attributes2) {
    return writeTextField(u"password", name, size, maxLength, value, attributes1, cell, attributes2);
}

int32_t TFXHTML10::WriteTextInput(const char16_t* name, const char16_t* size, const char16_t* maxLength,
                                  const char16_t* value, const char16_t* attributes1, TFCellStyle* cell,
                                  const char16_t* attributes2) {
    return writeTextField(u"text", name, size, maxLength, value, attributes1, cell, attributes2);
}

// A null value is written as an empty one, so the browser shows a button without a label and not
// its own default label. The same holds for WriteSubmit.
int32_t TFXHTML10::WriteReset(const char16_t* name, const char16_t* value, TFCellStyle* cell) {
    return writeInput(u"reset", name, value,
                      [&](ZVXmlNode* e) { return cell ? WriteCommonAttributes(e, cell, text(name), true) : ZV_XML_OK; });
}

int32_t TFXHTML10::WriteSubmit(const char16_t* name, const char16_t* value, TFCellStyle* cell) {
    return writeInput(u"submit", name, value,
                      [&](ZVXmlNode* e) { return cell ? WriteCommonAttributes(e, cell, text(name), true) : ZV_XML_OK; });
}

// Stays open so that the options written next become its children. Disabling needs a cell; without
// one the list is enabled.
int32_t TFXHTML10::WriteSelectStart(const char16_t* name, const char16_t* attributes1, TFCellStyle* cell,
                                    const char16_t* attributes2) {
    return writeElement(u"select", true, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"name", text(name));
        if (r >= 0 && cell) r = WriteCommonAttributes(e, cell, text(name), true);
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        if (r >= 0 && cell && !cell->enabled) r = setAttribute(e, u"disabled", u"disabled");
        return r;
    });
}

// Leaves the option open for its caption. The value is written even when null: without the
// attribute a browser would send the caption in its place, whereas an empty attribute sends an
// empty value.
int32_t TFXHTML10::WriteOptionStart(const char16_t* value, bool selected, bool outsideOption) {
    return writeElement(u"option", true, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"value", text(value));
        if (r >= 0 && selected) r = setAttribute(e, u"selected", u"selected");
        if (r >= 0 && outsideOption) r = setAttribute(e, u"notinoption", u"true");
        return r;
    });
}

// Leaves the text area open, since its value is the element's content and not an attribute. The
// name goes in twice, as the attribute and as the name given to WriteCommonAttributes.
int32_t TFXHTML10::WriteTextAreaStart(const char16_t* name, int32_t rows, int32_t columns, bool softWrap,
                                      const char16_t* attributes1, TFCellStyle* cell, const char16_t* attributes2) {
    // Done on the caller's cell before the element is made, so the attributes written below see
    // the replaced overflow value.
    if (cell && cell->overflow == 4) cell->overflow = 3;
    return writeElement(u"textarea", true, [&](ZVXmlNode* e) {
        int32_t r = setAttribute(e, u"name", text(name));
        if (r >= 0) r = setAttribute(e, u"rows", number(rows));
        if (r >= 0) r = setAttribute(e, u"cols", number(columns));
        // One of the two values is written each time: "soft" lets long lines wrap on screen, "off"
        // keeps them on one line.
        if (r >= 0) r = setAttribute(e, u"wrap", softWrap ? u"soft" : u"off");
        if (r >= 0 && cell) {
            // All three conditions must hold: this border style, the system's window colour and a
            // cell that is not transparent. If one fails, the cell's own colour and border are
            // written unchanged.
            if (cell->borderStyle == 5 && uint32_t(cell->backgroundColor) == tfResolveColor(kWindow) &&
                !cell->transparent) {
                cell->backgroundColor = -1;
                // The border is replaced only together with the background, and only with ie_ set;
                // in other cases the cell keeps its border.
                if (ie_) {
                    cell->borderPixels = -1;
                    cell->borderKeyword = 3;
                }
            }
            r = WriteCommonAttributes(e, cell, text(name), true);
        }
        if (r >= 0) r = ApplyAttributeText(e, attributes1);
        if (r >= 0) r = ApplyAttributeText(e, attributes2);
        return r;
    });
}

// Opens a button element, writes the picture and then the caption inside it with a second style,
// and climbs out again. The cell is required. The button is written first, so the background that
// dropButtonFace removes is gone from the inner copy too.
int32_t TFXHTML10::WriteButtonElement(const char16_t* name, const char16_t* source, const char16_t* caption,
                                      const char16_t* attributes, TFCellStyle* cell) {
    int32_t r = writeElement(u"button", true, [&](ZVXmlNode* e) {
        int32_t s = setAttribute(e, u"type", u"button");
        if (s >= 0) s = setAttribute(e, u"value", text(caption));
        dropButtonFace(cell);
        if (s >= 0) s = WriteCommonAttributes(e, cell, text(name), true);
        if (s >= 0 && !cell->enabled) s = setAttribute(e, u"disabled", u"disabled");
        if (s >= 0) s = ApplyAttributeText(e, attributes);
        return s;
    });
    if (r < 0) return r;
    // The picture and the text get a style of their own, placed inside the button.
    TFCellStyle inner = *cell;
    // The copy still carries the button's class number, so it gets a new one to keep the inner
    // style apart from that of the button. The picture and the caption share it.
    inner.classNumber = zvshrUniqueId();
    // The name needs the same separation when the cell brings its own: "btn" becomes "btn_1"
    // inside the button.
    if ((inner.ownClass || inner.noRule) && inner.className[0]) {
        const std::u16string suffixed = std::u16string(inner.className) + u"_1";
        // Leaves room for the terminator, which the copy does not write and which is set by hand
        // at index n.
        const size_t n = std::min(suffixed.size(), std::size(inner.className) - 1);
        suffixed.copy(inner.className, n);
        inner.className[n] = 0;
    }
    TFUnitScale scale;
    scale.units = TF_UNITS_THOUSANDTHS_INCH;
    // Five pixels in the unit of the record: 5 as it is with units 1, otherwise converted to
    // thousandths of an inch.
    const int32_t inset = record_->units == 1 ? 5 : tfPixelsToUnitsY(scale, 5);
    // The inner elements are placed relative to the button and no longer to its surroundings, so
    // the copied position has to be cleared.
    inner.left = inner.top = 0;
    // With units 1 a button of 100 by 30 gets content of 95 by 25. The value -1 means no size and
    // must stay as it is, since subtracting would turn it into -6, which no longer reads as
    // missing.
    if (inner.width != -1) inner.width -= inset;
    if (inner.height != -1) inner.height -= inset;
    inner.cursor = 4;
    // Lets the background of the button show behind the picture and the caption.
    inner.transparent = 1;
    // Passing -1 twice keeps height and width attributes off the picture; its size can come only
    // from the inner style.
    if (source && r >= 0) r = WriteImage(nullptr, source, nullptr, -1, -1, nullptr, &inner);
    if (caption && r >= 0) {
        // WriteDivStart makes the division current_, so the caption must be written between it and
        // WriteDivEnd. After that current_ is the button again, as the final Ascend expects.
        r = WriteDivStart(nullptr, nullptr, &inner, nullptr, nullptr);
        if (r >= 0) r = WriteText(caption);
        if (r >= 0) r = WriteDivEnd();
    }
    // Leaves the button even when its content failed, and the first error goes back before the
    // result of this step.
    const int32_t up = Ascend();
    return r < 0 ? r : up;
}

// Writes the opening tag into text_ and touches no node, so it is closed by WriteFormEndText and
// not by climbing in the tree.
int32_t TFXHTML10::WriteFormStartText(const char16_t* name, const char16_t* method, const char16_t* action) {
    tfTextAppend(&text_, u"<form");
    appendTextAttribute(u"name", text(name));
    appendTextAttribute(u"method", text(method));
    // The action is a text of the definition: its entities stay as they are.
    const std::u16string escaped = tfEscapeHtmlText(text(action), true, false);
    // The action is already escaped, so it is appended directly between hand-written quotes;
    // appendTextAttribute would escape it a second time.
    tfTextAppend(&text_, u" action=\"");
    tfTextAppendCounted(&text_, escaped.c_str(), escaped.size());
    tfTextAppend(&text_, u"\">\r\n");
    return ZV_XML_OK;
}

// Must follow a WriteFormStartText, whose tag it closes; it does not check that a form is open.
int32_t TFXHTML10::WriteFormEndText() {
    tfTextAppend(&text_, u"</form>\r\n");
    return ZV_XML_OK;
}

// Writes a complete input into text_ with the value escaped in one of two ways. The name is
// escaped in the same manner in both.
int32_t TFXHTML10::WriteHiddenText(const char16_t* name, const char16_t* value, bool htmlEscape) {
    tfTextAppend(&text_, u"<input type=\"hidden\"");
    appendTextAttribute(u"name", text(name));
    // This path treats the value like the form's action: it is escaped once as HTML text, and
    // entities already in it are kept.
    if (htmlEscape) {
        const std::u16string escaped = tfEscapeHtmlText(text(value), true, false);
        tfTextAppend(&text_, u" value=\"");
        tfTextAppendCounted(&text_, escaped.c_str(), escaped.size());
        tfTextAppend(&text_, u"\"");
    } else {
        // A value for the page's script: script-escaped, and then attribute-escaped
        // so that no quote or "<" of it leaves the attribute.
        TFTextBuffer scripted{text_.heap, text_.group, nullptr, 0, 0};
        // The order counts. A browser undoes the attribute escaping when it reads the page, which
        // leaves the script-escaped value for the script to work with.
        ScriptEscape(&scripted, text(value));
        // An empty value can leave the buffer without text, so an empty string stands in for it.
        // The view points into the buffer, which is why the buffer is freed only after this call.
        appendTextAttribute(u"value", scripted.text ? std::u16string_view(scripted.text, scripted.length) : u"");
        // The temporary buffer belongs to this method. It takes its memory from the heap of text_
        // and goes back to that same heap, but only if something was allocated.
        if (scripted.text) zvshrPoolFree(scripted.heap, scripted.text);
    }
    tfTextAppend(&text_, u" />\r\n");
    return ZV_XML_OK;
}
