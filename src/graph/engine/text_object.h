/*
 * Graph texts: alignment, rotation, font, colours and the display format that turns
 * values into label text, with the measuring, automatic sizing, fitting and anchoring
 * of single and multi-line rotated texts and the preparation of a device context for
 * drawing one. The display expression is kept as text and handed back.
 */
#pragma once
#include <cstdint>
#include <string>

#include "bgr_graph.h"
#include "graph/engine/string_holder.h"
#include "graph/engine/styled_object.h"
#include "platform/text.h"

class BGRText : public BGRStyledObject {
public:
    // A text with the default font and format, borrowing `style`.
    BGRText(BGRPlace place, BGRPainterContext* painter, BGRFillStyle* style);
    void Destroy(int flag) override;

    // A copy (font, alignments, format, expression, data type, colour) in `place`,
    // borrowing `style`.
    BGRText* CopyInto(BGRPlace place, BGRPainterContext* painter, BGRFillStyle* style) const;

    void GetDisplayAttributes(BGRDisplayAttributes* record);
    // 0, or the format's refusal (-2) when the format does not compile.
    int32_t SetDisplayAttributes(const BGRDisplayAttributes* record, int32_t dataType);
    // 1 unchanged, 0 compiled (stored when keep is set), -1 no format, -2 refused.
    int32_t SetFormat(const char16_t* format, int32_t dataType, bool keep);
    bool CheckFormat(const char16_t* format, int32_t dataType) const;
    // Sets a format the caller knows to compile for the data type; it is compiled on
    // first use, so values made in numbers do not each compile it.
    void AdoptFormat(const char16_t* format, int32_t dataType);
    // The compiled format for the data type, compiled on first use; null when the
    // format does not compile.
    const char16_t* CompiledFormat();
    const char16_t* Format() { return format->Text(); }
    const char16_t* Expression() { return expression->Text(); }
    void SetExpression(const char16_t* text) { expression->Assign(text); }
    int32_t DataType() const { return dataType; }
    // Sets the data type and re-applies the format for it.
    void SetDataType(int32_t type);

    static int32_t LineCount(const char16_t* text);
    int32_t LineHeight(HDC dc);
    // 1 with zeros for an empty text, -1 no font, -2 no widths, else 0.
    int32_t Measure(HDC dc, const char16_t* text, int32_t* width, int32_t* height);
    int32_t RotatedExtent(HDC dc, const char16_t* text, int32_t* width, int32_t* height);
    int32_t AutoSize(HDC dc, const char16_t* text, int32_t boxWidth, int32_t boxHeight);
    // The part of the decoded text's first line that fits the box.
    int32_t FitText(HDC dc, const RECT& box, std::u16string& text);
    int32_t Anchor(HDC dc, const char16_t* text, const RECT& box, int32_t* x, int32_t* y);
    POINT MultiLineOffset(int32_t x, int32_t y, int32_t lines, int32_t lineHeight) const;
    // Prepares the target for drawing; a horizontal or vertical 88 takes the text's
    // own alignment. EndDraw restores it.
    void BeginDraw(HDC target, int32_t horizontal, int32_t vertical, bool keepOrientation = false);
    void EndDraw(HDC target);

    int32_t Rotation() const;
    LOGFONTW& Font() { return *font; }

    int32_t horizontalAlignment = 0;
    int32_t verticalAlignment = 1;
    int32_t autosize = 1;
    int32_t textColour = 0;

private:
    // The font's widths of the first 256 characters and its line height, measured once
    // and kept while the font stays the same: a graph measures thousands of labels in
    // one font per pass.
    struct Measures {
        LOGFONTW font;
        int32_t lineHeight;
        int latin[256];
    };

    HFONT MakeFont(bool keepOrientation) const;
    // The measures of the current font, taken through `dc` when the font changed:
    // null with -1 when the font cannot be made, -2 when it gives no widths, -3 when
    // `dc` is no device context.
    const Measures* CurrentMeasures(HDC dc, int32_t* failure);

    LOGFONTW* font;
    int32_t dataType = 1;
    BGRString* format;
    BGRString* expression;
    char16_t* compiled = nullptr;
    int32_t compiledType = -1;
    Measures* measures = nullptr;
};

// Windows text-alignment flags of a horizontal and a vertical alignment.
uint32_t BGRTextAlignFlags(int32_t horizontal, int32_t vertical);
// The rotation in tenths of a degree normalised into 0 to 3599.
int32_t BGRNormaliseRotation(int32_t tenths);
// The extent of a width x height text turned by the rotation (tenths of a degree).
void BGRRotatedSize(int32_t width, int32_t height, int32_t rotation, int32_t* outWidth, int32_t* outHeight);
// The string id of the name of a rotation (5300 to 5304).
int32_t BGRRotationNameId(int32_t tenths);
// Formats a number with "[General]" through the host's number format.
void BGRFormatNumberGeneral(char16_t* buffer, int32_t capacity, double value);
// The process-wide default font (the "Graph" "FontName" setting's face).
LOGFONTW& BGRDefaultFont();
