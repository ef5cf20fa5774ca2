/*
 * The report block's reader and writer (see report_block.h). The reader fills a
 * copy of the properties, so that a failing keyword leaves the record as it was.
 */
#include "definition/report_block.h"

#include <utility>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/keyword_table.h"
#include "model/parse_context.h"
#include "model/report_keywords.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

enum ReportAttr : uint16_t {
    COLOR = 1, MESSAGE_TITLE = 12, PROCESSING = 13, UNITS = 14, OLE_CLASS = 15, OLE_NAME = 16,
    PRINT_BUTTONS = 17, PRINT_DEFAULT_PRINTER = 18, PRINT_CLIPTEXT = 19, PRINT_DOCUMENTNAME = 20,
    MARGIN_LEFT = 21, MARGIN_RIGHT = 22, MARGIN_TOP = 23, MARGIN_BOTTOM = 24, PRINT_ORIENTATION = 25,
    PRINT_OVERRIDE = 26, PRINT_PREVIEW = 27, PRINT_PRINTERNAME = 28, PRINT_PROMPT = 29, PAPER_SIZE = 30,
    PAPER_SOURCE = 31, PRINT_COLOR = 32, PRINT_COPIES = 33, PRINT_DUPLEX = 34, PRINT_QUALITY = 35,
    PRINT_SCALE = 36, PRINT_FILENAME = 37, PRINT_PAGE_RANGE = 38, PRINT_COLLATE = 39, PAGE_RANGE_INCLUDE = 40,
    ROWS_PER_DETAIL = 41, POINTER = 42, SELECTED_MOUSE = 43, TIMER_INTERVAL = 44, FONT_BIAS = 45,
    LABEL_NAME = 46, LABEL_WIDTH = 47, LABEL_HEIGHT = 48, LABEL_COLUMNS = 49, LABEL_COLUMNS_SPACING = 50,
    LABEL_ROWS = 51, LABEL_ROWS_SPACING = 52, LABEL_TOPDOWN = 53, LABEL_SHAPE = 54, LABEL_SHEET = 55,
    LABEL_ELLIPSE_HEIGHT = 56, LABEL_ELLIPSE_WIDTH = 57, GRID_COLOR = 58, GRID_COLUMNMOVE = 59,
    GRID_LINES = 60, ROW_RESIZE = 61, CROSSTAB_DYNAMIC = 62, CROSSTAB_IGNORENEW = 63,
    PRINT_COLUMNS_WIDTH = 64, PRINT_COLUMNS = 65, PREVIEW_BUTTONS = 66, PREVIEW_OUTLINE = 69,
    RT_HEADERFOOTER = 70, RT_BACKCOLOR = 71, RT_INITIALFILE = 72, RT_FIELDBACKCOLOR = 73,
    RT_FIELDSVISIBLE = 74, RT_FIELDNAMESVISIBLE = 75, RT_WORDWRAP = 76, RT_POPMENU = 77,
    RT_PICTUREFRAME = 78, RT_READONLY = 79, RT_DISPLAYONLY = 80, RT_RETURNSVISIBLE = 81, RT_RULERBAR = 82,
    RT_SPACESVISIBLE = 83, RT_TABBAR = 84, RT_TABSVISIBLE = 85, RT_CONTROLCHARS = 86, RT_TOOLBAR = 87,
    RT_STATUSBAR = 88, HTMLTF = 109, PRINTER = 128, NOUSERPROMPT = 144, HIDEGRAYLINE = 145,
    CUSTOM_WIDTH = 146, CUSTOM_LENGTH = 147, SHOWBACKCOLOR = 151,
};

// The keywords the block reads; Describe and Modify have the whole table.
const TFKeyword kReportKeywords[] = {
    {u"COLOR", tfListedKeyword(COLOR)},
    {u"CROSSTAB.DYNAMIC", CROSSTAB_DYNAMIC},
    {u"CROSSTAB.IGNORENEW", CROSSTAB_IGNORENEW},
    {u"FONT.BIAS", tfListedKeyword(FONT_BIAS)},
    {u"GRID.COLOR", GRID_COLOR},
    {u"GRID.COLUMNMOVE", tfListedKeyword(GRID_COLUMNMOVE)},
    {u"GRID.LINES", tfListedKeyword(GRID_LINES)},
    {u"HIDEGRAYLINE", tfListedKeyword(HIDEGRAYLINE)},
    {u"HTMLTF", tfListedKeyword(HTMLTF)},
    {u"LABEL.COLUMNS", tfListedKeyword(LABEL_COLUMNS)},
    {u"LABEL.COLUMNS.SPACING", tfListedKeyword(LABEL_COLUMNS_SPACING)},
    {u"LABEL.ELLIPSE_HEIGHT", tfListedKeyword(LABEL_ELLIPSE_HEIGHT)},
    {u"LABEL.ELLIPSE_WIDTH", tfListedKeyword(LABEL_ELLIPSE_WIDTH)},
    {u"LABEL.HEIGHT", tfListedKeyword(LABEL_HEIGHT)},
    {u"LABEL.NAME", tfListedKeyword(LABEL_NAME)},
    {u"LABEL.ROWS", tfListedKeyword(LABEL_ROWS)},
    {u"LABEL.ROWS.SPACING", tfListedKeyword(LABEL_ROWS_SPACING)},
    {u"LABEL.SHAPE", tfListedKeyword(LABEL_SHAPE)},
    {u"LABEL.SHEET", tfListedKeyword(LABEL_SHEET)},
    {u"LABEL.TOPDOWN", tfListedKeyword(LABEL_TOPDOWN)},
    {u"LABEL.WIDTH", tfListedKeyword(LABEL_WIDTH)},
    {u"MESSAGE.TITLE", tfListedKeyword(MESSAGE_TITLE)},
    {u"NOUSERPROMPT", tfListedKeyword(NOUSERPROMPT)},
    {u"OLE.CLIENT.CLASS", tfListedKeyword(OLE_CLASS)},
    {u"OLE.CLIENT.NAME", tfListedKeyword(OLE_NAME)},
    {u"POINTER", tfListedKeyword(POINTER)},
    {u"PRINT.BUTTONS", tfListedKeyword(PRINT_BUTTONS)},
    {u"PRINT.CANUSEDEFAULTPRINTER", tfListedKeyword(PRINT_DEFAULT_PRINTER)},
    {u"PRINT.CLIPTEXT", tfListedKeyword(PRINT_CLIPTEXT)},
    {u"PRINT.COLLATE", tfListedKeyword(PRINT_COLLATE)},
    {u"PRINT.COLOR", tfListedKeyword(PRINT_COLOR)},
    {u"PRINT.COLUMNS", tfListedKeyword(PRINT_COLUMNS)},
    {u"PRINT.COLUMNS.WIDTH", tfListedKeyword(PRINT_COLUMNS_WIDTH)},
    {u"PRINT.COPIES", tfListedKeyword(PRINT_COPIES)},
    {u"PRINT.CUSTOMPAGE.LENGTH", tfListedKeyword(CUSTOM_LENGTH)},
    {u"PRINT.CUSTOMPAGE.WIDTH", tfListedKeyword(CUSTOM_WIDTH)},
    {u"PRINT.DOCUMENTNAME", tfListedKeyword(PRINT_DOCUMENTNAME)},
    {u"PRINT.DUPLEX", tfListedKeyword(PRINT_DUPLEX)},
    {u"PRINT.FILENAME", tfListedKeyword(PRINT_FILENAME)},
    {u"PRINT.MARGIN.BOTTOM", tfListedKeyword(MARGIN_BOTTOM)},
    {u"PRINT.MARGIN.LEFT", tfListedKeyword(MARGIN_LEFT)},
    {u"PRINT.MARGIN.RIGHT", tfListedKeyword(MARGIN_RIGHT)},
    {u"PRINT.MARGIN.TOP", tfListedKeyword(MARGIN_TOP)},
    {u"PRINT.ORIENTATION", tfListedKeyword(PRINT_ORIENTATION)},
    {u"PRINT.OVERRIDEPRINTJOB", tfListedKeyword(PRINT_OVERRIDE)},
    {u"PRINT.PAGE.RANGE", tfListedKeyword(PRINT_PAGE_RANGE)},
    {u"PRINT.PAGE.RANGEINCLUDE", tfListedKeyword(PAGE_RANGE_INCLUDE)},
    {u"PRINT.PAPER.SIZE", tfListedKeyword(PAPER_SIZE)},
    {u"PRINT.PAPER.SOURCE", tfListedKeyword(PAPER_SOURCE)},
    {u"PRINT.PREVIEW", tfListedKeyword(PRINT_PREVIEW)},
    {u"PRINT.PREVIEW.BUTTONS", tfListedKeyword(PREVIEW_BUTTONS)},
    {u"PRINT.PREVIEW.OUTLINE", tfListedKeyword(PREVIEW_OUTLINE)},
    {u"PRINT.PRINTERNAME", tfListedKeyword(PRINT_PRINTERNAME)},
    {u"PRINT.PROMPT", tfListedKeyword(PRINT_PROMPT)},
    {u"PRINT.QUALITY", tfListedKeyword(PRINT_QUALITY)},
    {u"PRINT.SCALE", tfListedKeyword(PRINT_SCALE)},
    {u"PRINTER", tfListedKeyword(PRINTER)},
    {u"PROCESSING", tfListedKeyword(PROCESSING)},
    {u"RICHTEXT.BACKCOLOR", tfListedKeyword(RT_BACKCOLOR)},
    {u"RICHTEXT.CONTROLCHARSVISIBLE", tfListedKeyword(RT_CONTROLCHARS)},
    {u"RICHTEXT.DISPLAYONLY", tfListedKeyword(RT_DISPLAYONLY)},
    {u"RICHTEXT.HEADERFOOTER", tfListedKeyword(RT_HEADERFOOTER)},
    {u"RICHTEXT.INITIALFILE", tfListedKeyword(RT_INITIALFILE)},
    {u"RICHTEXT.INPUTFIELDBACKCOLOR", tfListedKeyword(RT_FIELDBACKCOLOR)},
    {u"RICHTEXT.INPUTFIELDNAMESVISIBLE", tfListedKeyword(RT_FIELDNAMESVISIBLE)},
    {u"RICHTEXT.INPUTFIELDSVISIBLE", tfListedKeyword(RT_FIELDSVISIBLE)},
    {u"RICHTEXT.PICTUREFRAME", tfListedKeyword(RT_PICTUREFRAME)},
    {u"RICHTEXT.POPMENU", tfListedKeyword(RT_POPMENU)},
    {u"RICHTEXT.READONLY", tfListedKeyword(RT_READONLY)},
    {u"RICHTEXT.RETURNSVISIBLE", tfListedKeyword(RT_RETURNSVISIBLE)},
    {u"RICHTEXT.RULERBAR", tfListedKeyword(RT_RULERBAR)},
    {u"RICHTEXT.SPACESVISIBLE", tfListedKeyword(RT_SPACESVISIBLE)},
    {u"RICHTEXT.STATUSBAR", tfListedKeyword(RT_STATUSBAR)},
    {u"RICHTEXT.TABBAR", tfListedKeyword(RT_TABBAR)},
    {u"RICHTEXT.TABSVISIBLE", tfListedKeyword(RT_TABSVISIBLE)},
    {u"RICHTEXT.TOOLBAR", tfListedKeyword(RT_TOOLBAR)},
    {u"RICHTEXT.WORDWRAP", tfListedKeyword(RT_WORDWRAP)},
    {u"ROW.RESIZE", tfListedKeyword(ROW_RESIZE)},
    {u"ROWS_PER_DETAIL", tfListedKeyword(ROWS_PER_DETAIL)},
    {u"SELECTED.MOUSE", tfListedKeyword(SELECTED_MOUSE)},
    {u"SHOWBACKCOLORONXP", tfListedKeyword(SHOWBACKCOLOR)},
    {u"TIMER_INTERVAL", tfListedKeyword(TIMER_INTERVAL)},
    {u"UNITS", tfListedKeyword(UNITS)},
};
constexpr uint16_t kReportKeywordCount = sizeof(kReportKeywords) / sizeof(kReportKeywords[0]);

constexpr uint16_t kLabelStyle = 2;
constexpr uint16_t kShapeRoundRectangle = 6;

// The properties while the block is read; stored into the record at the end.
struct Props {
    TFReportRecord r;             // the fields the block sets
    char16_t* texts[6];           // printer, document, file, page range, label name, message title
    TFAttrValue* pointer;
    bool selectedMouseGiven;
    TFRichTextSettings richText;   // options, colours and initial file (style 7)
};
enum TextSlot { T_PRINTER, T_DOCUMENT, T_FILE, T_PAGE_RANGE, T_LABEL_NAME, T_MESSAGE_TITLE };

void setBit(uint32_t& word, uint32_t bit, bool on) { word = on ? word | bit : word & ~bit; }

// A number checked against [low, high].
int readRange(TFParseContext* ctx, int32_t low, int32_t high, int32_t* out) {
    int32_t n = 0;
    if (tfParseLong(ctx, &n) || n < low || n > high) return 1;
    *out = n;
    return 0;
}

int readText(TFParseContext* ctx, char16_t** slot) {
    char16_t* text = tfParseString(ctx);
    if (!text) return 1;
    zvshrPoolFree(ctx->heap, *slot);
    *slot = text;
    return 0;
}

int readLabelShape(TFParseContext* ctx, uint16_t* out) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    const char16_t* w = word->text;
    uint16_t shape = _wcsicmp(w, u"rectangle") == 0        ? 5
                     : _wcsicmp(w, u"roundrectangle") == 0 ? 6
                     : (_wcsicmp(w, u"oval") == 0 || _wcsicmp(w, u"ellipse") == 0) ? 3
                                                                                    : 0;
    if (!shape) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    *out = shape;
    return 0;
}

constexpr int32_t kMax = 0x7FFFFFFF;
constexpr uint16_t kRichTextProcessing = 7;
constexpr int32_t kMin = -0x7FFFFFFF - 1;

int readAttr(TFParseContext* ctx, uint16_t id, Props& p) {
    TFReportRecord& r = p.r;
    int32_t n = 0;
    int err = 0;
    if (id >= RT_HEADERFOOTER && id <= RT_STATUSBAR) {
        if (id == RT_INITIALFILE) return readText(ctx, &p.richText.initialFile);
        const TFRichTextOption* option = tfRichTextOption(id);
        if (option->number) {
            if (tfParseLong(ctx, &n)) return 1;
        } else {
            n = tfParseBoolean(ctx, &err) ? 1 : 0;
            if (err) return 1;
        }
        tfSetRichTextOptionValue(&p.richText, *option, n);
        return 0;
    }
    bool yes = false;
    switch (id) {
    case PRINT_BUTTONS: case PRINT_DEFAULT_PRINTER: case PRINT_CLIPTEXT: case PRINT_OVERRIDE: case PRINT_PREVIEW:
    case PRINT_PROMPT: case PRINT_COLLATE: case SELECTED_MOUSE: case LABEL_TOPDOWN: case LABEL_SHEET:
    case GRID_COLUMNMOVE: case CROSSTAB_DYNAMIC: case CROSSTAB_IGNORENEW: case PREVIEW_BUTTONS:
    case PREVIEW_OUTLINE: case HTMLTF: case NOUSERPROMPT: case HIDEGRAYLINE: case SHOWBACKCOLOR:
        yes = tfParseBoolean(ctx, &err) != 0;
        if (err) return 1;
        break;
    }
    switch (id) {
    case COLOR: return tfParseLong(ctx, &r.color);
    case PROCESSING: if (readRange(ctx, 0, 9, &n)) return 1; r.processing = uint16_t(n); return 0;
    case UNITS: if (readRange(ctx, 0, 3, &n)) return 1; r.units = uint16_t(n); return 0;
    case TIMER_INTERVAL: return tfParseLong(ctx, &r.timerInterval);
    case MESSAGE_TITLE: return readText(ctx, &p.texts[T_MESSAGE_TITLE]);
    case OLE_CLASS:
    case OLE_NAME: {   // kept for the table block of an OLE client, which is not built here
        char16_t* text = tfParseString(ctx);
        zvshrPoolFree(ctx->heap, text);
        return text ? 0 : 1;
    }
    case PRINT_DOCUMENTNAME: return readText(ctx, &p.texts[T_DOCUMENT]);
    case PRINT_PRINTERNAME:
    case PRINTER: return readText(ctx, &p.texts[T_PRINTER]);
    case PRINT_FILENAME: return readText(ctx, &p.texts[T_FILE]);
    case PRINT_PAGE_RANGE: return readText(ctx, &p.texts[T_PAGE_RANGE]);
    case LABEL_NAME: return readText(ctx, &p.texts[T_LABEL_NAME]);
    case MARGIN_LEFT: return tfParseLong(ctx, &r.printMargins[0]);
    case MARGIN_RIGHT: return tfParseLong(ctx, &r.printMargins[1]);
    case MARGIN_TOP: return tfParseLong(ctx, &r.printMargins[2]);
    case MARGIN_BOTTOM: return tfParseLong(ctx, &r.printMargins[3]);
    case PRINT_ORIENTATION: if (readRange(ctx, 0, 3, &n)) return 1; r.printOrientation = uint16_t(n); return 0;
    case PAPER_SIZE: if (readRange(ctx, 0, 32000, &n)) return 1; r.paperSize = uint16_t(n); return 0;
    case PAPER_SOURCE: if (readRange(ctx, 0, 32000, &n)) return 1; r.paperSource = uint16_t(n); return 0;
    case PRINT_COLOR: if (readRange(ctx, 0, 2, &n)) return 1; r.printColor = uint16_t(n); return 0;
    case PRINT_COPIES: if (readRange(ctx, 0, 0xFFFF, &n)) return 1; r.copies = uint16_t(n ? n : 1); return 0;
    case PRINT_DUPLEX: if (readRange(ctx, 0, 3, &n)) return 1; r.duplex = uint16_t(n); return 0;
    case PRINT_QUALITY: if (readRange(ctx, 0, 4, &n)) return 1; r.printQuality = uint16_t(n); return 0;
    case PRINT_SCALE: if (readRange(ctx, 0, 0xFFFF, &n)) return 1; r.printScale = uint16_t(n); return 0;
    case PAGE_RANGE_INCLUDE: if (tfParseLong(ctx, &n)) return 1; r.pageRangeInclude = uint16_t(n); return 0;
    case PRINT_COLUMNS: if (readRange(ctx, 1, 0xFFFF, &n)) return 1; r.printColumns = uint16_t(n); return 0;
    case PRINT_COLUMNS_WIDTH: return readRange(ctx, 1, kMax, &r.printColumnWidth);
    case CUSTOM_WIDTH: return readRange(ctx, 1, kMax, &r.customPageWidth);
    case CUSTOM_LENGTH: return readRange(ctx, 1, kMax, &r.customPageLength);
    case ROWS_PER_DETAIL: return readRange(ctx, 1, kMax, &r.rowsPerDetail);
    case ROW_RESIZE: if (readRange(ctx, 1, 0xFFFF, &n)) return 1; r.rowResize = uint16_t(n); return 0;
    case FONT_BIAS: if (tfParseLong(ctx, &n)) return 1; r.fontBias = uint16_t(n); return 0;
    case GRID_COLOR: if (readRange(ctx, kMin, kMax, &n)) return 1; r.gridColor = int16_t(n & 0xFFFF); return 0;
    case GRID_LINES: if (tfParseLong(ctx, &n)) return 1; r.gridLines = uint16_t(n); return 0;
    case POINTER: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        p.pointer = tfParseRegisterExpr(ctx, tfCompileAttrText(ctx, text, TF_ATTR_POINTER));
        zvshrPoolFree(ctx->heap, text);
        return 0;
    }
    case LABEL_WIDTH: case LABEL_HEIGHT: case LABEL_COLUMNS: case LABEL_COLUMNS_SPACING: case LABEL_ROWS:
    case LABEL_ROWS_SPACING: case LABEL_ELLIPSE_HEIGHT: case LABEL_ELLIPSE_WIDTH: {
        if (tfParseLong(ctx, &n)) return 1;
        static const uint16_t kWord[] = {TF_LABEL_WIDTH, TF_LABEL_HEIGHT, TF_LABEL_COLUMNS,
                                         TF_LABEL_COLUMNS_SPACING, TF_LABEL_ROWS, TF_LABEL_ROWS_SPACING};
        uint16_t word = id == LABEL_ELLIPSE_HEIGHT  ? uint16_t(TF_LABEL_ELLIPSE_HEIGHT)
                        : id == LABEL_ELLIPSE_WIDTH ? uint16_t(TF_LABEL_ELLIPSE_WIDTH)
                                                    : kWord[id - LABEL_WIDTH];
        r.labelLayout[word] = uint16_t(n);
        return 0;
    }
    case LABEL_SHAPE: return readLabelShape(ctx, &r.labelLayout[TF_LABEL_SHAPE]);
    case LABEL_TOPDOWN: r.labelLayout[TF_LABEL_TOPDOWN] = yes; return 0;
    case LABEL_SHEET: r.labelLayout[TF_LABEL_SHEET] = yes; return 0;
    case PRINT_BUTTONS: setBit(r.state3, TF_STATE3_PRINT_BUTTONS, yes); return 0;
    case PREVIEW_BUTTONS: setBit(r.state3, TF_STATE3_PREVIEW_BUTTONS, yes); return 0;
    case PREVIEW_OUTLINE: setBit(r.state3, TF_STATE3_PREVIEW_OUTLINE, yes); return 0;
    case HTMLTF: setBit(r.state3, TF_STATE3_HTMLTF, yes); return 0;
    case HIDEGRAYLINE: setBit(r.state3, TF_STATE3_HIDEGRAYLINE, yes); return 0;
    case SHOWBACKCOLOR: setBit(r.state3, TF_STATE3_SHOW_BACKCOLOR_XP, yes); return 0;
    case PRINT_DEFAULT_PRINTER: setBit(r.printFlags, TF_PRINT_DEFAULT_PRINTER, yes); return 0;
    case PRINT_CLIPTEXT: setBit(r.printFlags, TF_PRINT_CLIPTEXT, yes); return 0;
    case PRINT_OVERRIDE: setBit(r.printFlags, TF_PRINT_OVERRIDE_JOB, yes); return 0;
    case PRINT_PREVIEW: setBit(r.state1, TF_STATE1_PRINT_PREVIEW, yes); return 0;
    case PRINT_PROMPT: setBit(r.state2, TF_STATE2_PRINT_PROMPT, yes); return 0;
    case PRINT_COLLATE: setBit(r.state2, TF_STATE2_PRINT_COLLATE, yes); return 0;
    case GRID_COLUMNMOVE: setBit(r.state2, TF_STATE2_GRID_COLUMNMOVE, yes); return 0;
    case NOUSERPROMPT: setBit(r.state2, TF_STATE2_NO_USER_PROMPTS, yes); return 0;
    case SELECTED_MOUSE:
        setBit(r.state1, TF_STATE1_SELECTED_MOUSE, yes);
        p.selectedMouseGiven = true;
        return 0;
    case CROSSTAB_DYNAMIC: setBit(r.state2, TF_STATE2_CROSSTAB_STATIC, !yes); return 0;
    case CROSSTAB_IGNORENEW: return 0;
    }
    return 1;
}

// The defaults of every property the block sets.
void startFromDefaults(Props& p, const TFReportRecord* record) {
    TFReportRecord& r = p.r;
    p.richText.flags = TF_RT_DEFAULT_FLAGS;
    p.richText.backColor = p.richText.inputFieldBackColor = TF_RT_NO_COLOR;
    r.color = 0x40000000;
    r.processing = 0;
    r.units = 0;
    r.timerInterval = 0;
    for (int32_t& m : r.printMargins) m = 0;
    r.printOrientation = r.paperSize = r.paperSource = r.printColor = r.duplex = r.printQuality = 0;
    r.printScale = r.pageRangeInclude = 0;
    r.copies = 1;
    r.printColumns = 1;
    r.printColumnWidth = 0;
    r.customPageWidth = r.customPageLength = 0;
    r.rowsPerDetail = 1;
    r.rowResize = 0;
    r.fontBias = 0;
    r.gridColor = -1;
    r.gridLines = 0;
    for (uint16_t& w : r.labelLayout) w = 0;
    r.labelLayout[TF_LABEL_SHAPE] = kShapeRoundRectangle;
    r.printFlags = record->printFlags & ~(TF_PRINT_DEFAULT_PRINTER | TF_PRINT_CLIPTEXT | TF_PRINT_OVERRIDE_JOB);
    r.state1 = record->state1 & ~(TF_STATE1_PRINT_PREVIEW | TF_STATE1_SELECTED_MOUSE);
    r.state2 = (record->state2 & ~(TF_STATE2_PRINT_PROMPT | TF_STATE2_NO_USER_PROMPTS)) | TF_STATE2_PRINT_COLLATE |
               TF_STATE2_GRID_COLUMNMOVE | (record->state2 & TF_STATE2_NO_USER_PROMPTS);
    r.state3 = (record->state3 & ~(TF_STATE3_PRINT_BUTTONS | TF_STATE3_PREVIEW_BUTTONS | TF_STATE3_HTMLTF |
                                   TF_STATE3_HIDEGRAYLINE | TF_STATE3_SHOW_BACKCOLOR_XP)) |
               TF_STATE3_PREVIEW_OUTLINE;
}

void store(TFParseContext* ctx, Props& p) {
    TFReportRecord* record = ctx->record;
    const TFReportRecord& r = p.r;
    record->color = r.color;
    record->processing = r.processing;
    record->units = r.units;
    record->timerInterval = r.timerInterval;
    for (int i = 0; i < 4; ++i) record->printMargins[i] = r.printMargins[i];
    record->printOrientation = r.printOrientation;
    record->paperSize = r.paperSize;
    record->paperSource = r.paperSource;
    record->printColor = r.printColor;
    record->copies = r.copies;
    record->duplex = r.duplex;
    record->printQuality = r.printQuality;
    record->printScale = r.printScale;
    record->pageRangeInclude = r.pageRangeInclude;
    record->printColumns = r.printColumns;
    record->printColumnWidth = r.printColumnWidth;
    record->customPageWidth = r.customPageWidth;
    record->customPageLength = r.customPageLength;
    record->rowsPerDetail = r.rowsPerDetail;
    record->rowResize = r.rowResize;
    record->fontBias = r.fontBias;
    record->gridColor = r.gridColor;
    record->gridLines = r.gridLines;
    for (int i = 0; i < 11; ++i) record->labelLayout[i] = r.labelLayout[i];
    record->printFlags = r.printFlags;
    record->state1 = r.state1;
    record->state2 = r.state2;
    record->state3 = r.state3;
    char16_t** slots[6] = {&record->printerName, &record->printDocumentName, &record->printFileName,
                           &record->printPageRange, &record->labelName, &record->messageTitle};
    for (int i = 0; i < 6; ++i) {
        if (!p.texts[i]) continue;
        zvshrPoolFree(ctx->heap, *slots[i]);
        *slots[i] = p.texts[i];
    }
    if (p.pointer) record->pointer = p.pointer;
    ctx->selectedMouseGiven = p.selectedMouseGiven ? 1 : 0;
    if (record->processing != kRichTextProcessing) {
        zvshrPoolFree(ctx->heap, p.richText.initialFile);
        return;
    }
    TFRichTextSettings* settings = tfRichTextSettings(record);
    settings->flags = p.richText.flags;
    settings->backColor = p.richText.backColor;
    settings->inputFieldBackColor = p.richText.inputFieldBackColor;
    settings->unitBase = record->units == 2 ? 1000 : 2540;
    if (p.richText.initialFile) {
        zvshrPoolFree(ctx->heap, settings->initialFile);
        settings->initialFile = p.richText.initialFile;
    }
}

void appendNumber(TFTextBuffer* out, const char16_t* name, long n) {
    tfTextAppend(out, name);
    tfTextAppendNumber(out, n);
}

void appendText(TFTextBuffer* out, const char16_t* name, const char16_t* text) {
    if (!text) return;
    tfTextAppend(out, name);
    tfTextAppendQuoted(out, text);
}

const char16_t* yesNo(bool on) { return on ? u"yes" : u"no"; }

// The rich-text options: asked of the control while the report shows one, else as
// the definition gave them. The switches that are on by default are written when
// off, the others when on.
void writeRichTextSettings(TFTextBuffer* out, const TFReportRecord* r) {
    const TFRichTextSettings* settings = tfRichTextSettingsOf(r);
    const bool live = r->window && GetPropW(r->window, TF_RT_CONTROL_PROPERTY);
    auto value = [&](uint16_t keyword) -> int32_t {
        const TFRichTextOption& option = *tfRichTextOption(keyword);
        if (live) return int32_t(SendMessageW(r->window, TF_RT_MSG_GET, option.code, 0));
        if (settings) return tfRichTextOptionValue(settings, option);
        return option.number ? TF_RT_NO_COLOR : (option.bit & TF_RT_DEFAULT_FLAGS) ? 1 : 0;
    };
    appendNumber(out, u" richtext.inputfieldbackcolor=", value(TF_RK_RICHTEXT_INPUTFIELDBACKCOLOR));
    appendNumber(out, u" richtext.backcolor=", value(TF_RK_RICHTEXT_BACKCOLOR));
    tfTextAppend(out, u" ");
    const std::pair<uint16_t, const char16_t*> offByDefault[] = {
        {TF_RK_RICHTEXT_HEADERFOOTER, u" richtext.headerfooter=no"},
        {TF_RK_RICHTEXT_POPMENU, u" richtext.popmenu=no"},
        {TF_RK_RICHTEXT_WORDWRAP, u" richtext.wordwrap=no"},
    };
    for (const auto& [keyword, text] : offByDefault)
        if (!value(keyword)) tfTextAppend(out, text);
    const std::pair<uint16_t, const char16_t*> onWhenSet[] = {
        {TF_RK_RICHTEXT_INPUTFIELDNAMESVISIBLE, u" richtext.inputfieldnamesvisible=yes"},
        {TF_RK_RICHTEXT_INPUTFIELDSVISIBLE, u" richtext.inputfieldsvisible=yes"},
        {TF_RK_RICHTEXT_PICTUREFRAME, u" richtext.pictureframe=yes"},
        {TF_RK_RICHTEXT_TABSVISIBLE, u" richtext.tabsvisible=yes"},
        {TF_RK_RICHTEXT_RETURNSVISIBLE, u" richtext.returnsvisible=yes"},
        {TF_RK_RICHTEXT_SPACESVISIBLE, u" richtext.spacesvisible=yes"},
        {TF_RK_RICHTEXT_TABBAR, u" richtext.tabbar=yes"},
        {TF_RK_RICHTEXT_RULERBAR, u" richtext.rulerbar=yes"},
        {TF_RK_RICHTEXT_TOOLBAR, u" richtext.toolbar=yes"},
        {TF_RK_RICHTEXT_DISPLAYONLY, u" richtext.displayonly=yes"},
    };
    for (const auto& [keyword, text] : onWhenSet)
        if (value(keyword)) tfTextAppend(out, text);
    // The control keeps no file name: the definition's is written back as read.
    if (settings) appendText(out, u" richtext.initialfile=", settings->initialFile);
}

} // namespace

int tfParseReportBlock(TFParseContext* ctx) {
    Props p{};
    startFromDefaults(p, ctx->record);
    for (;;) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) break;
        uint16_t id = tfLookupKeyword(word->text, kReportKeywords, kReportKeywordCount);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
            return 1;
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx) || readAttr(ctx, id, p)) {
            for (char16_t* text : p.texts) zvshrPoolFree(ctx->heap, text);
            zvshrPoolFree(ctx->heap, p.richText.initialFile);
            return 1;
        }
    }
    store(ctx, p);
    return 0;
}

void tfApplyReportBlockDefaults(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    if (ctx->selectedMouseGiven) return;
    if (tfIsGridLikeStyle(record))
        record->state1 |= TF_STATE1_SELECTED_MOUSE;
    else
        record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
}

void tfWriteReportBlock(TFTextBuffer* out, const TFReportRecord* r) {
    appendNumber(out, u"tabulaform ( units=", r->units);
    appendNumber(out, u" timer_interval=", r->timerInterval);
    appendNumber(out, u" color=", r->color);
    appendNumber(out, u" processing=", r->processing);
    if (tfIsDynamicCrosstab(r)) tfTextAppend(out, u" crosstab.dynamic=yes");
    if (r->pointer) {
        tfTextAppend(out, u" ");
        tfWriteAttr(out, r->pointer, u"pointer");
    }
    appendText(out, u" print.printername=", r->printerName);
    appendText(out, u" print.documentname=", r->printDocumentName);
    appendText(out, u" print.filename=", r->printFileName);
    appendNumber(out, u" print.orientation=", r->printOrientation);
    appendNumber(out, u" print.margin.left=", r->printMargins[0]);
    appendNumber(out, u" print.margin.right=", r->printMargins[1]);
    appendNumber(out, u" print.margin.top=", r->printMargins[2]);
    appendNumber(out, u" print.margin.bottom=", r->printMargins[3]);
    appendNumber(out, u" print.paper.size=", r->paperSize);
    appendNumber(out, u" print.paper.source=", r->paperSource);
    if (r->printFlags & TF_PRINT_DEFAULT_PRINTER) tfTextAppend(out, u" print.canusedefaultprinter=yes");
    if (r->state2 & TF_STATE2_PRINT_PROMPT) tfTextAppend(out, u" print.prompt=yes");
    if (r->state3 & TF_STATE3_PRINT_BUTTONS) tfTextAppend(out, u" print.buttons=yes");
    if (r->state3 & TF_STATE3_PREVIEW_BUTTONS) tfTextAppend(out, u" print.preview.buttons=yes");
    if (!(r->state3 & TF_STATE3_PREVIEW_OUTLINE)) tfTextAppend(out, u" print.preview.outline=no");
    if (r->printFlags & TF_PRINT_CLIPTEXT) tfTextAppend(out, u" print.cliptext=yes");
    if (r->printFlags & TF_PRINT_OVERRIDE_JOB) tfTextAppend(out, u" print.overrideprintjob=yes");
    if (r->state3 & TF_STATE3_HTMLTF) tfTextAppend(out, u" htmltf=yes");
    if (r->printColumns > 1) {
        appendNumber(out, u" print.columns=", r->printColumns);
        // The reader refuses a width of 0, so an unset width stays out of the text.
        if (r->printColumnWidth > 0) appendNumber(out, u" print.columns.width=", r->printColumnWidth);
    }
    if (tfIsGridLikeStyle(r)) {
        appendNumber(out, u" grid.lines=", r->gridLines);
        if (!(r->state2 & TF_STATE2_GRID_COLUMNMOVE)) tfTextAppend(out, u" grid.columnmove=no");
    }
    tfTextAppend(out, u" selected.mouse=");
    tfTextAppend(out, yesNo(r->state1 & TF_STATE1_SELECTED_MOUSE));
    tfTextAppend(out, u" hidegrayline=");
    tfTextAppend(out, yesNo(r->state3 & TF_STATE3_HIDEGRAYLINE));
    tfTextAppend(out, u" showbackcoloronxp=");
    tfTextAppend(out, yesNo(r->state3 & TF_STATE3_SHOW_BACKCOLOR_XP));
    if (r->rowResize) appendNumber(out, u" row.resize=", r->rowResize);
    if (r->processing == kLabelStyle) {
        appendText(out, u" label.name=", r->labelName);
        const uint16_t* l = r->labelLayout;
        appendNumber(out, u" label.width=", l[TF_LABEL_WIDTH]);
        appendNumber(out, u" label.height=", l[TF_LABEL_HEIGHT]);
        appendNumber(out, u" label.rows=", l[TF_LABEL_ROWS]);
        appendNumber(out, u" label.rows.spacing=", l[TF_LABEL_ROWS_SPACING]);
        appendNumber(out, u" label.columns=", l[TF_LABEL_COLUMNS]);
        appendNumber(out, u" label.columns.spacing=", l[TF_LABEL_COLUMNS_SPACING]);
        tfTextAppend(out, u" label.topdown=");
        tfTextAppend(out, yesNo(l[TF_LABEL_TOPDOWN]));
        tfTextAppend(out, u" label.sheet=");
        tfTextAppend(out, yesNo(l[TF_LABEL_SHEET]));
        uint16_t shape = l[TF_LABEL_SHAPE];
        tfTextAppend(out, u" label.shape=");
        tfTextAppend(out, shape == 5 ? u"rectangle" : shape == 3 ? u"oval" : u"roundrectangle");
        appendNumber(out, u" label.ellipse_height=", l[TF_LABEL_ELLIPSE_HEIGHT]);
        appendNumber(out, u" label.ellipse_width=", l[TF_LABEL_ELLIPSE_WIDTH]);
    }
    // Written for a label report too: its columns keep their row in the detail only
    // while the count is written back.
    if (r->rowsPerDetail != 1) appendNumber(out, u" rows_per_detail=", r->rowsPerDetail);
    if (r->processing == kRichTextProcessing) writeRichTextSettings(out, r);
    tfTextAppend(out, u" )\r\n");
}

int64_t tfLabelProduct(int32_t across, int32_t down) { return int64_t(across) * int64_t(down); }
