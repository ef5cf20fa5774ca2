/*
 * The state of one definition-generator call: the call data, the growing result
 * text, the screen metrics and every setting the style string chose, with the
 * writing operations all generators share (the frame's blocks, quoting, the unit
 * conversions, fonts and text measuring, failures).
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "platform/text.h"
#include "tf_syntax.h"

struct ZVHash;
struct ZVDbiTransaction;

// A font of the generated objects with its look and its measures on the screen.
struct TFGenFont {
    LOGFONTW font{};          // as written (height in points when negative)
    LOGFONTW device{};        // in device terms, for measuring
    int32_t color = 0;
    int32_t backColor = 0;
    int32_t backMode = 0;
    int32_t border = 0;
    int32_t lineHeight = 0;   // pixels: text height plus external leading
    int32_t points = 0;
    int32_t avgCharWidth = 0;
    std::u16string cachedAttrs;
};

// Style codes and processing codes.
enum : int32_t {
    TF_GEN_STYLE_TABULAR = 1, TF_GEN_STYLE_FORM, TF_GEN_STYLE_LABEL, TF_GEN_STYLE_GRAPH, TF_GEN_STYLE_CROSSTAB,
    TF_GEN_STYLE_GROUP, TF_GEN_STYLE_NESTED, TF_GEN_STYLE_OLE, TF_GEN_STYLE_RICHTEXT,
};

struct TFGenRichText {
    bool headerFooter = false, wordWrap = false, popMenu = false, displayOnly = false, rulerBar = false,
         tabBar = false, toolBar = false, pictureFrame = false, inputFieldNamesVisible = false,
         inputFieldsVisible = false, tabsVisible = false, returnsVisible = false, spacesVisible = false;
    int32_t inputFieldBackColor = 0;
    int32_t backColor = 0;
    std::u16string initialFile;
    bool hasInitialFile = false;
};

struct TFSyntaxGenContext {
    // Call data.
    ZVHeap* heap = nullptr;
    ZVGroup resultGroup = 0;
    ZVDbiTransaction* transaction = nullptr;
    const TFSyntaxArgList* args = nullptr;   // kept only with at least one argument
    const char16_t* sql = nullptr;
    char16_t* errorBuffer = nullptr;
    TFSyntaxDesc* desc = nullptr;
    const TFSyntaxDescStyle* descStyle = nullptr;

    // The result.
    char16_t* text = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;

    ZVGroup work = 0;
    std::u16string lastMessage;

    // Names given so far.
    ZVHash* names = nullptr;
    int32_t clashCounter = 1;

    // Screen metrics.
    bool screen = false;                 // a screen device context was read
    int32_t maxColumnWidth = 0;
    int32_t screenCharWidth = 16;
    int32_t screenCharHeight = 10;
    int32_t dpiX = 96;
    int32_t dpiY = 96;

    // Layout state.
    int32_t tableCount = 1;
    int32_t columnCount = 0;
    bool updatable = false;
    bool readOnly = false;
    bool qualifyNames = false;
    bool queryStyle = false;
    int32_t style = TF_GEN_STYLE_TABULAR;
    int32_t processing = 0;
    int32_t leftMargin = 0, headerTop = 0, headerBottom = 0, detailTop = 0, detailBottom = 0;
    int32_t columnGap = 0, rowGap = 0, wrapHeight = 0, columnsAcross = 0;
    bool setLeftMargin = false, setHeaderTop = false, setHeaderBottom = false, setDetailTop = false,
         setDetailBottom = false, setColumnGap = false, setRowGap = false, setWrapHeight = false;

    // Report settings.
    int32_t timerInterval = 0;
    int32_t units = 0;
    int32_t color = 0;
    std::u16string messageTitle;
    bool hasMessageTitle = false;
    int32_t rowsPerDetail = 1;
    int32_t rowResize = 0;
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    bool previewButtons = false;
    int32_t labelWidth = 0, labelHeight = 0, labelRows = 0, labelRowsSpacing = 0, labelColumns = 0,
            labelColumnsSpacing = 0, labelEllipseHeight = 0, labelEllipseWidth = 0;
    std::u16string labelShape;
    bool labelSheet = false, labelTopDown = false;
    std::u16string labelName;
    bool hasLabelName = false;
    TFGenRichText richText;
    int32_t richTextMeasure = 0;
    std::u16string crosstabColumns, crosstabRows, crosstabValues, crosstabSourceNames;
    bool crosstabOnly = false, crosstabDynamic = false;
    int32_t htmlBorder = 0, htmlCellPadding = 1, htmlCellSpacing = 1;
    bool htmlGenerateCss = false, htmlNoWrap = false;

    // Fonts and edit switches. The catalogue's fonts of the first described column's
    // table (screen pixels when positive, points when negative; height 0: none).
    LOGFONTW catalogDataFont{}, catalogHeadingFont{}, catalogLabelFont{};
    bool catalogFailed = false;   // a catalogue lookup failed: the call fails with its message
    TFGenFont columnFont;
    TFGenFont headingFont;
    TFGenFont descHeadingFont;            // the description's heading font, for extents
    bool hasDescHeadingFont = false;
    int32_t headingAlignment = 2;
    bool editAutoSelect = true, editAutoHScroll = true, editAutoVScroll = false, editFocusRectangle = false;

    // Grouping.
    std::vector<int16_t> groupColumns;
    std::u16string groupTitle;
    bool groupNewPage = false, groupResetPageCount = false;
    bool treeConnectLines = false, treeLeafConnectLines = false, treeNodeIcon = false;
    int32_t treeIndent = 0, treeExpandToLevel = 0, treeStateIconAlignment = 0;
    int32_t crosstabRowCount = 0, crosstabValueCount = 0, crosstabColumnCount = 0;
    std::vector<std::u16string> crosstabComputations;
};

// Tests ask for the fallbacks a machine without a screen device context gets.
void tfGenUseScreenMetrics(bool use);

// A whole number as text, and the `x="" y="" height="" width="" ` piece of an object.
std::u16string tfGenNumber(int64_t value);
std::u16string tfGenGeometry(int32_t x, int32_t y, int32_t height, int32_t width);
// A database name made into a heading by the host.
std::u16string tfGenHeadingOf(const char16_t* name);

// Appending to the result.
void tfGenAppend(TFSyntaxGenContext* ctx, const char16_t* text);
void tfGenAppend(TFSyntaxGenContext* ctx, const std::u16string& text);
void tfGenAppendChar(TFSyntaxGenContext* ctx, char16_t c);
void tfGenAppendNumber(TFSyntaxGenContext* ctx, int64_t value);
// A caller text between double quotes: `"` as `~"`, line feed "~n", carriage return
// "~r", tilde "~~"; null or empty writes nothing (the caller writes the quotes).
void tfGenAppendQuoted(TFSyntaxGenContext* ctx, const char16_t* text);
void tfGenAppendQuoted(TFSyntaxGenContext* ctx, const std::u16string& text);
// A text with "~" before every double quote and tilde.
std::u16string tfGenEscapeQuotes(const char16_t* text);

// The message `id` with its values into the caller's error buffer (at most 255
// characters) and the context's last message; answers 0 for the callers' returns.
int tfGenFail(TFSyntaxGenContext* ctx, int16_t id, std::initializer_list<const char16_t*> values = {});

// The frame: the release line and tabulaform( block, and the closing htmltable( block.
void tfGenWriteReportBlock(TFSyntaxGenContext* ctx);
void tfGenWriteHtmlTableBlock(TFSyntaxGenContext* ctx);

// Unit conversions with the context's resolution.
int32_t tfGenUnitsToPixelsX(const TFSyntaxGenContext* ctx, int32_t v);
int32_t tfGenUnitsToPixelsY(const TFSyntaxGenContext* ctx, int32_t v);
int32_t tfGenPixelsToUnitsX(const TFSyntaxGenContext* ctx, int32_t p);
int32_t tfGenPixelsToUnitsY(const TFSyntaxGenContext* ctx, int32_t p);
int32_t tfGenMulDiv(int32_t number, int32_t numerator, int32_t denominator);

// Screen metrics of the context (or the fallbacks).
void tfGenReadScreen(TFSyntaxGenContext* ctx);
// The column and heading fonts made ready for writing and measuring; the catalogue's
// data font and its heading font, or its label font with the label switch (free
// forms and lists), stand in for the style's fonts when the catalogue has them.
void tfGenSetupFonts(TFSyntaxGenContext* ctx, bool label = false);
// Height and width in units of a text in the column or the heading font, or in a font.
void tfGenMeasureText(const TFSyntaxGenContext* ctx, const char16_t* text, bool columnFont, int32_t* height,
                      int32_t* width);
void tfGenMeasureTextIn(const TFSyntaxGenContext* ctx, const TFGenFont& font, const char16_t* text, int32_t* height,
                        int32_t* width);
// A description font as a screen font: its texts read as numbers (a height of 0 or
// more in character-height steps, a negative one in points), the width in units.
void tfGenFontFromDesc(const TFSyntaxGenContext* ctx, const TFSyntaxDescFont& desc, TFGenFont& out);
