/*
 * The HTML 4.0 markup writer: the style-sheet writer with every element placed by
 * its style (absolute or relative position, size), ID attributes, FIELDSET and
 * LEGEND, and the client calendar's hidden frame. Netscape before 6 takes no IDs and
 * no STYLE attributes: each element's position becomes a layer rule of the STYLE
 * block, named by the element's unquoted ID. While the writer lives the report
 * measures in absolute units (absolute_units.h), so lengths are thousandths of an
 * inch, or pixels in a pixel report.
 */
#pragma once
#include <cstdint>
#include <string>

#include "web/html_style_sheet_writer.h"

class TFAbsoluteUnits;

class TFHTML40 : public TFHTML32WithStyleSheet {
public:
    // `units` is the generation arguments' switch, which outlives the writer; the
    // writer turns it on.
    TFHTML40(TFReportRecord* record, const char16_t* name, bool internetExplorer, bool netscape, bool gridStyle,
             TFAbsoluteUnits& units);
    ~TFHTML40() override;

    void WriteCalendarFrame(TFTextBuffer* buffer, const char16_t* name) override;
    // A BUTTON element holding its picture and its value, each placed inside the
    // button a little smaller than it.
    void WriteButtonElement(const char16_t* name, const char16_t* value, const char16_t* picture, char16_t* events,
                            TFCellStyle* cell, const char16_t* extra) override;
    void WriteFieldsetStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) override;
    void WriteFieldsetEnd() override;
    void WriteLegendStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) override;
    void WriteLegendEnd() override;
    void BeginAbsoluteUnits() override;
    void EndAbsoluteUnits() override;
    // The class and tab index of the style-sheet writer (unless suppressed), then the
    // position and size whatever the suppression; READONLY for a read-only cell or
    // one without focus when the tab index is asked for.
    void WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress) override;
    // " STYLE=" with the height, and the width when asked for.
    void WriteSizeStyle(TFCellStyle* cell, bool width) override;
    void WriteIdAttribute(const char16_t* id) override;

    // A length of the page: pixels in a pixel report, else thousandths of an inch.
    std::u16string Length(int32_t length) const;

private:
    bool layers() const { return netscape() && browserVersion() < 6; }
    void WriteGroupStart(const char16_t* tag, const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    // The position part ("position:absolute; left:..; top:..") and the size part.
    std::u16string PositionStyle(const TFCellStyle* cell) const;
    std::u16string SizeStyle(const TFCellStyle* cell) const;
    // A length of `pixels` screen pixels in the page's lengths.
    int32_t PixelLength(int32_t pixels) const;
    // The width as a length, or "N%" for a percentage.
    std::u16string WidthText(const TFCellStyle* cell) const;

    TFAbsoluteUnits& units_;
};
