/*
 * The HTML 3.2 markup writer with a style sheet: every cell style becomes a CSS
 * class in one STYLE block at the top of the page, shared by all cells whose styles
 * are equal (the classes are kept by style key in a keyed table of the host), and
 * colours are written as CSS colours (system colours by name for Internet
 * Explorer, resolved to their current value elsewhere).
 */
#pragma once
#include <cstdint>
#include <string>

#include "web/html_tag_writer.h"

struct TFReportRecord;
struct ZVHash;

class TFHTML32WithStyleSheet : public TFHTML32 {
public:
    // `name` is the page object's name: the class names and the STYLE block's ID
    // start with it. The table and the block live on the report's heap.
    TFHTML32WithStyleSheet(TFReportRecord* record, const char16_t* name, bool internetExplorer, bool netscape,
                           bool gridStyle);
    ~TFHTML32WithStyleSheet() override;

    // A nested report's writer on the page of `pageSheet`: its rules go into that
    // writer's block; without one (the page has no style sheet) its own block is
    // written without an ID, as it may stand on the page once per parent row.
    void NestInPage(TFHTML32WithStyleSheet* pageSheet);

    // The STYLE block, then the document as the 3.2 writer assembles it.
    void WriteDocument(TFTextBuffer* out) override;
    // "#rrggbb"; for Internet Explorer the system colours it knows by name.
    void FormatColor(int32_t color, std::u16string* text) override;
    // " CLASS=" with the cell's class (made on first use), " DIR=RTL", " TABINDEX=".
    void WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress) override;


protected:
    TFReportRecord* record() const { return record_; }
    // Appends a rule (or any text) to the STYLE block.
    void AppendToStyle(const std::u16string& text);

private:
    // Gives the cell the class number of its style; true when the style is new
    // (its rule is still to be written).
    bool EnsureClass(TFCellStyle* cell);
    std::u16string RuleProperties(const TFCellStyle* cell);

    std::u16string name_;
    TFReportRecord* record_;
    TFTextBuffer style_;
    ZVHash* classes_;
    TFHTML32WithStyleSheet* sheet_ = this;   // the writer whose block and classes hold this one's
    bool nested_ = false;
};
