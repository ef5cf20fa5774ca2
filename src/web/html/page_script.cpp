/*
 * The script of an interactive page (see html_renderer.h): before the data form the
 * block that creates the page's client object and tells it the row counts, the sort,
 * the paging, the selection colour, the page's context and the regional formats,
 * with the shared client classes, the submit form the page posts through and a
 * client column object per column; behind the form the completion that ties the
 * client object to the forms. Template sections are written once a page, or left
 * to the library file of their group when the page loads that file.
 *
 * Texts from the report or the request (the sort, the context, the initial values,
 * the regional patterns) are script-escaped before they stand in a section's string
 * literal.
 */
#include <optional>
#include <string>
#include <vector>

#include "base/decimal_text.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "definition/web_blocks.h"
#include "expr/eval.h"
#include "host/shr/refstring.h"
#include "model/report_callbacks.h"
#include "model/report_expr.h"
#include "model/band_record.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/syscolors.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "web/html/html_renderer.h"
#include "web/html/link_address.h"
#include "web/html/regional_formats.h"
#include "web/html_gen_args.h"
#include "web/js_file.h"
#include "web/markup_escapes.h"
#include "web/page_context.h"
#include "web/text_grid.h"
#include "web/script/expr_script_writer.h"

namespace {

std::u16string scriptEscaped(std::u16string_view text) {
    std::u16string out;
    tfAppendScriptEscaped(out, text);
    return out;
}

// A report without a table counts as having no rows, so the page's state can be written for it
// too.
uint32_t rowsOf(const TFTableBlock* table, int kind) { return table ? tfTableBufferRowCount(table, kind) : 0; }

// Rows of the primary and filter buffers modified since the retrieve.
uint32_t modifiedRows(const TFTableBlock* table) {
    // Deleted rows are left out, as their buffer is counted on its own in SetControlState. Two
    // modified rows in the primary buffer and one in the filter buffer give 3.
    uint32_t count = 0;
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = table ? tfBufferByKind(table, kind) : nullptr;
        for (uint32_t i = 0; buffer && i < buffer->rowCount(); ++i)
            if (buffer->row(i)->trailer.status & TF_ROW_MODIFIED) ++count;
    }
    return count;
}

// The test and parse functions and the sections a column's type needs.
struct ColumnFunctions {
    // The word null is script text, not a missing pointer: a column of a type without functions
    // passes null to the client in both places.
    const char16_t* test = u"null";
    const char16_t* parse = u"null";
    std::vector<const char16_t*> sections;
};

ColumnFunctions functionsOf(uint8_t type) {
    switch (type) {
    // The order is test, parse, sections. Types may name the same section, as the date and time
    // types do; WriteSectionOnce keeps it from being repeated.
    case TF_COL_CHAR: return {u"TF_IsString", u"TF_StringParse", {u"StringManagement", u"TF_FormatString"}};
    case TF_COL_NUMBER:
    case TF_COL_DECIMAL:
    case TF_COL_REAL: return {u"TF_IsNumber", u"TF_FloatParse", {u"NumberManagement", u"TF_FormatNumber"}};
    case TF_COL_DATETIME:
    case TF_COL_TIMESTAMP: return {u"TF_IsDatetime", u"TF_DatetimeParse", {u"DatetimeManagement"}};
    case TF_COL_DATE: return {u"TF_IsDate", u"TF_DateParse", {u"DatetimeManagement"}};
    case TF_COL_TIME: return {u"TF_IsTime", u"TF_TimeParse", {u"DatetimeManagement"}};
    case TF_COL_LONG: return {u"TF_IsNumber", u"TF_IntParse", {u"NumberManagement", u"TF_FormatNumber"}};
    // Parsed like a signed long; the test function alone differs.
    case TF_COL_ULONG: return {u"TF_IsNonNegativeNumber", u"TF_IntParse", {u"NumberManagement", u"TF_FormatNumber"}};
    default: return {};
    }
}

}  // namespace

void TFHTMLRenderer::AppendScriptElement(const std::u16string& text) {
    // Sections left to a library file or already written add nothing to the text, and then no
    // empty SCRIPT element is written.
    if (text.empty()) return;
    TFHTML32& writer = *args_.writer;
    writer.WriteScriptStart(u"JavaScript", nullptr);
    writer.WriteText(text.c_str());
    writer.WriteScriptEnd();
}

void TFHTMLRenderer::WriteSectionOnce(std::u16string* out, const char16_t* section) {
    // The name is recorded before it is known where the section comes from, so one left to a
    // library file is not asked for again either.
    if (!writtenSections_.insert(section).second) return;
    // A section the page's library file holds is that file's, loaded once a page.
    const int32_t group = tfScriptFileGroupOf(section);
    // Zero means the page loads the file and the text is left out; another answer puts the section
    // in the page. The include goes straight to the writer, so it stands ahead of the script still
    // being gathered in out.
    if (group >= 0 && args_.WriteScriptInclude(TFScriptFile(group), *args_.writer, 0) == 0) return;
    AppendSection(out, section);
}

void TFHTMLRenderer::WriteSectionList(std::u16string* out, const std::vector<const char16_t*>& sections) {
    // This clears the template arguments, so a caller sets its own after the list, not before.
    templateArgs_.Reset(-1, -1, nullptr, 0);
    for (const char16_t* section : sections) WriteSectionOnce(out, section);
}

std::u16string TFHTMLRenderer::WriteExprFunction(std::u16string* out, const char16_t* objectName,
                                                 const char16_t* kind, int32_t resultKind,
                                                 const TFAttrValue* expression) {
    // The result is the text to pass as an argument in the client script: the function's name, or
    // null where there is no expression or it has no script form.
    if (!expression) return u"null";
    TFExprScriptWriter translator(args_.switches.javaScript40);
    std::vector<const char16_t*> needed;
    const char16_t* statements = translator.Translate(resultKind, expression, u"result", &needed);
    const std::u16string name = objectName ? objectName : u"";
    if (!statements) {
        *out += u"// could not generate " + std::u16string(kind) + u" expression function for " + name + u"\r\n";
        *out += u"/* " + tfExprSourceComment(expression) + u" */\r\n";
        // An expression that cannot be translated does not stop the page. Its source stays as a
        // script comment and the client object gets null in place of a function.
        return u"null";
    }
    const std::u16string body = statements;
    // The sections the statements call on go into the script ahead of the function that uses them.
    WriteSectionList(out, needed);
    // Object page1, column qty and kind validate make page1_qty_validate; without a name it is
    // page1_validate.
    std::u16string function = args_.objectName + u"_";
    if (!name.empty()) function += name + u"_";
    function += kind;
    templateArgs_.Reset(-1, -1, nullptr, 0);
    // The section is given pointers into the local strings, which therefore have to live until
    // AppendSection has run.
    templateArgs_.body = body.c_str();
    templateArgs_.text = function.c_str();
    AppendSection(out, u"ExprFunction");
    return function;
}

void TFHTMLRenderer::WriteColumnCreation(std::u16string* out, uint32_t column) {
    const TFTableColumn& c = record_->table->columns[column];
    // A deleted column keeps its place in the table but gets no client object; the numbers of the
    // others do not shift.
    if (c.flags & TF_COLF_DELETED) return;
    const ColumnFunctions functions = functionsOf(c.type);
    for (const char16_t* section : functions.sections) WriteSectionOnce(out, section);
    // Both functions are written before the column's creation begins, because they add whole
    // pieces of script to out and reset the template arguments.
    const std::u16string validate = WriteExprFunction(out, c.name, u"validate", TF_SCRIPT_BOOLEAN, c.validation);
    const std::u16string message =
        WriteExprFunction(out, c.name, u"validateMsg", TF_SCRIPT_STRING, c.validationMsg);
    // An initial value stands in a string literal of the page's script.
    const std::u16string initial = c.initial ? u"'" + scriptEscaped(c.initial) + u"'" : u"null";
    templateArgs_.Reset(-1, int32_t(column), nullptr, 0);
    // The text added next completes this section with the column's arguments and the closing
    // bracket, so nothing may be written to out between the two.
    AppendSection(out, u"ColumnCreation");
    *out += u"'" + scriptEscaped(c.name ? c.name : u"") + u"'," + functions.parse + u"," + functions.test + u"," +
            validate + u"," + message + u",null," + initial + u");\r\n";
    // The layout objects that show the column or compute from it, oldest first.
    std::vector<TFObjectRecord*> bound;
    TFDependencyEntry** head = tfColumnDependents(record_, uint16_t(column), false);
    // Collected from the head of the list and then walked backwards, so the entry at the end of
    // the list is written first.
    for (TFDependencyEntry* entry = head ? *head : nullptr; entry; entry = entry->next) bound.push_back(entry->object);
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        if ((*it)->kind == TF_OBJ_COMPUTE) WriteClientCompute(out, column, reinterpret_cast<TFComputeRecord*>(*it));
    }
    // Layout columns are found by going through the bands and comparing the column id, not through
    // the dependents, from which just the computes are taken. They follow the computes in the
    // script.
    for (TFBandRecord* band : tfReportBands(record_))
        for (TFObjectRecord* object = band->firstObject; object; object = object->next)
            if (object->kind == TF_OBJ_COLUMN && reinterpret_cast<TFColumnRecord*>(object)->columnId == column)
                WriteClientColumn(out, column, reinterpret_cast<TFColumnRecord*>(object));
}

void TFHTMLRenderer::SetControlState(bool callback) {
    const TFTableBlock* table = record_->table;
    // Sets up the arguments for the ControlCreation and ControlState sections. They have to be
    // appended before the next Reset, which AppendContextSection and WriteSectionList both do.
    templateArgs_.Reset(-1, -1, nullptr, 0);
    templateArgs_.numbers[0] = int32_t(rowsOf(table, TF_BUFFER_PRIMARY));
    templateArgs_.numbers[1] = int32_t(rowsOf(table, TF_BUFFER_DELETE));
    templateArgs_.numbers[2] = int32_t(rowsOf(table, TF_BUFFER_FILTER));
    templateArgs_.numbers[3] = int32_t(modifiedRows(table));
    templateArgs_.numbers[4] = record_->rowsPerDetail;
    // The sort may come from a posted request.
    scratchTexts_[0] = scriptEscaped(table && table->sortText ? table->sortText : u"");
    // The escaped texts are kept in members because the sections that read them are appended by
    // the caller, after this method has returned.
    templateArgs_.action = scratchTexts_[0].c_str();
    templateArgs_.body = args_.html40 ? u"true" : u"false";
    templateArgs_.displayFormat = callback ? u"TF_PAGING_CALLBACK" : u"TF_PAGING_POSTBACK";
    templateArgs_.flags[0] = args_.switches.fourGLWeb;
    templateArgs_.flags[1] = args_.switches.rowFocusIndicator;
    templateArgs_.flags[2] = false;
    // The slot is a member and may still hold the colour of an earlier call.
    scratchTexts_[1].clear();
    args_.writer->FormatColor(int32_t(GetSysColor(COLOR_HIGHLIGHT)), &scratchTexts_[1]);
    scratchTexts_[1] = scriptEscaped(scratchTexts_[1]);
    templateArgs_.text = scratchTexts_[1].c_str();
}

void TFHTMLRenderer::AppendContextSection(std::u16string* out) {
    std::u16string context;
    TFPageContext(args_).WritePageChangeCall(&context);
    // A slot of its own leaves the sort and the colour of SetControlState in place.
    scratchTexts_[2] = scriptEscaped(context);
    templateArgs_.Reset(-1, -1, nullptr, 0);
    templateArgs_.action = scratchTexts_[2].c_str();
    AppendSection(out, u"AssignContext");
}

void TFHTMLRenderer::WriteSubmitForm() {
    TFHTML32& writer = *args_.writer;
    const std::u16string name = args_.objectName + u"_submitForm";
    // The form is written even without a self link; its action then holds a text that tells what
    // is missing.
    const std::u16string action =
        args_.hasSelfLink && !args_.selfLink.empty() ? args_.selfLink : u"****** ERROR NO SELF LINK SPECIFIED! ******";
    writer.WriteFormStart(name.c_str(), u"POST", action.c_str(), nullptr);
    // The self link's arguments, each evaluated for the current row: URL-encoded when
    // the page asks for it, else as a script would read them; empty when null or when
    // one does not compile.
    std::vector<std::optional<std::u16string>> values;
    // One failure empties the whole set. The resize below brings it back to the argument count, so
    // the loop finds a value or an empty optional for every field and the form has the same fields
    // either way.
    if (!links().SelfLinkArgumentValues(args_.selfLinkArgs, args_.selfLinkArgCount, record_->currentRow, &values))
        values.clear();
    values.resize(args_.selfLinkArgCount);
    for (uint16_t i = 0; i < args_.selfLinkArgCount; ++i) {
        const std::u16string text = values[i].value_or(u"");
        if (args_.encodeSelfLinkArgs) {
            std::u16string encoded;
            tfAppendUrlEncoded(encoded, text);
            writer.WriteHidden(args_.selfLinkArgs[i].name, encoded.c_str(), nullptr, nullptr, true, nullptr);
        } else {
            writer.WriteHidden(args_.selfLinkArgs[i].name, text.c_str(), nullptr, nullptr, false, nullptr);
        }
        writer.WriteBreak();
    }
    const std::u16string actionField = args_.objectName + u"_action";
    const std::u16string contextField = args_.objectName + u"_context";
    // The two fields start as none and empty; they are the places for the action and the context
    // when the page is posted.
    writer.WriteHidden(actionField.c_str(), u"none", nullptr, nullptr, true, nullptr);
    writer.WriteBreak();
    writer.WriteHidden(contextField.c_str(), u"", nullptr, nullptr, true, nullptr);
    writer.WriteBreak();
    writer.WriteFormEnd();
}

void TFHTMLRenderer::WritePageScript() {
    TFHTML32& writer = *args_.writer;
    // Comes before the first section, as both kinds of page below fill their templates from these
    // arguments.
    templateArgs_.SetGenArgs(args_);
    templateArgs_.Reset(-1, -1, nullptr, 0);
    // A callback page is sent the state and the context again, without the classes, the submit
    // form, the formats or the columns.
    if (args_.pageCallbackRendering) {
        std::u16string script;
        SetControlState(true);
        AppendSection(&script, u"ControlState");
        AppendContextSection(&script);
        AppendScriptElement(script);
        return;
    }
    args_.WriteScriptInclude(TF_SCRIPT_FILE_USER, writer, 0);
    // A nonzero answer means the file is not loaded, and the common classes are then written into
    // the page. The user file has no such replacement, so its answer is not looked at.
    if (args_.WriteScriptInclude(TF_SCRIPT_FILE_COMMON, writer, 0) != 0) {
        std::u16string common;
        WriteSectionList(&common, {u"CommonClassHeader", u"CommonClass"});
        AppendScriptElement(common);
    }
    // The form is markup and goes straight to the writer. The common classes are closed in their
    // own element before it, and the main script is begun after it.
    if (!args_.switches.fourGLWeb) WriteSubmitForm();

    std::u16string script;
    SetControlState(false);
    // Creation comes first, since the state and the statements after it work on the client object
    // by its name.
    AppendSection(&script, u"ControlCreation");
    AppendSection(&script, u"ControlState");
    if (tfHasResolver(record_)) {
        script += args_.objectName + u".oZVNETData = null;";
        script += args_.objectName + u".bSubmitted = false;";
    }
    templateArgs_.Reset(-1, -1, nullptr, 0);
    templateArgs_.numbers[0] = record_->processing;
    templateArgs_.numbers[1] = 0;
    templateArgs_.flags[0] = (record_->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
    AppendSection(&script, u"ControlInfo");
    const bool queryMode = (record_->state1 & TF_STATE1_QUERYMODE) != 0;
    templateArgs_.Reset(-1, -1, nullptr, 0);
    // Shared data and query mode exclude each other here: a report in query mode gets no ShareData
    // section even when it renders as the slave.
    if (args_.switches.shareDataRendering && args_.shareDataRenderingAsSlave && !queryMode)
        AppendSection(&script, u"ShareData");
    if (args_.switches.queryModeRendering && queryMode) {
        AppendSection(&script, u"QueryModeOn");
        // Query sort is reported only inside query mode; the state bit alone writes nothing.
        if (record_->state2 & TF_STATE2_QUERYSORT) AppendSection(&script, u"QuerySortOn");
    }
    if (args_.switches.rowFocusIndicator) {
        // No Reset is needed: the arguments were cleared before the ShareData test, and the
        // sections since then set none.
        templateArgs_.numbers[0] = record_->focusOffsetX;
        templateArgs_.numbers[1] = record_->focusOffsetY;
        templateArgs_.flags[0] = record_->focusMode == 1;
        AppendSection(&script, u"RowFocusIndicator");
    }
    AppendContextSection(&script);

    // These texts are locals of the method, so they outlive the sections that point at them. The
    // regional patterns may contain quotes, hence the escaping.
    const std::u16string shortDate = scriptEscaped(tfClientDateFormat(false));
    const std::u16string longDate = scriptEscaped(tfClientDateFormat(true));
    const std::u16string time = scriptEscaped(tfClientTimeFormat());
    templateArgs_.Reset(-1, -1, nullptr, 0);
    templateArgs_.action = shortDate.c_str();
    templateArgs_.displayFormat = time.c_str();
    templateArgs_.body = longDate.c_str();
    AppendSection(&script, u"IntlDateFormats");
    const std::u16string positive = scriptEscaped(tfPositiveCurrencyFormat());
    const std::u16string negative = scriptEscaped(tfNegativeCurrencyFormat());
    // A bare point and a bare comma are localized to get the region's decimal and thousands signs.
    const std::u16string point = scriptEscaped(tfLocalizeNumberPattern(u"."));
    const std::u16string thousands = scriptEscaped(tfLocalizeNumberPattern(u","));
    templateArgs_.Reset(-1, -1, nullptr, 0);
    templateArgs_.action = positive.c_str();
    templateArgs_.body = negative.c_str();
    templateArgs_.displayFormat = point.c_str();
    templateArgs_.editFormat = thousands.c_str();
    AppendSection(&script, u"IntlNumberFormats");
    AppendScriptElement(script);

    // Written as an element of its own; when the section belongs to a loaded library file the text
    // stays empty and no element appears.
    std::u16string trim;
    WriteSectionList(&trim, {u"TF_RightTrim"});
    AppendScriptElement(trim);

    if (args_.switches.inputForm && record_->table) {
        std::u16string columns;
        // Columns count from 1, so descriptor 0 is passed over. The creation comes after the main
        // script, which has made the client object by then.
        for (uint32_t c = 1; c < record_->table->descriptorCount; ++c) WriteColumnCreation(&columns, c);
        AppendScriptElement(columns);
    }
}

void TFHTMLRenderer::WriteFormCompletion() {
    TFHTML32& writer = *args_.writer;
    // The completion is written in the tail mode, and the writer's former mode is put back at the
    // end; a return added between the two would leave the writer in tail mode.
    const int32_t mode = writer.SetScriptMode(TF_SCRIPT_TAIL);
    int32_t first = 0, end = 0, step = 1;
    GetRowRange(&first, &end, &step);
    templateArgs_.Reset(-1, -1, nullptr, 0);
    // The row range serves both sections below, as nothing resets the arguments between them.
    templateArgs_.numbers[0] = first;
    templateArgs_.numbers[1] = end;
    std::u16string script;
    // Left out under the same switch that keeps WritePageScript from writing the submit form, so
    // the script does not refer to a form the page lacks.
    if (!args_.switches.fourGLWeb) AppendSection(&script, u"FormFieldAssign");
    AppendSection(&script, u"ControlCompletion");
    AppendScriptElement(script);
    writer.SetScriptMode(mode);
}

void TFHTMLRenderer::WriteLayerFormControl() {
    templateArgs_.Reset(-1, -1, nullptr, 0);
    // The counter moves on with each call, so no two layers of the page get the same number.
    templateArgs_.numbers[4] = layerCounter_++;
    std::u16string script;
    AppendSection(&script, u"NSLayerFormCtrl");
    AppendScriptElement(script);
}
