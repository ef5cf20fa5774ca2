/*
 * Modify of the report's own properties (see report_properties.h). Each property
 * reads its value, checks it and only then changes the record, so a refused value
 * leaves the report as it was. The work a change leaves to do (layout, print
 * metrics, repaint) is flagged in the context and done once the request ends.
 * Properties of subsystems that do not exist yet (the rich-text control, the
 * crosstab, selection) fail as unknown; the scroll positions need a report with a
 * view.
 */
#include "db/query_mode.h"
#include "definition/report_block.h"
#include "definition/report_properties.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/nested_broadcast.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_keywords.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "objects/sparse_columns.h"
#include "model/rich_text_settings.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// Carries out modify requests on the report itself: tfModifyReportProperty picks the case for an
// id, and a setter reads the value from the request, checks it and stores it. The two kinds of
// helper report in opposite ways: the readers return true on success, while the setters return 0
// on success and 1 on refusal, so a nonzero setter result is passed straight up. Setters that need
// more work done raise marks in the context once the value is stored. Preview and zoom changes are
// also broadcast to nested reports.
constexpr uint16_t kLabelStyle = 2;
constexpr uint16_t kRichTextStyle = 7;
// The upper limit for label measures, paper codes, print columns and zooms. It lies below 32767,
// so a value held to it fits a signed 16-bit field, which setZoom relies on.
constexpr int32_t kLimit = 32000;

// A whole number within [low, high].
bool readNumber(TFModifyContext& ctx, int32_t low, int32_t high, int32_t* out) {
    int32_t n = 0;
    // A number outside the limits fails just as unreadable text does. The caller's variable is
    // written only on success.
    if (!tfModifyParseLong(&ctx, &n) || n < low || n > high) return false;
    *out = n;
    return true;
}

bool readFlag(TFModifyContext& ctx, bool* on) {
    int err = 0;
    // The returned value alone cannot tell a "no" from a failure, so the error variable must be
    // checked before it is used.
    int value = tfModifyParseBoolean(&ctx, &err);
    if (err) return false;
    *on = value != 0;
    return true;
}

// Reads first and changes the word only on success; the other bits of the word are kept.
int setFlag(TFModifyContext& ctx, uint32_t& word, uint32_t bit) {
    bool on = false;
    if (!readFlag(ctx, &on)) return 1;
    word = on ? word | bit : word & ~bit;
    return 0;
}

// Replaces a text of the record with the quoted string that follows.
int setText(TFModifyContext& ctx, char16_t*& slot) {
    // The new string is read before the old one is freed, so a refused value leaves the slot with
    // its text intact. The slot then owns the new string, and the old one must have come from the
    // context's heap.
    char16_t* text = tfParseStringInModify(&ctx);
    if (!text) return 1;
    zvshrPoolFree(ctx.heap, slot);
    slot = text;
    return 0;
}

// The range is checked before the cast, so the limits given must fit the slot's type. With limits
// of 0 to 65535 on an unsigned 16-bit slot, 65536 is refused and not wrapped to 0.
template <typename T>
int setNumber(TFModifyContext& ctx, T& slot, int32_t low, int32_t high) {
    int32_t n = 0;
    if (!readNumber(ctx, low, high, &n)) return 1;
    slot = T(n);
    return 0;
}

// Labels down or across: refused, and nothing changed, when the sheet would hold more
// labels than the copies can number.
int setLabelCount(TFModifyContext& ctx, TFReportRecord* r, int word, int other) {
    int32_t n = 0;
    if (!readNumber(ctx, 0, kLimit, &n)) return 1;
    // The new count is tested against the other count as it stands now, so the order of two
    // changes matters. Going from 10 rows by 2 columns to 2 by 10, columns first tests 10 times
    // 10, which is 100 labels; rows first tests 4 and then 20.
    if (tfLabelProduct(n, r->labelLayout[other]) > TF_MAX_LABELS) return 1;
    r->labelLayout[word] = uint16_t(n);
    ctx.label = 1;
    return 0;
}

// Print metrics are marked for each accepted value. The layout is marked on request: the margins
// ask for it, the custom page sizes do not.
int setPrintNumber(TFModifyContext& ctx, int32_t& slot, int32_t low, int32_t high, bool relayout) {
    if (setNumber(ctx, slot, low, high)) return 1;
    ctx.printMetrics = 1;
    if (relayout) ctx.relayout = 1;
    return 0;
}

// querymode=yes/no: the switch into query mode is refused where criteria cannot apply.
int setQueryMode(TFModifyContext& ctx, TFReportRecord* r) {
    bool on = false;
    if (!readFlag(ctx, &on)) return 1;
    // Asking for the mode the report is already in succeeds without a switch, so the line below
    // runs only for a real change.
    if (on == ((r->state1 & TF_STATE1_QUERYMODE) != 0)) return 0;
    return tfQuerySwitch(r, true) ? 0 : 1;
}

// querysort=yes/no/name ("name": sorted by column names instead of numbers).
int setQuerySort(TFModifyContext& ctx, TFReportRecord* r) {
    bool on = false;
    bool byName = false;
    int tokenClass = ZV_TOKEN_WORD;
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, tokenClass);
    // The word may stand bare or in quotes. The class is reassigned along with the second read, so
    // that a token other than "name" is pushed back under the class it was read with and readFlag
    // can read it again.
    if (!word) word = zvshrLexNextToken(ctx.lexer, tokenClass = ZV_TOKEN_STRING);
    if (word && _wcsicmp(word->text, u"name") == 0) {
        zvshrRefStringRelease(ctx.heap, word);
        on = byName = true;
    } else {
        if (word) zvshrLexPushBack(ctx.lexer, word, tokenClass);
        if (!readFlag(ctx, &on)) return 1;
    }
    const bool wasOn = (r->state2 & TF_STATE2_QUERYSORT) != 0;
    // The sort can only be toggled, so the call must be made only when the state differs;
    // otherwise asking for yes twice would turn it off. Going from yes to name leaves the sort as
    // it is and changes just the by-name bit.
    if (on != wasOn) {
        // Only turning the sort on outside query mode needs this check. Turning it off, or on
        // while already in query mode, goes straight to the toggle.
        if (on && !(r->state1 & TF_STATE1_QUERYMODE) && !tfCanChangeQueryMode(r)) return 1;
        if (!tfQueryToggleSort(r)) return 1;
    }
    // Written after the last refusal, and cleared for yes and no alike, so a yes that follows a
    // name describes as yes again.
    r->state2 = byName ? r->state2 | TF_STATE2_QUERYSORT_BY_NAME : r->state2 & ~TF_STATE2_QUERYSORT_BY_NAME;
    return 0;
}

int clearQuery(TFModifyContext& ctx, TFReportRecord* r) {
    bool on = false;
    if (!readFlag(ctx, &on)) return 1;
    // A "no" is a valid value that does nothing; it does not bring cleared criteria back.
    if (on) tfQueryClear(r);
    return 0;
}

// A rich-text option (style 7 only): kept in the report's settings and sent to its
// control (message 3070) while it shows one.
int setRichTextOption(TFModifyContext& ctx, const TFRichTextOption& option) {
    TFReportRecord* r = ctx.record;
    // Refused before the value is read. describeRichTextOption applies the same style test, so an
    // option that can be set can also be asked for.
    if (r->processing != kRichTextStyle) return 1;
    int32_t value = 0;
    if (option.number) {
        if (!tfModifyParseLong(&ctx, &value)) return 1;
    } else {
        bool on = false;
        if (!readFlag(ctx, &on)) return 1;
        value = on ? 1 : 0;
    }
    // The settings are written whether or not there is a window, so the value holds for a report
    // that has no control yet. The message below brings an attached control into step, which
    // matters because a describe asks the control first.
    tfSetRichTextOptionValue(tfRichTextSettings(r), option, value);
    if (r->window && GetPropW(r->window, TF_RT_CONTROL_PROPERTY))
        SendMessageW(r->window, TF_RT_MSG_SET, option.code, value);
    ctx.relayout = 1;
    return 0;
}

int setStoragePageSize(TFModifyContext& ctx) {
    ZVLexer* lexer = ctx.lexer;
    ZVRefString* word = zvshrLexNextToken(lexer, ZV_TOKEN_WORD);
    if (!word) word = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    if (!word) return 1;
    // Zero marks a word that matched none of the three. The comparison ignores case, so MEDIUM
    // stores 32767.
    uint16_t size = 0;
    if (_wcsicmp(word->text, u"large") == 0)
        size = 65535;
    else if (_wcsicmp(word->text, u"medium") == 0)
        size = 32767;
    else if (_wcsicmp(word->text, u"default") == 0)
        size = 8192;
    // The token is released before the verdict, so the refused and the accepted path both give it
    // back.
    zvshrRefStringRelease(ctx.heap, word);
    if (!size) return 1;
    ctx.record->storagePageSize = size;
    return 0;
}

// Two words lead to code 3: a shape given as "ellipse" is stored like "oval" and describes as
// oval. The slot is written, and the label marked, only for a known word.
int setLabelShape(TFModifyContext& ctx, uint16_t& slot) {
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    if (!word) word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_STRING);
    if (!word) return 1;
    uint16_t shape = 0;
    if (_wcsicmp(word->text, u"rectangle") == 0)
        shape = 5;
    else if (_wcsicmp(word->text, u"roundrectangle") == 0)
        shape = 6;
    else if (_wcsicmp(word->text, u"oval") == 0 || _wcsicmp(word->text, u"ellipse") == 0)
        shape = 3;
    zvshrRefStringRelease(ctx.heap, word);
    if (!shape) return 1;
    slot = shape;
    ctx.label = 1;
    return 0;
}

int setPointer(TFModifyContext& ctx) {
    // A nonzero result is a refusal, and then no repaint is asked for.
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_POINTER, 0, &ctx.record->pointer)) return 1;
    ctx.repaint = 1;
    return 0;
}

int setPreview(TFModifyContext& ctx) {
    TFReportRecord* r = ctx.record;
    bool on = false;
    if (!readFlag(ctx, &on)) return 1;
    bool nestedOrLabel = (r->state2 & TF_STATE2_NESTED) || r->processing == kLabelStyle;
    // A nested report or a label can be put into preview but not taken out of it: "no" is refused
    // for them before a field changes.
    if (nestedOrLabel && !on) return 1;
    // Preview opens on its first page.
    if (on && !(r->state1 & TF_STATE1_PRINT_PREVIEW))
        r->previewEntry = r->previewPhysicalPage = r->previewContinuation = r->previewContinuationOffset =
            r->previewOffsetY = r->previewAcrossOffset = r->previewAcrossIndex = 0;
    // Must follow the reset above, which looks at the old bit to see whether preview is only now
    // being opened. A yes during preview therefore keeps the current page.
    r->state1 = on ? r->state1 | TF_STATE1_PRINT_PREVIEW : r->state1 & ~TF_STATE1_PRINT_PREVIEW;
    // Nested reports are told on each accepted request, also when this report's own state did not
    // change.
    tfNestedBroadcast(r, TF_NESTED_BROADCAST_PREVIEW, on);
    ctx.printMetrics = 1;
    ctx.relayout = 1;
    return 0;
}

int setZoom(TFModifyContext& ctx) {
    TFReportRecord* r = ctx.record;
    // Styles 3 and 6 take no zoom and refuse before the value is read.
    if (r->processing == 3 || r->processing == 6) return 1;
    int32_t n = 0;
    if (!readNumber(ctx, 1, kLimit, &n)) return 1;
    r->zoom = int16_t(n);
    tfNestedBroadcast(r, TF_NESTED_BROADCAST_ZOOM, n);
    ctx.relayout = 1;
    return 0;
}

int setPreviewZoom(TFModifyContext& ctx) {
    int32_t n = 0;
    // Only the upper limit is tested, because a negative number has a meaning here. Zero is stored
    // and describes as 100.
    if (!tfModifyParseLong(&ctx, &n) || n > kLimit) return 1;
    // A negative zoom asks for the page to fit; the zoom itself stays.
    if (n >= 0) ctx.record->previewZoom = uint16_t(n);
    // Follows the sign on each request. After 80, a value of -1 keeps previewZoom at 80 and turns
    // the fit on; a later 120 stores 120 and turns it off.
    ctx.record->previewZoomToFit = n < 0;
    tfNestedBroadcast(ctx.record, TF_NESTED_BROADCAST_PREVIEW_ZOOM, n);
    // Outside preview the new zoom is only kept, since nothing on screen depends on it yet.
    if (ctx.record->state1 & TF_STATE1_PRINT_PREVIEW) {
        ctx.printMetrics = 1;
        ctx.relayout = 1;
    }
    return 0;
}

int setTimerInterval(TFModifyContext& ctx) {
    int32_t n = 0;
    if (!tfModifyParseLong(&ctx, &n)) return 1;
    // 0 keeps the report's timer at its longest period (60000 ms) once the timer
    // service runs it; the stored value is the one given.
    ctx.record->timerInterval = n;
    return 0;
}

int setRetrieveAsNeeded(TFModifyContext& ctx) {
    TFTableBlock* table = ctx.record->table;
    bool on = false;
    // The flag belongs to the table, so a report without one refuses the change before reading the
    // value, while its describe answers no.
    if (!table || !readFlag(ctx, &on)) return 1;
    table->tableFlags = on ? table->tableFlags | TF_TABLE_RETRIEVE_AS_NEEDED
                           : table->tableFlags & ~TF_TABLE_RETRIEVE_AS_NEEDED;
    return 0;
}

int setPrinterName(TFModifyContext& ctx) {
    TFReportRecord* r = ctx.record;
    if (setText(ctx, r->printerName)) return 1;
    // setText has just succeeded, so the name is not null and its first character can be read. An
    // empty name turns on the use of the default printer; any other name leaves that flag as it
    // was.
    if (!r->printerName[0]) r->printFlags |= TF_PRINT_DEFAULT_PRINTER;
    return 0;
}

// The objects of the old names lose their marks; the new names are resolved and the
// window shows the values they now leave out or bring back.
int setSparse(TFModifyContext& ctx) {
    TFReportRecord* r = ctx.record;
    if (setText(ctx, r->sparseNames)) return 1;
    // Resolving is given only the record, so the new names must already be stored in it.
    tfResolveSparseColumns(r);
    ctx.repaint = 1;
    return 0;
}

// The text compiles as a crosstab list against the columns of the rows that feed the
// crosstab (when it has them): false, with the compiler's message as the request's
// error, when it does not.
bool compilesAgainstSource(TFModifyContext& ctx, const char16_t* text) {
    TFTableBlock* sourceTable = ctx.record->reportObject ? ctx.record->reportObject->BuildSourceTable() : nullptr;
    TFReportRecord* source = sourceTable ? sourceTable->record : nullptr;
    // Without a report object, a source table or a record behind that table there are no columns
    // to check against, and the text is accepted unchecked.
    if (!source) return true;
    // Built on first use and kept in the source record, so later checks find it ready.
    if (!source->exprContext) tfBuildExprContext(source);
    TFExprContext* compile = source->exprContext;
    const char16_t* before = compile->text;
    // The context belongs to the source and outlives this call, so the text is only lent to it and
    // the former one is put back right after the compile. The caller may free the text on refusal,
    // which would otherwise leave the context with a dangling pointer.
    compile->text = text;
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* list = tfCompileExpr(compile, TF_ATTR_LIST, false, error);
    compile->text = before;
    // A text that compiles to a list without items is refused as well, not just one that fails to
    // compile.
    const bool holdsItems = list && list->itemCount > 0;
    // The list served only as a test; its items are not handed to the crosstab. It is freed on the
    // source's heap, not on that of the request.
    if (list) tfFreeExpr(source->heap, list);
    if (holdsItems) return true;
    size_t n = 0;
    // Copying stops at the end of the message, at the request's limit or one character short of
    // the local buffer, whichever comes first. The count then marks the place of the terminator,
    // and an empty message clears the error text.
    for (; error[n] && n < TF_ERROR_TEXT_LIMIT && n + 1 < TF_EXPR_ERROR_SIZE; ++n) ctx.errorText[n] = error[n];
    ctx.errorText[n] = 0;
    return false;
}

// A new columns, rows, values or source names text of the crosstab. A list text must
// compile against the source's columns; the crosstab is built anew from its source
// rows when the request ends (or at the next retrieve, when it has none yet).
int setCrosstabList(TFModifyContext& ctx, uint16_t id) {
    TFReportRecord* r = ctx.record;
    if (!tfIsCrosstabStyle(r->processing)) return 1;
    TFCrosstabRecord* crosstab = tfFindCrosstabObject(r);
    if (crosstab == nullptr) return 1;
    // Source names are stored without the compile check, which is meant for lists.
    if (id == TF_RK_CROSSTAB_SOURCENAMES) {
        if (setText(ctx, crosstab->sourceNames)) return 1;
        // The source's columns take the new names now.
        if (r->reportObject) r->reportObject->BuildSourceTable();
    } else {
        TFAttrValue** slot = id == TF_RK_CROSSTAB_COLUMNS ? &crosstab->columns
                             : id == TF_RK_CROSSTAB_ROWS  ? &crosstab->rows
                                                          : &crosstab->values;
        // A text can only be given to a list that already exists; a missing one refuses before the
        // value is read.
        if (*slot == nullptr) return 1;
        char16_t* text = tfParseStringInModify(&ctx);
        // The order of the tests matters: null has to be ruled out before the first character is
        // read, and an empty string before it is compiled. No slot owns the string yet, so a
        // refusal frees it here.
        if (!text || !*text || !compilesAgainstSource(ctx, text)) {
            zvshrPoolFree(ctx.heap, text);
            return 1;
        }
        // Only the list's text is exchanged. The attribute value around it stays, and the pointer
        // in the crosstab record remains valid.
        zvshrPoolFree(ctx.heap, (*slot)->text);
        (*slot)->text = text;
    }
    // Two marks are needed: this one stays with the record beyond the request, the one in the
    // context is for the end of this request.
    r->flags |= TF_RECORD_CROSSTAB_CHANGED;
    ctx.crosstabChanged = 1;
    return 0;
}

int setProcessing(TFModifyContext& ctx) {
    // A crosstab keeps its style; the value is not even read.
    if (tfIsCrosstabStyle(ctx.record->processing)) return 1;
    if (setNumber(ctx, ctx.record->processing, 0, 9)) return 1;
    ctx.repaint = 1;
    return 0;
}

} // namespace

int tfModifyReportProperty(TFModifyContext& ctx, uint16_t id) {
    TFReportRecord* r = ctx.record;
    // Asked first for each id, so an id with an option entry never reaches the switch. One without
    // an entry gives null and goes on.
    if (const TFRichTextOption* option = tfRichTextOption(id)) return setRichTextOption(ctx, *option);
    // Uses the same index rule as the describe: the distance from the first help id picks the
    // slot.
    if (id >= TF_RK_HELP_TYPEID && id <= TF_RK_HELP_TYPEID_SETSORTEXPR) return setText(ctx, r->helpTopics[id - TF_RK_HELP_TYPEID]);
    switch (id) {
    case TF_RK_COLOR:
        // The limits are those of the type, so each number that can be read is accepted.
        if (setNumber(ctx, r->color, INT32_MIN, INT32_MAX)) return 1;
        ctx.repaint = 1;
        return 0;
    case TF_RK_OLE_CLIENT_CLASS: return setText(ctx, r->oleClientClass);
    case TF_RK_OLE_CLIENT_NAME: return setText(ctx, r->oleClientName);
    case TF_RK_MESSAGE_TITLE: return setText(ctx, r->messageTitle);
    case TF_RK_PROCESSING: return setProcessing(ctx);
    case TF_RK_PRINT_DOCUMENTNAME: return setText(ctx, r->printDocumentName);
    case TF_RK_PRINT_FILENAME: return setText(ctx, r->printFileName);
    case TF_RK_PRINT_PAGE_RANGE: return setText(ctx, r->printPageRange);
    // Margins may be negative as far as this check goes. The indexes run left, right, top, bottom,
    // as the describe reads them.
    case TF_RK_PRINT_MARGIN_LEFT: return setPrintNumber(ctx, r->printMargins[0], INT32_MIN, INT32_MAX, true);
    case TF_RK_PRINT_MARGIN_RIGHT: return setPrintNumber(ctx, r->printMargins[1], INT32_MIN, INT32_MAX, true);
    case TF_RK_PRINT_MARGIN_TOP: return setPrintNumber(ctx, r->printMargins[2], INT32_MIN, INT32_MAX, true);
    case TF_RK_PRINT_MARGIN_BOTTOM: return setPrintNumber(ctx, r->printMargins[3], INT32_MIN, INT32_MAX, true);
    case TF_RK_PRINT_ORIENTATION:
        if (setNumber(ctx, r->printOrientation, 0, 3)) return 1;
        ctx.printMetrics = ctx.relayout = 1;
        return 0;
    case TF_RK_PRINT_PRINTERNAME:
    case TF_RK_PRINTER: return setPrinterName(ctx);
    case TF_RK_PRINT_COLLATE: return setFlag(ctx, r->state2, TF_STATE2_PRINT_COLLATE);
    case TF_RK_PRINT_PAGE_RANGEINCLUDE: return setNumber(ctx, r->pageRangeInclude, 0, 2);
    case TF_RK_POINTER: return setPointer(ctx);
    case TF_RK_TIMER_INTERVAL: return setTimerInterval(ctx);
    case TF_RK_FONT_BIAS:
        if (setNumber(ctx, r->fontBias, 0, 65535)) return 1;
        ctx.repaint = 1;
        return 0;
    case TF_RK_GRID_COLUMNMOVE: return setFlag(ctx, r->state2, TF_STATE2_GRID_COLUMNMOVE);
    case TF_RK_GRID_LINES:
        if (setNumber(ctx, r->gridLines, 0, 65535)) return 1;
        ctx.repaint = 1;
        return 0;
    case TF_RK_HELP_COMMAND: return setNumber(ctx, r->helpCommand, INT16_MIN, INT16_MAX);
    case TF_RK_HELP_FILE: return setText(ctx, r->helpFile);
    // A custom page measures at least 1 each way, so 0 is refused, although the describe would
    // show a 0 held in the record.
    case TF_RK_PRINT_CUSTOMPAGE_WIDTH: return setPrintNumber(ctx, r->customPageWidth, 1, INT32_MAX, false);
    case TF_RK_PRINT_CUSTOMPAGE_LENGTH: return setPrintNumber(ctx, r->customPageLength, 1, INT32_MAX, false);
    case TF_RK_PRINT_BUTTONS: return setFlag(ctx, r->state3, TF_STATE3_PRINT_BUTTONS);
    case TF_RK_PRINT_CANUSEDEFAULTPRINTER: return setFlag(ctx, r->printFlags, TF_PRINT_DEFAULT_PRINTER);
    case TF_RK_PRINT_CLIPTEXT: return setFlag(ctx, r->printFlags, TF_PRINT_CLIPTEXT);
    case TF_RK_PRINT_OVERRIDEPRINTJOB: return setFlag(ctx, r->printFlags, TF_PRINT_OVERRIDE_JOB);
    case TF_RK_PRINT_PROMPT: return setFlag(ctx, r->state2, TF_STATE2_PRINT_PROMPT);
    case TF_RK_PRINT_PREVIEW_BUTTONS: return setFlag(ctx, r->state3, TF_STATE3_PREVIEW_BUTTONS);
    case TF_RK_PRINT_PREVIEW_OUTLINE: return setFlag(ctx, r->state3, TF_STATE3_PREVIEW_OUTLINE);
    case TF_RK_HIDEGRAYLINE: return setFlag(ctx, r->state3, TF_STATE3_HIDEGRAYLINE);
    case TF_RK_NOUSERPROMPT: return setFlag(ctx, r->state2, TF_STATE2_NO_USER_PROMPTS);
    case TF_RK_SCROLLBYPAGE: return setFlag(ctx, r->state3, TF_STATE3_SCROLL_BY_PAGE);
    case TF_RK_SHOWBACKCOLORONXP: return setFlag(ctx, r->state3, TF_STATE3_SHOW_BACKCOLOR_XP);
    case TF_RK_HTMLTF: return setFlag(ctx, r->state3, TF_STATE3_HTMLTF);
    case TF_RK_READONLY: return setFlag(ctx, r->state1, TF_STATE1_READONLY);
    case TF_RK_REPLACETABWITHSPACE: return setFlag(ctx, r->state3, TF_STATE3_REPLACE_TAB);
    case TF_RK_SHOWDEFINITION: return setFlag(ctx, r->state1, TF_STATE1_SHOW_DEFINITION);
    case TF_RK_SELECTED_MOUSE: return setFlag(ctx, r->state1, TF_STATE1_SELECTED_MOUSE);
    case TF_RK_PRINT_PREVIEW: return setPreview(ctx);
    case TF_RK_PRINT_PAPER_SIZE:
        if (setNumber(ctx, r->paperSize, 0, kLimit)) return 1;
        ctx.printMetrics = 1;
        return 0;
    case TF_RK_PRINT_SCALE:
        if (setNumber(ctx, r->printScale, 0, 65535)) return 1;
        ctx.printMetrics = 1;
        return 0;
    case TF_RK_PRINT_COLUMNS:
        if (setNumber(ctx, r->printColumns, 1, kLimit)) return 1;
        ctx.relayout = 1;
        return 0;
    case TF_RK_PRINT_COLUMNS_WIDTH:
        if (setNumber(ctx, r->printColumnWidth, 0, INT32_MAX)) return 1;
        ctx.relayout = 1;
        return 0;
    case TF_RK_PRINT_PAPER_SOURCE: return setNumber(ctx, r->paperSource, 0, kLimit);
    case TF_RK_PRINT_COLOR: return setNumber(ctx, r->printColor, 0, 2);
    case TF_RK_PRINT_COPIES:
        if (setNumber(ctx, r->copies, 0, 65535)) return 1;
        // Zero passes the range check and is then stored as 1, so a request for 0 copies succeeds
        // and describes as 1.
        if (r->copies < 1) r->copies = 1;
        return 0;
    case TF_RK_PRINT_DUPLEX: return setNumber(ctx, r->duplex, 0, 3);
    case TF_RK_PRINT_QUALITY: return setNumber(ctx, r->printQuality, 0, 4);
    case TF_RK_LABEL_NAME:
        if (setText(ctx, r->labelName)) return 1;
        ctx.label = 1;
        return 0;
    case TF_RK_LABEL_WIDTH: return setNumber(ctx, r->labelLayout[TF_LABEL_WIDTH], 0, kLimit);
    case TF_RK_LABEL_HEIGHT: return setNumber(ctx, r->labelLayout[TF_LABEL_HEIGHT], 0, kLimit);
    // Each count names the other as its partner for the limit on labels per sheet, so rows and
    // columns must be passed in opposite order in the two cases.
    case TF_RK_LABEL_ROWS: return setLabelCount(ctx, r, TF_LABEL_ROWS, TF_LABEL_COLUMNS);
    case TF_RK_LABEL_ROWS_SPACING: return setNumber(ctx, r->labelLayout[TF_LABEL_ROWS_SPACING], 0, kLimit);
    case TF_RK_LABEL_COLUMNS: return setLabelCount(ctx, r, TF_LABEL_COLUMNS, TF_LABEL_ROWS);
    case TF_RK_LABEL_COLUMNS_SPACING: return setNumber(ctx, r->labelLayout[TF_LABEL_COLUMNS_SPACING], 0, kLimit);
    case TF_RK_LABEL_ELLIPSE_HEIGHT: return setNumber(ctx, r->labelLayout[TF_LABEL_ELLIPSE_HEIGHT], 0, kLimit);
    case TF_RK_LABEL_ELLIPSE_WIDTH: return setNumber(ctx, r->labelLayout[TF_LABEL_ELLIPSE_WIDTH], 0, kLimit);
    case TF_RK_LABEL_TOPDOWN:
    case TF_RK_LABEL_SHEET: {
        bool on = false;
        if (!readFlag(ctx, &on)) return 1;
        // The value comes from a bool, so the layout word holds exactly 0 or 1.
        r->labelLayout[id == TF_RK_LABEL_TOPDOWN ? TF_LABEL_TOPDOWN : TF_LABEL_SHEET] = on;
        ctx.label = 1;
        return 0;
    }
    case TF_RK_LABEL_SHAPE: return setLabelShape(ctx, r->labelLayout[TF_LABEL_SHAPE]);
    case TF_RK_ROW_RESIZE:
        if (setNumber(ctx, r->rowResize, 0, 65535)) return 1;
        ctx.repaint = 1;
        return 0;
    case TF_RK_PRINT_PREVIEW_RULERS:
        if (setFlag(ctx, r->state1, TF_STATE1_PREVIEW_RULERS)) return 1;
        // Tests the preview bit, not the ruler bit just set: rulers affect the layout only while
        // preview is on, and turning them off then needs the same work as turning them on.
        if (r->state1 & TF_STATE1_PRINT_PREVIEW) ctx.printMetrics = ctx.relayout = 1;
        return 0;
    case TF_RK_PRINT_PREVIEW_ZOOM: return setPreviewZoom(ctx);
    case TF_RK_ZOOM: return setZoom(ctx);
    case TF_RK_RETRIEVE_ASNEEDED: return setRetrieveAsNeeded(ctx);
    case TF_RK_SPARSE: return setSparse(ctx);
    case TF_RK_SYNTAX_MODIFIED:
        if (setFlag(ctx, r->state1, TF_STATE1_SYNTAX_MODIFIED)) return 1;
        // Raised for yes and no alike, but only after the value was accepted.
        ctx.applyToDependents = 1;
        return 0;
    case TF_RK_STORAGEPAGESIZE: return setStoragePageSize(ctx);
    case TF_RK_QUERYMODE: return setQueryMode(ctx, r);
    case TF_RK_QUERYSORT: return setQuerySort(ctx, r);
    case TF_RK_QUERYCLEAR: return clearQuery(ctx, r);
    case TF_RK_HORIZONTALSCROLLPOSITION:
    case TF_RK_HORIZONTALSCROLLPOSITION2:
    case TF_RK_HORIZONTALSCROLLSPLIT:
    case TF_RK_VERTICALSCROLLPOSITION: {
        int32_t value = 0;
        // Without a view there is nothing to scroll, so the change is refused where a describe
        // answers 0. Testing the hooks first also keeps the call below from going through a null
        // pointer.
        if (!r->viewHooks || !tfModifyParseLong(&ctx, &value)) return 1;
        // The hook's result becomes the request's result, so it must keep to 0 for done and
        // nonzero for refused.
        return r->viewHooks->modify(r, id, value);
    }
    case TF_RK_CROSSTAB_COLUMNS:
    case TF_RK_CROSSTAB_ROWS:
    case TF_RK_CROSSTAB_VALUES:
    case TF_RK_CROSSTAB_SOURCENAMES: return setCrosstabList(ctx, id);
    // The width and the height below are stored in the record's view size and raise no mark in the
    // context.
    case TF_RK_DATASTOREWIDTH: return setNumber(ctx, r->viewWidth, 0, INT32_MAX);
    case TF_RK_DATASTOREHEIGHT: return setNumber(ctx, r->viewHeight, 0, INT32_MAX);
    default: return 1;
    }
}
