/*
 * The answers of a template expansion (see html_template_args.h).
 */
#include "web/html_template_args.h"

#include <string_view>

namespace {

// True when the text begins with the word, whatever follows it. Only the text is folded, so a word
// must be given in upper case to match.
bool startsIgnoringCase(const char16_t* text, std::u16string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[i];
        // A text shorter than the word ends here, before anything past its terminator is read.
        if (!c) return false;
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

// Writers set a section's values after this call, which wipes them. Pointers are kept, not copied.
// The name given here answers $G; $N, $M and the switches stay as they were.
void TFHTMLTemplateArgs::Reset(int32_t r, int32_t c, const char16_t* objectName, int32_t i) {
    row = r;
    column = c;
    index = i;
    object = objectName ? objectName : u"no_name";
    action = body = displayFormat = editFormat = text = nullptr;
    autoSelect = false;
    for (int32_t& n : numbers) n = -1;
    for (bool& f : flags) f = false;
}

// The table is built on each call, so it sees the current autoSelect. With clientEvents off,
// XMLEVENTS and NOTXMLEVENTS are both false.
int32_t TFHTMLTemplateArgs::GetCondition(const char16_t* name) {
    if (!name || !switches_) return 0;
    const TFWebGenSwitches& s = *switches_;
    // The first known name the text begins with answers: the name is not terminated
    // where it ends in the template.
    const struct {
        std::u16string_view word;
        bool value;
    } conditions[] = {
        {u"INPUTFORM", s.inputForm},
        {u"CLIENTVALIDATION", s.clientValidation},
        {u"CLIENTEVENTS", s.clientEvents},
        {u"CLIENTSCRIPTABLE", s.clientScriptable},
        {u"CLIENTFORMATTING", s.clientFormatting},
        {u"CLIENTCOMPUTEDFIELDS", s.clientComputedFields},
        {u"AUTOSELECT", autoSelect},
        {u"JAVASCRIPT40", s.javaScript40},
        {u"NOTJAVASCRIPT40", !s.javaScript40},
        {u"4GLWEB", s.fourGLWeb},
        {u"NOT4GLWEB", !s.fourGLWeb},
        {u"XMLWEB", s.xmlWeb},
        {u"NOTXMLWEB", !s.xmlWeb},
        {u"XMLEVENTS", s.xmlWeb && s.clientEvents},
        {u"NOTXMLEVENTS", !s.xmlWeb && s.clientEvents},
        {u"SHAREDATARENDERING", s.shareDataRendering},
        {u"QUERYMODERENDERING", s.queryModeRendering},
        {u"ROWFOCUSINDICATOR", s.rowFocusIndicator},
        {u"DYNAMICEVENTHOOK", s.dynamicEventHook},
        {u"CLIENTCALLBACK", s.clientCallbackable || s.xmlWeb},
        {u"TREEVIEW", s.treeView},
        {u"NOTTREEVIEW", !s.treeView},
    };
    // A longer name that begins with a listed one must stand before it: CLIENTEVENTS would also
    // answer for CLIENTEVENTS2.
    for (const auto& c : conditions)
        if (startsIgnoringCase(name, c.word)) return c.value;
    return 0;
}

const char16_t* TFHTMLTemplateArgs::GetArgument(char16_t code) {
    // Numeric answers share number_, so asking for $R and then $C invalidates the first pointer;
    // use or copy it in between.
    auto numberText = [this](int32_t n) {
        number_ = std::u16string();
        for (char c : std::to_string(n)) number_.push_back(char16_t(c));
        return number_.c_str();
    };
    // Code 3 reads numbers[3], "-1" unless set since Reset; code 7 reads flags[2].
    if (code >= u'0' && code <= u'4') return numberText(numbers[code - u'0']);
    if (code >= u'5' && code <= u'9') return flags[code - u'5'] ? u"true" : u"false";
    switch (code) {
    case u'A': return action;
    case u'B': return body;
    case u'C': return numberText(column);
    case u'D': return displayFormat;
    case u'E': return editFormat;
    case u'G': return object;
    case u'I': return numberText(index);
    case u'M': return masterName_;
    case u'N': return objectName_;
    case u'R': return numberText(row);
    case u'S': return text;
    default: return nullptr;
    }
}
