/*
 * Describe of the report's own properties (see report_properties.h). Properties
 * whose subsystem does not exist yet (the renderers, the paint service's pages, the
 * crosstab, selection) have no answer, so that the request
 * ends with "!" rather than with an invented value.
 */
#include <algorithm>
#include <string>

#include "definition/describe_lists.h"
#include "definition/report_block.h"
#include "definition/report_properties.h"
#include "host/shr/heap.h"
#include "expr/attr_value.h"
#include "model/describe_append.h"
#include "model/generated_documents.h"
#include "model/describe_context.h"
#include "model/report_keywords.h"
#include "model/report_object.h"
#include "model/report_printer.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/view_hooks.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "model/rich_text_settings.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "rows/rows_text.h"

namespace {

// Answers describe requests about the report itself: tfDescribeReportProperty takes a property id,
// appends the answer to the context's text buffer and returns 0, or returns 1 where there is
// nothing to answer. Plain properties are formatted straight from the record, while rich-text
// options, page rows, generated documents and the written syntax go through the helpers in the
// unnamed namespace. For a rich-text report the control attached to the window is asked before the
// record. The helpers here that can fail do so before they append, so a failed item adds no
// partial text to the buffer.
constexpr uint16_t kRichTextStyle = 7;

// Names the codes that setLabelShape stores: 3, 5 and 6. The 6 has no case of its own, so it reads
// as roundrectangle through the default, and so does a code the modify never stores, such as 0.
const char16_t* shapeWord(uint16_t shape) {
    switch (shape) {
    case 3: return u"oval";
    case 5: return u"rectangle";
    default: return u"roundrectangle";
    }
}

// Counts the columns that still stand in the table. Descriptor 0 is passed over, so a
// descriptorCount of 5 with one of the descriptors 1 to 4 flagged deleted gives 3. A report
// without a table answers 0.
int32_t countedColumns(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table) return 0;
    int32_t n = 0;
    for (uint16_t i = 1; i < table->descriptorCount; ++i)
        if (!(table->columns[i].flags & TF_COLF_DELETED)) ++n;
    return n;
}

// Compares exact sizes, not ranges. setStoragePageSize stores 65535, 32767 or 8192; the 8192 has
// no test here and reads as default, as would another value.
const char16_t* pageSizeWord(uint16_t size) {
    if (size == 65535) return u"large";
    if (size == 32767) return u"medium";
    return u"default";
}

void appendSyntax(TFDescribeContext& ctx) {
    // The buffer starts empty on the record's own heap. WriteSyntax fills it, and the text has to
    // go back to that same heap below.
    TFTextBuffer text{ctx.record->heap, 0, nullptr, 0, 0};
    ctx.record->reportObject->WriteSyntax(text);
    // A null text means that nothing was written and adds an empty string. The syntax goes in
    // through the plain append, not through the escaped one that the string properties use.
    tfDescribeAppendText(&ctx.answer, text.text ? text.text : u"");
    // Freed only after the append has read it; the buffer struct itself is a local and needs no
    // release.
    zvshrPoolFree(ctx.record->heap, text.text);
}

// A rich-text option (style 7 only): asked of the control while the report shows
// one, else as the report keeps it. The initial file is not described.
int describeRichTextOption(TFDescribeContext& ctx, uint16_t id) {
    TFReportRecord* r = ctx.record;
    const TFRichTextOption* option = tfRichTextOption(id);
    // Another style, or an id inside the rich-text range that has no option entry, ends as
    // unanswered before a value is looked for.
    if (r->processing != kRichTextStyle || !option) return 1;
    int32_t value = 0;
    // A window alone is not enough: the property must be set on it before the message is sent. The
    // control's value wins over the kept settings.
    if (r->window && GetPropW(r->window, TF_RT_CONTROL_PROPERTY)) {
        value = int32_t(SendMessageW(r->window, TF_RT_MSG_GET, option->code, 0));
    } else if (const TFRichTextSettings* settings = tfRichTextSettingsOf(r)) {
        value = tfRichTextOptionValue(settings, *option);
    } else {
        // With neither a control nor kept settings the starting value is answered: TF_RT_NO_COLOR
        // for an option that holds a number, else 1 when the option's bit is among
        // TF_RT_DEFAULT_FLAGS.
        value = option->number ? TF_RT_NO_COLOR : (option->bit & TF_RT_DEFAULT_FLAGS) ? 1 : 0;
    }
    // The option's kind decides the wording: a number is written as it is, a flag as yes for a
    // nonzero value.
    if (option->number)
        tfDescribeAppendLong(&ctx.answer, value);
    else
        tfDescribeAppendYesNo(&ctx.answer, value != 0);
    return 0;
}

// The first or last row of the control's page, limited to the rows of the report.
int describeRichTextPageRow(TFDescribeContext& ctx, bool last) {
    TFReportRecord* r = ctx.record;
    // Only the control knows its pages, so without one there is no answer; the table's visible
    // rows are not used in its place.
    if (!r->window || !GetPropW(r->window, TF_RT_CONTROL_PROPERTY)) return 1;
    const int32_t rows = tfRowCount(r);
    const int32_t row = int32_t(SendMessageW(r->window, TF_RT_MSG_PAGE_ROWS, last ? 1 : 0, 0));
    // A control that answers 15 for a report of 12 rows gives 12, and an empty report gives 0.
    tfDescribeAppendLong(&ctx.answer, std::clamp(row, 0, rows));
    return 0;
}

// The first or last row the view shows, limited to the rows of the report.
int describeViewPageRow(TFDescribeContext& ctx, bool last) {
    const TFReportRecord* r = ctx.record;
    const int32_t rows = tfRowCount(ctx.record);
    const TFTableBlock* table = r->table;
    // The table counts rows from 0 and the answer from 1. The lower limit is 1 only when there are
    // rows; with none it is 0, because clamp needs a lower limit that does not pass the upper one.
    // A firstVisibleRow of 4 in 20 rows gives 5; without a table the answer is 1, or 0 for an
    // empty report.
    const int32_t first = std::clamp(table ? table->firstVisibleRow + 1 : 0, rows > 0 ? 1 : 0, rows);
    // The last row is held between the first row and the row count, so the pair never runs
    // backwards. With first at 5 and 20 rows, a lastVisibleRow of 29 gives 20, and one of -1 gives
    // 0, raised to 5.
    const int32_t row = last ? std::clamp(table ? table->lastVisibleRow + 1 : 0, first, rows) : first;
    tfDescribeAppendLong(&ctx.answer, row);
    return 0;
}

// The HTML outputs, the XHTML page, the XML export's documents and the XSL-FO document, generated
// for the answer in the escaped form of every string answer; a document that cannot
// be made fails the item.
int describeGeneratedDocument(TFDescribeContext& ctx, uint16_t id) {
    // The makers are reached through a table of function pointers. Both the whole table and a
    // single maker may be null, and either case ends as unanswered.
    const TFGeneratedDocuments* documents = tfGeneratedDocuments();
    if (!documents) return 1;
    // The chain ends in the DTD without testing for its id, so a further id sent here needs its
    // own test or it would be answered with the DTD.
    auto make = id == TF_RK_DATA_XML         ? documents->xml
                : id == TF_RK_DATA_XMLSCHEMA ? documents->xmlSchema
                : id == TF_RK_DATA_XSLFO     ? documents->xslfo
                : id == TF_RK_DATA_HTML      ? documents->html
                : id == TF_RK_DATA_HTMLTABLE ? documents->htmlTable
                : id == TF_RK_DATA_XHTML     ? documents->xhtml
                                             : documents->xmlDtd;
    std::u16string text;
    // The maker is tested before it is called, and its text is appended only when it reports
    // success, so a half-made document does not reach the answer.
    if (!make || !make(ctx.record, &text)) return 1;
    tfDescribeAppendEscaped(&ctx.answer, text.c_str());
    return 0;
}

} // namespace

// Works in three steps: the rich-text options and the page rows are taken out first, the switch
// then covers the single ids, and its default catches the help topics, which form a run of ids. An
// id that passes all three returns 1.
int tfDescribeReportProperty(TFDescribeContext& ctx, uint16_t id) {
    TFReportRecord* r = ctx.record;
    TFTextBuffer* a = &ctx.answer;
    // Takes the word by value and looks at one bit, so it serves the three state words and the
    // print flags alike.
    auto yesNo = [a](uint32_t word, uint32_t bit) { tfDescribeAppendYesNo(a, (word & bit) != 0); };
    // Strings answer in the escaped form of definition text; a missing one "?".
    auto text = [a](const char16_t* t) {
        if (t) tfDescribeAppendEscaped(a, t);
        else tfDescribeAppendText(a, u"?");
    };
    // For texts where nothing set is an answer in itself: null gives an empty string here, where
    // the lambda above gives "?".
    auto textOrEmpty = [a](const char16_t* t) { tfDescribeAppendEscaped(a, t ? t : u""); };
    // Relies on the option ids lying between these two. An id in the run that has no option entry
    // is refused by the helper.
    if (id >= TF_RK_RICHTEXT_HEADERFOOTER && id <= TF_RK_RICHTEXT_STATUSBAR) return describeRichTextOption(ctx, id);
    if (id == TF_RK_FIRSTROWONPAGE || id == TF_RK_LASTROWONPAGE) {
        // The style decides who is asked. A report of style 7 without its control fails here and
        // does not fall through to the view's rows.
        if (r->processing == kRichTextStyle) return describeRichTextPageRow(ctx, id == TF_RK_LASTROWONPAGE);
        return describeViewPageRow(ctx, id == TF_RK_LASTROWONPAGE);
    }
    switch (id) {
    case TF_RK_ATTRIBUTES: tfDescribeAttributeList(ctx); return 0;
    case TF_RK_BANDS: tfDescribeBandList(ctx); return 0;
    case TF_RK_COLOR: tfDescribeAppendLong(a, r->color); return 0;
    case TF_RK_COLUMN_COUNT: tfDescribeAppendLong(a, countedColumns(r)); return 0;
    case TF_RK_DATA: return tfDescribeDataText(ctx);
    case TF_RK_DATA_HTML:
    case TF_RK_DATA_HTMLTABLE:
    case TF_RK_DATA_XHTML:
    case TF_RK_DATA_XML:
    case TF_RK_DATA_XMLSCHEMA:
    case TF_RK_DATA_XMLDTD:
    case TF_RK_DATA_XSLFO: return describeGeneratedDocument(ctx, id);
    case TF_RK_SYNTAX_DATA: return tfDescribeDataBlock(ctx);
    case TF_RK_FONT_BIAS: tfDescribeAppendLong(a, r->fontBias); return 0;
    case TF_RK_GRID_COLUMNMOVE: yesNo(r->state2, TF_STATE2_GRID_COLUMNMOVE); return 0;
    case TF_RK_GRID_LINES: tfDescribeAppendLong(a, r->gridLines); return 0;
    case TF_RK_HELP_COMMAND: tfDescribeAppendLong(a, r->helpCommand); return 0;
    case TF_RK_HELP_FILE: text(r->helpFile); return 0;
    case TF_RK_HIDEGRAYLINE: yesNo(r->state3, TF_STATE3_HIDEGRAYLINE); return 0;
    // A report without a view stays at the origin: its positions and maxima are 0.
    case TF_RK_HORIZONTALSCROLLMAXIMUM:
    case TF_RK_HORIZONTALSCROLLMAXIMUM2:
    case TF_RK_HORIZONTALSCROLLPOSITION:
    case TF_RK_HORIZONTALSCROLLPOSITION2:
    case TF_RK_HORIZONTALSCROLLSPLIT:
    case TF_RK_VERTICALSCROLLMAXIMUM:
    case TF_RK_VERTICALSCROLLPOSITION:
        // The hook tells these properties apart by the id it is given. Its result is written as
        // the number itself, so it is not read as a success or failure code.
        tfDescribeAppendLong(a, r->viewHooks ? r->viewHooks->describe(r, id) : 0);
        return 0;
    case TF_RK_HTMLTF: yesNo(r->state3, TF_STATE3_HTMLTF); return 0;
    case TF_RK_LABEL_NAME: text(r->labelName); return 0;
    case TF_RK_LABEL_WIDTH: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_WIDTH]); return 0;
    case TF_RK_LABEL_HEIGHT: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_HEIGHT]); return 0;
    case TF_RK_LABEL_COLUMNS: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_COLUMNS]); return 0;
    case TF_RK_LABEL_COLUMNS_SPACING: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_COLUMNS_SPACING]); return 0;
    case TF_RK_LABEL_ROWS: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_ROWS]); return 0;
    case TF_RK_LABEL_ROWS_SPACING: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_ROWS_SPACING]); return 0;
    case TF_RK_LABEL_TOPDOWN: tfDescribeAppendYesNo(a, r->labelLayout[TF_LABEL_TOPDOWN]); return 0;
    case TF_RK_LABEL_SHAPE: tfDescribeAppendText(a, shapeWord(r->labelLayout[TF_LABEL_SHAPE])); return 0;
    case TF_RK_LABEL_SHEET: tfDescribeAppendYesNo(a, r->labelLayout[TF_LABEL_SHEET]); return 0;
    case TF_RK_LABEL_ELLIPSE_HEIGHT: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_ELLIPSE_HEIGHT]); return 0;
    case TF_RK_LABEL_ELLIPSE_WIDTH: tfDescribeAppendLong(a, r->labelLayout[TF_LABEL_ELLIPSE_WIDTH]); return 0;
    case TF_RK_MESSAGE_TITLE: text(r->messageTitle); return 0;
    case TF_RK_NAME:
    // Both properties answer the same fixed word, whatever the record holds.
    case TF_RK_TYPE: tfDescribeAppendText(a, u"tabulaform"); return 0;
    case TF_RK_NESTED: yesNo(r->state2, TF_STATE2_NESTED); return 0;
    case TF_RK_NOUSERPROMPT: yesNo(r->state2, TF_STATE2_NO_USER_PROMPTS); return 0;
    case TF_RK_OBJECTS: tfDescribeObjectList(ctx, false); return 0;
    case TF_RK_OLE_CLIENT_CLASS: text(r->oleClientClass); return 0;
    case TF_RK_OLE_CLIENT_NAME: text(r->oleClientName); return 0;
    case TF_RK_POINTER: tfDescribeAppendAttr(a, r->pointer); return 0;
    case TF_RK_PRINT_BUTTONS: yesNo(r->state3, TF_STATE3_PRINT_BUTTONS); return 0;
    case TF_RK_PRINT_CANUSEDEFAULTPRINTER: yesNo(r->printFlags, TF_PRINT_DEFAULT_PRINTER); return 0;
    case TF_RK_PRINT_CLIPTEXT: yesNo(r->printFlags, TF_PRINT_CLIPTEXT); return 0;
    case TF_RK_PRINT_COLLATE: yesNo(r->state2, TF_STATE2_PRINT_COLLATE); return 0;
    case TF_RK_PRINT_COLOR: tfDescribeAppendLong(a, r->printColor); return 0;
    case TF_RK_PRINT_COLUMNS: tfDescribeAppendLong(a, r->printColumns); return 0;
    case TF_RK_PRINT_COLUMNS_WIDTH: tfDescribeAppendLong(a, r->printColumnWidth); return 0;
    case TF_RK_PRINT_COPIES:
        // A count below 1 is corrected in the record and not just in the answer, so this describe
        // can change the report: 0 copies becomes 1 and stays 1.
        if (r->copies < 1) r->copies = 1;
        tfDescribeAppendLong(a, r->copies);
        return 0;
    case TF_RK_PRINT_CUSTOMPAGE_LENGTH: tfDescribeAppendLong(a, r->customPageLength); return 0;
    case TF_RK_PRINT_CUSTOMPAGE_WIDTH: tfDescribeAppendLong(a, r->customPageWidth); return 0;
    case TF_RK_PRINT_DOCUMENTNAME: text(r->printDocumentName); return 0;
    case TF_RK_PRINT_DUPLEX: tfDescribeAppendLong(a, r->duplex); return 0;
    case TF_RK_PRINT_FILENAME: textOrEmpty(r->printFileName); return 0;
    // The margins are held in the order left, right, top, bottom. tfModifyReportProperty writes
    // them by the same indexes, so the two must change together.
    case TF_RK_PRINT_MARGIN_LEFT: tfDescribeAppendLong(a, r->printMargins[0]); return 0;
    case TF_RK_PRINT_MARGIN_RIGHT: tfDescribeAppendLong(a, r->printMargins[1]); return 0;
    case TF_RK_PRINT_MARGIN_TOP: tfDescribeAppendLong(a, r->printMargins[2]); return 0;
    case TF_RK_PRINT_MARGIN_BOTTOM: tfDescribeAppendLong(a, r->printMargins[3]); return 0;
    case TF_RK_PRINT_ORIENTATION: tfDescribeAppendLong(a, r->printOrientation); return 0;
    case TF_RK_PRINT_OVERRIDEPRINTJOB: yesNo(r->printFlags, TF_PRINT_OVERRIDE_JOB); return 0;
    case TF_RK_PRINT_PAGE_RANGE: textOrEmpty(r->printPageRange); return 0;
    case TF_RK_PRINT_PAGE_RANGEINCLUDE: tfDescribeAppendLong(a, r->pageRangeInclude); return 0;
    case TF_RK_PRINT_PAPER_SIZE: tfDescribeAppendLong(a, r->paperSize); return 0;
    case TF_RK_PRINT_PAPER_SOURCE: tfDescribeAppendLong(a, r->paperSource); return 0;
    case TF_RK_PRINT_PREVIEW: yesNo(r->state1, TF_STATE1_PRINT_PREVIEW); return 0;
    case TF_RK_PRINT_PREVIEW_BUTTONS: yesNo(r->state3, TF_STATE3_PREVIEW_BUTTONS); return 0;
    case TF_RK_PRINT_PREVIEW_OUTLINE: yesNo(r->state3, TF_STATE3_PREVIEW_OUTLINE); return 0;
    case TF_RK_PRINT_PREVIEW_RULERS: yesNo(r->state1, TF_STATE1_PREVIEW_RULERS); return 0;
    // A stored 0 reads as 100. setPreviewZoom accepts 0, so this case does occur.
    case TF_RK_PRINT_PREVIEW_ZOOM: tfDescribeAppendLong(a, r->previewZoom ? r->previewZoom : 100); return 0;
    // The printer the report would print on; "?" when there is none.
    case TF_RK_PRINT_PRINTERNAME:
    case TF_RK_PRINTER:
        // The search runs first, as the condition, and printDevice is read only when it succeeds.
        // A device name left in the record is therefore not answered when no printer is found.
        text(tfFindReportPrinter(r) ? r->printDevice : nullptr);
        return 0;
    case TF_RK_PRINT_PROMPT: yesNo(r->state2, TF_STATE2_PRINT_PROMPT); return 0;
    case TF_RK_PRINT_QUALITY: tfDescribeAppendLong(a, r->printQuality); return 0;
    case TF_RK_PRINT_SCALE: tfDescribeAppendLong(a, r->printScale); return 0;
    case TF_RK_PROCESSING: tfDescribeAppendLong(a, r->processing); return 0;
    case TF_RK_QUERYMODE: yesNo(r->state1, TF_STATE1_QUERYMODE); return 0;
    case TF_RK_QUERYSORT:
        // The by-name bit has to be tested first: querysort=name also turns the sort itself on, so
        // testing the sort bit first would answer yes where name was set.
        if (r->state2 & TF_STATE2_QUERYSORT_BY_NAME)
            tfDescribeAppendText(a, u"name");
        else
            yesNo(r->state2, TF_STATE2_QUERYSORT);
        return 0;
    case TF_RK_READONLY: yesNo(r->state1, TF_STATE1_READONLY); return 0;
    case TF_RK_REPLACETABWITHSPACE: yesNo(r->state3, TF_STATE3_REPLACE_TAB); return 0;
    case TF_RK_RETRIEVE_ASNEEDED:
        // The flag lives in the table, so a report without one answers no and does not fail.
        tfDescribeAppendYesNo(a, r->table && (r->table->tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED));
        return 0;
    case TF_RK_ROW_RESIZE: tfDescribeAppendLong(a, r->rowResize); return 0;
    case TF_RK_ROWS_PER_DETAIL: tfDescribeAppendLong(a, r->rowsPerDetail); return 0;
    case TF_RK_SCROLLBYPAGE: yesNo(r->state3, TF_STATE3_SCROLL_BY_PAGE); return 0;
    case TF_RK_SELECTED_MOUSE: yesNo(r->state1, TF_STATE1_SELECTED_MOUSE); return 0;
    case TF_RK_SHOWBACKCOLORONXP: yesNo(r->state3, TF_STATE3_SHOW_BACKCOLOR_XP); return 0;
    case TF_RK_SHOWDEFINITION: yesNo(r->state1, TF_STATE1_SHOW_DEFINITION); return 0;
    case TF_RK_SPARSE: textOrEmpty(r->sparseNames); return 0;
    case TF_RK_CROSSTAB_COLUMNS:
    case TF_RK_CROSSTAB_ROWS:
    case TF_RK_CROSSTAB_VALUES:
    case TF_RK_CROSSTAB_SOURCENAMES: {
        // The style is tested before the object is searched for, so a report of another style ends
        // as unanswered without a search.
        const TFCrosstabRecord* crosstab = tfIsCrosstabStyle(r->processing) ? tfFindCrosstabObject(r) : nullptr;
        if (crosstab == nullptr) return 1;
        // The three lists are attribute values whose text is the answer. The source names are a
        // text of the crosstab record itself, so this stays null for them and the next choice must
        // test the id first.
        const TFAttrValue* list = id == TF_RK_CROSSTAB_COLUMNS ? crosstab->columns
                                  : id == TF_RK_CROSSTAB_ROWS  ? crosstab->rows
                                  : id == TF_RK_CROSSTAB_VALUES ? crosstab->values
                                                                : nullptr;
        const char16_t* answer = id == TF_RK_CROSSTAB_SOURCENAMES ? crosstab->sourceNames
                                 : list != nullptr                ? list->text
                                                                  : nullptr;
        // A list that is missing, or source names that were never set, answer an empty string;
        // only a missing crosstab fails.
        textOrEmpty(answer);
        return 0;
    }
    // The answer is the number of blocks in the report's heap, not a size in bytes.
    case TF_RK_STORAGE: tfDescribeAppendLong(a, int32_t(zvshrHeapBlockCount(r->heap))); return 0;
    case TF_RK_STORAGEPAGESIZE: tfDescribeAppendText(a, pageSizeWord(r->storagePageSize)); return 0;
    case TF_RK_SYNTAX: appendSyntax(ctx); return 0;
    case TF_RK_SYNTAX_MODIFIED: yesNo(r->state1, TF_STATE1_SYNTAX_MODIFIED); return 0;
    case TF_RK_TIMER_INTERVAL: tfDescribeAppendLong(a, r->timerInterval); return 0;
    case TF_RK_UNITS: tfDescribeAppendLong(a, r->units); return 0;
    // Zero or a negative zoom reads as 100; setZoom itself stores only 1 to 32000.
    case TF_RK_ZOOM: tfDescribeAppendLong(a, r->zoom > 0 ? r->zoom : 100); return 0;
    default:
        // The distance from the first id is the index, so the first one reads helpTopics[0]. The
        // ids must stay in one run, in the order of the array.
        if (id >= TF_RK_HELP_TYPEID && id <= TF_RK_HELP_TYPEID_SETSORTEXPR) {
            text(r->helpTopics[id - TF_RK_HELP_TYPEID]);
            return 0;
        }
        return 1;
    }
}
