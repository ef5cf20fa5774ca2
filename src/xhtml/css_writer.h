/*
 * The style-sheet text of a page's CSS rule document (xhtml_css_rules.cpp): one line
 * per rule that has a selector, ".a,.b{color:red;width:1px;}", as one UTF-16 text
 * (lines ended by LF) for a style element, or as a UTF-8 file (lines ended by CR LF)
 * for a link, split in two at a line boundary when it grows past 180,224 bytes.
 *
 * Selectors and values are written with the characters that would end a declaration,
 * a rule or the page's style element (";", "{", "}", "<", CR, LF) as CSS escapes, so
 * a font face or a template's style value can never reach past its own declaration;
 * quoted font families stay the strings they are.
 */
#pragma once
#include <cstdint>
#include <string>

class ZVXmlDom;

class TFCSSWriter {
public:
    // Largest file that stays one file.
    static constexpr size_t kSplitAbove = 180224;

    // 0 with the text, or E_FAIL (failure 140) with `out` untouched.
    int32_t WriteToString(const ZVXmlDom* rules, std::u16string* out);
    // Writes the style sheet into `fileName` (through the whole-file replacement, so
    // a failed write leaves the old file); when it is split, `secondFileName` holds
    // the rest and *split is set to true (untouched otherwise). E_FAIL with the
    // failure id when the rules could not be formatted (140, whatever the split did;
    // what was formatted before it is written) or a file could not be written (139).
    int32_t WriteToFile(const ZVXmlDom* rules, const std::u16string& fileName, const std::u16string& secondFileName,
                        bool* split);
    // The message id of the last failure, 0 before any.
    int16_t failure() const { return failure_; }

private:
    int16_t failure_ = 0;
};

// A selector or value written into a style sheet, the characters that would end
// its declaration, rule or style element as CSS escapes ("\3b " and the like).
void tfAppendCssEscaped(std::u16string& out, std::u16string_view text);
