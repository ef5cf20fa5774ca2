// The page's client object in Chromium: the library's common classes as the engine
// expands them, the calls a page makes to build its rows, columns and field objects,
// and controls with the event handlers the page writes; the test types, clicks and
// presses buttons through those handlers and reads what the client posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/web_template_resource.h"
#include "host/shr/template_expander.h"
#include "host/shr/wstr.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/client_runtime.h"
#include "tests/web/script_fixture.h"
#include "web/html_template_args.h"
#include "web/script/expr_script_writer.h"

namespace {

using clienttest::jsString;

// A page of three rows of (id key, name, salary, grade by radio buttons, active by a
// check box): the page's sections as the server expands them after the library, with
// the column validation and a computed field (salary times 12) translated from
// expressions.
const char* kServerCalls = R"js(
var htmltf = (typeof HTTF_TabulaformClass == "function") ? new HTTF_TabulaformClass("htmltf") : null;
if (htmltf) {
    htmltf.rowCount = 3; htmltf.deletedCount = 1; htmltf.filteredCount = 0; htmltf.modifiedCount = 0; htmltf.rowsPerLine = 1;
    htmltf.sortString = ""; htmltf.html40 = true; htmltf.pagingMethod = "TF_PAGING_POSTBACK"; htmltf.fourGLWeb = false;
    htmltf.rowFocusIndicator = false; htmltf.callback = false; htmltf.selectionColor = "#3399ff";
}
if (htmltf) { htmltf.processing = 0; htmltf.printPreview = false; }
if (htmltf) htmltf.context = SERVER_CONTEXT;
if (htmltf) htmltf.columns[1] = new HTTF_ColumnClass('id',TF_IntParse,TF_IsNumber,null,null,null,null);
if (htmltf) htmltf.columns[2] = new HTTF_ColumnClass('name',TF_StringParse,TF_IsString,null,null,null,null);
if (htmltf) htmltf.columns[3] = new HTTF_ColumnClass('salary',TF_FloatParse,TF_IsNumber,htmltf_salary_validate,htmltf_salary_validateMsg,null,null);
if (htmltf) htmltf.columns[4] = new HTTF_ColumnClass('grade',TF_IntParse,TF_IsNumber,null,null,null,null);
if (htmltf) htmltf.columns[5] = new HTTF_ColumnClass('active',TF_StringParse,TF_IsString,null,null,null,'N');
if (htmltf) htmltf.gobs["name"] = new HTTF_ColumnGob(htmltf, htmltf.columns[2], "name", 0, 0, 0, TF_FormatString, null, null, false, false, "" == "1", 0, false);
if (htmltf && htmltf.columns[2]) htmltf.columns[2].dependents.push(htmltf.gobs["name"]);
if (htmltf) htmltf.gobs["salary"] = new HTTF_ColumnGob(htmltf, htmltf.columns[3], "salary", 0, 0, 0, TF_FormatNumber, "#,##0.00", "0.00", true, false, "" == "1", 0, false);
if (htmltf && htmltf.columns[3]) htmltf.columns[3].dependents.push(htmltf.gobs["salary"]);
if (htmltf) htmltf.gobs["grade"] = new HTTF_ColumnGob(htmltf, htmltf.columns[4], "grade", 0, 0, 0, TF_FormatNumber, null, null, false, false, "" == "1", 0, false);
if (htmltf && htmltf.columns[4]) htmltf.columns[4].dependents.push(htmltf.gobs["grade"]);
if (htmltf) htmltf.gobs["active"] = new HTTF_ColumnGob(htmltf, htmltf.columns[5], "active", 0, 0, 0, TF_FormatString, null, null, false, false, "" == "1", 0, false);
if (htmltf && htmltf.columns[5]) htmltf.columns[5].dependents.push(htmltf.gobs["active"]);
if (htmltf) htmltf.gobs["yearly"] = new HTTF_ComputeGob(htmltf, "yearly", 0, 0, htmltf_yearly_compute, TF_FormatNumber, "#,##0");
if (htmltf && htmltf.columns[3]) htmltf.columns[3].dependents.push(new HTTF_DependCompute(htmltf.gobs["yearly"]));
if (htmltf) htmltf.rows[0] = new HTTF_RowClass("((1 0 \'1\'))",0,1,"Ann",100,1,"N");
if (htmltf) htmltf.rowInfos[0] = new HTTF_RowInfoClass(htmltf.rows[0].key,1);
if (htmltf) htmltf.rows[1] = new HTTF_RowClass("((1 0 \'2\'))",0,2,"Bob",200,2,"Y");
if (htmltf) htmltf.rowInfos[1] = new HTTF_RowInfoClass(htmltf.rows[1].key,2,"#3399ff",1, " name,#3399ff,#ffffff,salary,#3399ff,#ffffff,");
if (htmltf) htmltf.rows[2] = new HTTF_RowClass("((1 0 \'3\'))",0,3,"Cy",300,1,"Y");
if (htmltf) htmltf.rowInfos[2] = new HTTF_RowInfoClass(htmltf.rows[2].key,3);
if (htmltf) { htmltf.dataFormName = "htmltf_dataForm"; htmltf.submitFormName = "htmltf_submitForm"; htmltf.firstRow = 0; htmltf.endRow = 2; }
if (htmltf && htmltf.pageCompleted) htmltf.pageCompleted();
)js";

// The event attributes of the input sections for row r, column c and object g
// (client events on, no autoselect): kinds "edit" (with case code 1), "input",
// "radio", "checkbox" (on Y, off N), "calendar" and "ddtf" (a drop-down report with
// its list frame).
std::string Events(const std::string& kind, int row, int col, const std::string& gob) {
    // Events opens its statements on the client object with this typeof test, which does not throw
    // for a name that was never declared, so a handler fired before the page's script has run does
    // nothing.
    const std::string r = std::to_string(row), c = std::to_string(col), on = "if (typeof htmltf != 'undefined') ";
    // The text before the handler's first statement, a space, the attribute name, the equals sign
    // and the quote, is exactly 10 characters. The "ddtf" branch relies on this when it cuts the
    // opening off with substr(10) to put its own statement first. The test on htmltf.gobs hands
    // null to itemGainFocus while there is no table of field objects.
    const std::string focus = " onFocus=\"" + on + "{ htmltf.itemGainFocus(" + r + ", " + c + ", this, htmltf.gobs ? "
                              "htmltf.gobs['" + gob + "'] : null); }\"";
    // Holds a return, so it has to be the last statement of the attribute it is put in; statements
    // after it would not run. Its result becomes the handler's result, and false cancels the
    // browser's default action.
    const std::string report = on + "return htmltf.itemClicked(" + r + ", " + c + ", '" + gob + "', 0, 0);";
    // The attribute is left without its closing quote so that a caller can add more statements, as
    // the calendar does. Each use below must close it. Its opening is 9 characters long, which
    // substr(9) in the "ddtf" branch depends on.
    const std::string blur = " onBlur=\"" + on + "htmltf.itemLoseFocus(" + r + ", " + c + ", this);";
    if (kind == "radio" || kind == "checkbox") {
        const std::string set = kind == "checkbox" ? on + "htmltf.setCheckboxValue(this, 'Y', 'N'); " : "";
        // The order counts: a check box first gets its Y or N as value, then the change is marked,
        // then AcceptText takes the value, and the returning report comes last. The value is thus
        // taken at the click, which is why "coded_values" can read the row after click().
        return focus + " onClick=\"" + set + "this.tfChanged = true; " + on + "htmltf.AcceptText(this); " + report +
               "\"" + blur + "\"";
    }
    // The click has three outcomes. If itemClicked gives false, the handler returns false and no
    // list opens. If it gives true and overrideDDTFSelect also gives true, the page has taken over
    // and the handler returns true. If it gives true and the override gives false, the options are
    // emptied, the list is shown and the handler returns false. The options are filled on focus
    // and emptied again on blur.
    if (kind == "ddtf")
        return " onFocus=\"" + on + "htmltf.addDDTFOptions(this, htmltf." + gob + "_options); " + focus.substr(10) +
               " onClick=\"if (typeof htmltf == 'undefined') return true; var clicked = true; clicked = "
               "htmltf.itemClicked(" + r + ", " + c + ", '" + gob + "', 0, 0); var taken = htmltf.overrideDDTFSelect(this); "
               "if (clicked ? !taken : false) { if (this.options) this.options.length = 0; " + on +
               "htmltf.setDDTFVisible('htmltf', true, " + r + ", " + c + ", this, htmltf." + gob + "_options); } "
               "return clicked ? taken : false;\" onChange=\"this.tfChanged = true; " + on + "htmltf.AcceptText(this);\"" +
               " onBlur=\"if (this.options) this.options.length = 0; " + blur.substr(9) + "\"";
    // Unlike the radio and "ddtf" kinds, the change handler here just sets tfChanged and does not
    // call AcceptText. The typed text reaches the row through itemLoseFocus, so a driver has to
    // blur the control before it reads the row.
    std::string out = focus + " onClick=\"" + report + "\" onChange=\"this.tfChanged = true;\"" + blur;
    // Added inside the blur attribute, which is still open here; the quote that ends it follows
    // below.
    if (kind == "calendar") out += " " + on + "htmltf.TF_HideCalendar('htmltf_calFrame');";
    out += "\"";
    // The return passes the method's answer to the browser: false tells it not to insert the
    // letter, because the method has already put the converted one in the text, and true leaves
    // the key to the browser.
    if (kind == "edit") out += " onKeyPress=\"" + on + "return htmltf.TF_EditKeyPressed(event, this, 1);\"";
    return out;
}

// The controls of a row as the column writers make them.
std::string RowControls(int row, const std::string& name, int salary, int grade, bool active) {
    const std::string r = std::to_string(row);
    std::string out;
    // A text control is named by its column and row, so row 0 has name_0. The column number given
    // to Events must be the index used in htmltf.columns, here 2 for the name, since the posted
    // context names columns by that number.
    out += "<INPUT TYPE=\"text\" NAME=\"name_" + r + "\" VALUE=\"" + name + "\"" + Events("input", row, 2, "name") + ">";
    // The added ".00" gives the text that the display format #,##0.00 makes of a whole salary
    // below 1,000: 100 shows as 100.00. A larger salary would also need the thousands comma to
    // match what the client writes.
    out += "<INPUT TYPE=\"text\" NAME=\"salary_" + r + "\" VALUE=\"" + std::to_string(salary) + ".00\"" +
           Events("input", row, 3, "salary") + ">";
    // Both buttons of a row share one name, so the browser keeps them exclusive and a driver tells
    // them apart by index: click('htmltf_grade_0', 1) is the second button of row 0, with value 2.
    for (int v = 1; v <= 2; ++v)
        out += "<INPUT TYPE=\"radio\" NAME=\"htmltf_grade_" + r + "\" " + (v == grade ? " CHECKED" : "") + " VALUE=\"" +
               std::to_string(v) + "\"" + Events("radio", row, 4, "grade") + ">";
    // The state is written twice, as CHECKED and as the value Y or N, and the two must agree,
    // since setCheckboxValue keeps the value in step with the box from the first click on.
    out += "<INPUT TYPE=\"checkbox\" NAME=\"active_" + r + "\" " + (active ? " CHECKED" : "") + " VALUE=\"" +
           (active ? "Y" : "N") + "\"" + Events("checkbox", row, 5, "active") + ">";
    // The computed field has no handlers and changes just when the client recomputes it. The start
    // text is the plain product, 1200 for a salary of 100, while a recomputed one is formatted and
    // reads 1,200.
    out += "<INPUT TYPE=\"text\" NAME=\"yearly_" + r + "\" READONLY VALUE=\"" + std::to_string(salary * 12) + "\">\n";
    return out;
}

// The form's name must equal the submitFormName set in the server's calls. The rows' controls
// stand outside it, so a post carries the action and the context alone: edits reach the server
// through the context text. The replaced submit in the driver reads these two fields by name.
const char* kSubmitForm =
    "<FORM NAME=\"htmltf_submitForm\" METHOD=\"POST\" ACTION=\"staff.cgi\">"
    "<INPUT TYPE=\"hidden\" NAME=\"htmltf_action\" VALUE=\"none\"><INPUT TYPE=\"hidden\" NAME=\"htmltf_context\" "
    "VALUE=\"\"></FORM>\n";

// A button that presses one action for a row, or for no row when the row is -1. The name is built
// from the action, and press() takes the first control with that name, so a second button for the
// same action on a page would not be reached by press().
std::string Button(const std::string& action, int row) {
    // The fourth argument is 0 for a button inside a row and 1 for one outside the rows. The focus
    // is given back after the action, so restoreFocus runs even when buttonPress posted nothing.
    return "<INPUT TYPE=\"button\" NAME=\"b_" + action + "\" VALUE=\"" + action + "\" onClick=\"htmltf.buttonPress('" +
           action + "', " + std::to_string(row) + ", 'b_" + action + "', " + (row >= 0 ? "0" : "1") +
           ", 0); htmltf.restoreFocus();\">\n";
}

// What every driver starts with: the submit is caught instead of sent, the messages
// are kept, and typing goes through the control's own handlers.
const char* kDriverStart = R"js(
var posted = [], messages = [];
HTMLFormElement.prototype.submit = function () {
  posted.push(this.elements['htmltf_action'].value + ' ' + this.elements['htmltf_context'].value);
};
htmltf.validationMessage = function (text) { messages.push(text); };
function control(name, index) { return document.getElementsByName(name)[index || 0]; }
function type(name, text) {
  var el = control(name);
  el.onfocus();
  el.value = text;
  el.onchange();
  el.onblur();
}
function click(name, index) {
  var el = control(name, index);
  el.onfocus();
  el.click();
  el.onblur();
}
function press(action) { control('b_' + action).click(); }
)js";

// Builds whole pages as text for the tests: Script gives the client's code and data, Body the
// matching controls, and Page joins both with a driver. A test may add to or replace the parts
// before it runs the pages in the scratch directory.
class ClientObject : public testtools::ScratchDirTest {
protected:
    ClientObject() : ScratchDirTest("client_object_") {}

    // The library, the functions translated from the expressions, then the server's
    // calls with the server context given.
    static std::string Script(const std::string& serverContext) {
        ScriptReport report;
        // The library's text comes first and the translated functions are appended to the same
        // string, so the calls added at the end find the classes and the functions they pass to
        // the constructors.
        std::u16string script = clienttest::clientRuntimeScript(clienttest::ClientRegional());
        // The names must be those that the server's calls hand to the salary column and the yearly
        // field. In the expressions x is the value being tested or computed, and gettext() gives
        // the refused text: typing -1 makes the message "Salary -1 is below 0".
        const struct {
            const char16_t* name;
            int kind, resultKind;
            const char16_t* source;
        } functions[] = {
            {u"htmltf_salary_validate", 34, 0, u"x >= 0"},
            {u"htmltf_salary_validateMsg", 37, 1, u"\"Salary \" + gettext() + \" is below 0\""},
            {u"htmltf_yearly_compute", 35, 2, u"x * 12"},
        };
        TFWebGenSwitches switches;
        switches.javaScript40 = true;
        TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);
        ZVTemplateExpander* expander = zvshrTemplateExpanderCreate();
        for (const auto& f : functions) {
            TFAttrValue* v = report.Compile(f.source, f.kind);
            TFExprScriptWriter writer(true);
            // A source that does not compile leads to a null body just as a failed translation
            // does, so one check covers both. The loop then goes on, so that one run reports each
            // expression that fails. The writer lives until the end of the turn and so outlasts
            // the expansion that reads the body.
            const char16_t* body = v ? writer.Translate(f.resultKind, v, u"result", nullptr) : nullptr;
            EXPECT_NE(body, nullptr) << zvshrUtf16ToUtf8(f.source);
            if (!body) continue;
            args.Reset(0, 0, nullptr, 0);
            args.text = f.name;
            args.body = body;
            expander->ExpandSection(tfWebTemplate(), u"ExprFunction", &script, &args);
        }
        zvshrTemplateExpanderDestroy(expander);
        std::string calls = kServerCalls;
        // The placeholder is 14 characters long and stands in the calls without quotes, because
        // jsString supplies the quotes and escapes along with the text. Without that, a context
        // holding a quote or a backslash would break the script.
        calls.replace(calls.find("SERVER_CONTEXT"), 14, jsString(zvshrUtf8ToUtf16(serverContext)));
        return zvshrUtf16ToUtf8(script) + calls;
    }

    // The values repeat those of the three HTTF_RowClass calls and must be changed together with
    // them. DeleteRow belongs to row 1; Update, Cancel and Print2 stand outside the rows.
    static std::string Body() {
        return std::string(kSubmitForm) + RowControls(0, "Ann", 100, 1, false) + RowControls(1, "Bob", 200, 2, true) +
               RowControls(2, "Cy", 300, 1, true) + Button("Update", -1) + Button("DeleteRow", 1) +
               Button("Cancel", -1) + Button("Print2", -1);
    }

    // The default context is the shortest server state used here; the client adds its own
    // bracketed group behind it, so a page without edits posts "(htmltf 0)(12 )()".
    static testtools::BrowserPage Page(const std::string& name, const std::string& driver,
                                       const std::string& serverContext = "(htmltf 0)(12 )") {
        testtools::BrowserPage page;
        page.name = name;
        page.script = Script(serverContext);
        page.body = Body();
        // The common start goes first because the drivers use its posted and messages lists and
        // its helpers. A driver has to end by calling tfReport with the values the test compares.
        page.driver = std::string(kDriverStart) + driver;
        return page;
    }
};

// The context posted for typed texts holding the context's quotes, its escape
// character, a backslash, markup, a letter outside ASCII and a plus sign: each text
// comes back whole, tilde-escaped, beside the server's own state.
TEST_F(ClientObject, TheContextCarriesEachEditedRowWithItsKeyAndEscapedTexts) {
    // The server's state itself holds quotes and a tilde escape, so it also shows that the client
    // sends this text back unchanged and does not escape it a second time.
    const std::string server = "(htmltf 0)(12 (DeleteRow ((1 0 '9')))(InsertRow 3 ((1 1 )(2 0 'N~'ew')))"
                               "(SelectRow ((1 0 '2')) 1 2 1))";
    // An edited row is posted as its index, its key and its changed columns. In "edits" a tilde is
    // put before quotes and tildes, so O'Brien becomes O~'Brien, while the backslash and the
    // markup pass as they are. "several_columns" types the salary first, yet column 2 is posted
    // before column 3, and an emptied name is posted as ''. With no edits the group stays, as an
    // empty pair of brackets.
    const struct {
        const char* name;
        const char* driver;
        const char* posted;   // after the server's context
    } cases[] = {
        {"edits",
         "type('name_0', \"O'Brien \\\"q\\\" \\\\ ~n\"); type('name_1', '<\\/script> \\u00e9 a+b');"
         "type('salary_2', '1234.5'); press('Update');",
         "Update SERVER((ModifyRow 0 ((1 0 '1')) ((2 0 'O~'Brien ~\"q~\" \\ ~~n')))"
         "(ModifyRow 1 ((1 0 '2')) ((2 0 '</script> \xc3\xa9 a+b')))"
         "(ModifyRow 2 ((1 0 '3')) ((3 0 '1234.5'))))"},
        {"delete_row", "type('name_1', 'x'); press('DeleteRow');",
         "DeleteRow SERVER((ModifyRow 1 ((1 0 '2')) ((2 0 'x')))(row 1 ((1 0 '2'))))"},
        {"several_columns", "type('salary_0', '5'); type('name_0', ''); press('Update');",
         "Update SERVER((ModifyRow 0 ((1 0 '1')) ((2 0 '')(3 0 '5'))))"},
        {"cell_sort_selection",
         "htmltf.hostWrapper = true; control('name_2').onfocus(); htmltf.setSort(\"salary D, name 'A'\");"
         "htmltf.selectRow(0, true); htmltf.selectRow(1, false); htmltf.selectRow(2, false); press('Update');",
         "Update SERVER((currentrow 2)(currentcol 2)(sortString 'salary D, name ~'A~'')"
         "(SelectRow ((1 0 '1')) 0 1 1)(SelectRow ((1 0 '2')) 1 2 0))"},
        {"query_mode",
         "htmltf.queryMode = true; htmltf.querySort = true; type('salary_0', '> 100'); type('name_1', 'B%');"
         "press('Update');",
         "Update SERVER((QuerySort 0 ((1 0 '1')) ((3 0 '> 100')))(Query 1 ((1 0 '2')) ((2 0 'B%'))))"},
        {"nothing_changed", "press('PageNext');", "PageNext SERVER()"},
    };
    // "cell_sort_selection" posts selection changes alone: row 1 starts out selected, so clearing
    // it gives a 0, row 0 becomes selected and gives a 1, and clearing row 2, which was not
    // selected, adds nothing. In "query_mode" the column checks do not apply, so "> 100" is
    // accepted for the number column; the first row is posted as QuerySort and the next as Query.
    std::vector<testtools::BrowserPage> pages;
    for (const auto& c : cases) {
        std::string driver = c.driver;
        // The posts are joined with a bar, so a second submit would show up as a second entry and
        // fail the comparison.
        pages.push_back(Page(c.name, driver + "tfReport({posted: posted.join('|'), messages: messages.join('|')});",
                             server));
        // The extra button is added to each page, though just "nothing_changed" presses it; an
        // unpressed button adds nothing to the context.
        pages.back().body += Button("PageNext", -1);
    }
    // The pages run together and the findings are looked up by page name, so the names within one
    // table have to differ.
    auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.posted;
        // Each expected text must contain the six-letter word SERVER: without it find would give
        // npos and replace would throw. Just the first occurrence is replaced.
        expected.replace(expected.find("SERVER"), 6, server);
        EXPECT_EQ(findings[c.name]["errors"], "");
        EXPECT_EQ(findings[c.name]["messages"], "");
        EXPECT_EQ(findings[c.name]["posted"], expected);
    }
}

// Typed texts and clicks as the client takes them: refused by the column's type, its
// required switch or its translated validation rule (told through the page's
// replaceable message method, the row kept and nothing posted), shown in the display
// format after the edit and the edit format during it, with the computed field over
// the column brought up to date; coded values from radio buttons and check boxes;
// an edit column's code table taking display values for data values and refusing
// others; the column's case on typed letters; Cancel taking the page's edits back.
TEST_F(ClientObject, EditsAreValidatedFormattedAndComputedAsTheColumnsSay) {
    // In "refused_salary" the -1 is a number but fails x >= 0, so the row keeps 100 and Update
    // posts nothing until 50 is typed. In "formats_and_dependents" 2000 shows as 2,000.00 and the
    // yearly field as 24,000, and focus turns the salary into 2000.00. In "letter_case" a becomes
    // A under code 1 and Q becomes q under code 2, -1 leaves the key alone, and the r is dropped
    // because the text already has its three letters.
    const struct {
        const char* name;
        const char* driver;   // ends with the findings it reports
        // Findings are compared as text, whatever their type in the script: the number 100 is
        // expected as "100" and a boolean as "true". "coded_values" therefore reports typeof as
        // well, to tell the number 2 from the letter.
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {"refused_salary",
         "type('salary_0', '-1'); press('Update'); var kept = htmltf.rows[0][3], first = posted.length;"
         "type('salary_0', '50'); press('Update');"
         "tfReport({kept: kept, first: first, messages: messages.join('|'), posted: posted.join('|')});",
         {{"kept", "100"},
          {"first", "0"},
          {"messages", "Salary -1 is below 0"},
          {"posted", "Update (htmltf 0)(12 )((ModifyRow 0 ((1 0 '1')) ((3 0 '50'))))"}}},
        {"type_and_required",
         "type('salary_1', 'abc'); var a = htmltf.rows[1][3];"
         "type('salary_2', ''); tfReport({a: a, b: htmltf.rows[2][3], messages: messages.join('|'),"
         "changed: JSON.stringify(htmltf.changed)});",
         {{"a", "200"},
          {"b", "300"},
          {"messages", "Item 'abc' does not pass the validation test.|Value required for this item."},
          {"changed", "{}"}}},
        {"formats_and_dependents",
         "type('salary_0', '2000'); var shown = control('salary_0').value, yearly = control('yearly_0').value;"
         "control('salary_0').onfocus(); tfReport({shown: shown, yearly: yearly, editing: control('salary_0').value,"
         "value: htmltf.rows[0][3], modified: htmltf.rows[0][0].modified, other: htmltf.rows[1][0].modified});",
         {{"shown", "2,000.00"},
          {"yearly", "24,000"},
          {"editing", "2000.00"},
          {"value", "2000"},
          {"modified", "true"},
          {"other", "false"}}},
        {"coded_values",
         "click('htmltf_grade_0', 1); var grade = htmltf.rows[0][4]; click('active_0'); var on = htmltf.rows[0][5];"
         "click('active_0'); var off = htmltf.rows[0][5]; click('active_1');"
         "tfReport({grade: typeof grade + ' ' + grade, on: on, off: off, unchecked: htmltf.rows[1][5]});",
         {{"grade", "number 2"}, {"on", "Y"}, {"off", "N"}, {"unchecked", "N"}}},
        {"code_table",
         "htmltf.gobs['name'].codeTable = [['Full time', 'F'], ['Part time', 'P']];"
         "htmltf.gobs['name'].codeTableValidate = TF_IsValidDisplayOrDataValue;"
         "type('name_0', 'Part time'); var shown = control('name_0').value; type('name_1', 'F');"
         "type('name_2', 'Other');"
         "tfReport({values: [htmltf.rows[0][2], htmltf.rows[1][2], htmltf.rows[2][2]].join(','), shown: shown,"
         "messages: messages.join('|')});",
         {{"values", "P,F,Cy"}, {"shown", "Part time"}, {"messages", "Item 'Other' does not pass the validation test."}}},
        {"letter_case",
         "var el = control('name_0'); el.value = 'b'; el.selectionStart = el.selectionEnd = 1;"
         "var taken = TF_EditKeyPressed(new KeyboardEvent('keypress', {key: 'a'}), el, 1);"
         "TF_EditKeyPressed(new KeyboardEvent('keypress', {key: 'Q'}), el, 2);"
         "var left = TF_EditKeyPressed(new KeyboardEvent('keypress', {key: 'z'}), el, -1);"
         "el.maxLength = 3; TF_EditKeyPressed(new KeyboardEvent('keypress', {key: 'r'}), el, 1);"
         "tfReport({value: el.value, taken: taken, left: left});",
         {{"value", "bAq"}, {"taken", "false"}, {"left", "true"}}},
        {"cancel",
         "type('name_0', 'Zed'); type('salary_0', '5'); click('active_0'); press('Cancel');"
         "var after = [htmltf.rows[0][2], htmltf.rows[0][3], htmltf.rows[0][5], control('name_0').value,"
         "control('salary_0').value, control('yearly_0').value, control('active_0').checked].join(',');"
         "press('Update'); tfReport({after: after, posted: posted.join('|')});",
         {{"after", "Ann,100,N,Ann,100.00,1,200,false"}, {"posted", "Update (htmltf 0)(12 )()"}}},
    };
    // In "code_table" the display value Part time is stored as P, the data value F is stored as it
    // is, and Other is refused, so row 2 keeps Cy. The "cancel" result is joined with commas, so
    // the "1,200" in it is one value, the yearly field in its format. The Update after it posts an
    // empty group, which shows that no edit was left behind.
    std::vector<testtools::BrowserPage> pages;
    for (const auto& c : cases) pages.push_back(Page(c.name, c.driver));
    auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findings[c.name]["errors"], "");
        // The key is added to the failure text because one page reports several findings and the
        // trace names just the page.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(findings[c.name][key], value) << key;
    }
}

// Buttons: the server's actions post once with their row, the row actions take the
// current row from a button outside the rows, Cancel stays on the page, and the
// actions the server does not perform go to the page's replaceable method.
TEST_F(ClientObject, ButtonsPostTheServersActionsAndHandTheOthersToThePage) {
    // The row posted depends on where the button stands. InsertRow in row 2 posts (row 2), and
    // DeleteRow adds the row's key. With 1 as the fourth argument the button is outside the rows,
    // so the row passed, -1 or 0, is not used and the focused row 2 is posted instead. InsertRow
    // from the header with nothing focused posts no row at all. "page_next" presses twice and
    // expects one post.
    const struct {
        const char* name;
        const char* driver;
        const char* posted;
        const char* asked;   // what the page's clientAction was asked
    } cases[] = {
        {"page_next", "press('PageNext'); press('PageNext');", "PageNext (htmltf 0)(12 )()", ""},
        {"insert_in_row", "press('InsertRow');", "InsertRow (htmltf 0)(12 )((row 2))", ""},
        {"delete_current", "control('name_2').onfocus(); htmltf.buttonPress('DeleteRow', -1, 'b', 1, 0);",
         "DeleteRow (htmltf 0)(12 )((row 2 ((1 0 '3'))))", ""},
        // A header button carries the page's first row, not the row acted on.
        {"delete_from_header", "control('name_2').onfocus(); htmltf.buttonPress('DeleteRow', 0, 'b', 1, 0);",
         "DeleteRow (htmltf 0)(12 )((row 2 ((1 0 '3'))))", ""},
        {"insert_from_header", "htmltf.buttonPress('InsertRow', 0, 'b', 1, 0);", "InsertRow (htmltf 0)(12 )()", ""},
        {"client_actions",
         "htmltf.clientAction = function (a, r, n) { asked.push(a + ' ' + r + ' ' + n); return true; };"
         "press('Print2'); press('Filter'); press('SaveRowsAs'); press('Preview'); press('Ruler');",
         "", "Print2 -1 b_Print2|Filter -1 b_Filter|SaveRowsAs -1 b_SaveRowsAs|Preview -1 b_Preview|Ruler -1 b_Ruler"},
        {"defaults_do_nothing",
         "press('Print2'); press('Cancel'); htmltf.buttonPress('', -1, 'b', 1, 0); htmltf.buttonPress('Unknown', -1, 'b', 1, 0);",
         "", ""},
    };
    std::vector<testtools::BrowserPage> pages;
    for (const auto& c : cases) {
        // The asked list is declared ahead of the case's driver because a replaced clientAction
        // pushes into it, and because it is reported even where clientAction was not replaced;
        // there it stays empty.
        pages.push_back(Page(c.name, std::string("var asked = [];") + c.driver +
                                         "tfReport({posted: posted.join('|'), asked: asked.join('|')});"));
        // These actions have no button in Body. Their row is -1, which is the row clientAction is
        // expected to be told.
        for (const char* action : {"PageNext", "Filter", "SaveRowsAs", "Preview", "Ruler"})
            pages.back().body += Button(action, -1);
        // This one stands in row 2, so its press has a row of its own and needs no focused
        // control.
        pages.back().body += Button("InsertRow", 2);
    }
    auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findings[c.name]["errors"], "");
        EXPECT_EQ(findings[c.name]["posted"], c.posted);
        EXPECT_EQ(findings[c.name]["asked"], c.asked);
    }
}

// A page made for Internet Explorer with the dynamic event hook: its controls carry
// the hook's attributes and no handlers, a drop-down column has its list frame and a
// date column the calendar frame; one made for Netscape 4 wraps controls in layer
// forms and disables read-only radio buttons with the fixed click handler. Both run
// without a script error, and the hooked controls, the list and the calendar work.
TEST_F(ClientObject, InternetExplorerAndNetscapeFourPagesRunTheirControls) {
    // Two more columns: a department from a drop-down report, a hire date with a
    // drop-down calendar.
    const std::string columns = R"js(
htmltf.columns[6] = new HTTF_ColumnClass('dept',TF_StringParse,TF_IsString,null,null,null,null);
htmltf.gobs["dept"] = new HTTF_ColumnGob(htmltf, htmltf.columns[6], "dept", 0, 0, 0, TF_FormatString, null, null, false, false, false, 0, false);
htmltf.columns[6].dependents.push(htmltf.gobs["dept"]);
htmltf.dept_options = [["Sales","S"],["Research","R"]];
htmltf.columns[7] = new HTTF_ColumnClass('hired',TF_DateParse,TF_IsDate,null,null,null,null);
htmltf.gobs["hired"] = new HTTF_ColumnGob(htmltf, htmltf.columns[7], "hired", 0, 0, 0, TF_FormatDate, "yyyy-mm-dd", "yyyy-mm-dd", false, false, true, 0, true);
htmltf.columns[7].dependents.push(htmltf.gobs["hired"]);
for (var r = 0; r < 3; ++r) { htmltf.rows[r][6] = "S"; htmltf.rows[r][7] = new TF_DateClass(109, 2, 5); }
)js";
    // The hook's attributes in the order the writers give them.
    const std::string hooked =
        "<INPUT TYPE=\"text\" NAME=\"name_0\" VALUE=\"Ann\" rowno=0 colno=2 gobname=\"name\" casetype=1 bandid=0 "
        "grouplevel=0 tabseq=10>"
        "<INPUT TYPE=\"checkbox\" NAME=\"active_0\" VALUE=\"N\" rowno=0 colno=5 gobname=\"active\" checkvalue=\"Y\" "
        "uncheckvalue=\"N\" bandid=0 grouplevel=0 tabseq=20>"
        "<INPUT TYPE=\"text\" NAME=\"yearly_0\" READONLY VALUE=\"1200\" rowno=0 gobname=\"yearly\" bandid=0 "
        "grouplevel=0 iscomp=1>"
        "<SPAN rowno=0 gobname=\"note\" bandid=0 grouplevel=0>note</SPAN>"
        "<INPUT TYPE=\"button\" NAME=\"b_Update\" VALUE=\"Update\" rowno=-1 gobname=\"b_Update\" bandid=1 "
        "grouplevel=0 tfaction=\"Update\">\n";
    // The two placeholders are filled further down, once the template sections are expanded. The
    // number ending each detail id is the index into dept_options, so dept_detail_1 stands for
    // ["Research","R"], whose first part is shown and whose second is stored.
    const std::string dropDown =
        "<INPUT TYPE=\"text\" NAME=\"dept_0\" VALUE=\"Sales\" READONLY" + Events("ddtf", 0, 6, "dept") + ">\n"
        "<iframe src=\"javascript:false;\" id=\"htmltf_dept_frame\" marginheight=\"0\" marginwidth=\"0\" noresize "
        "frameborder=\"0\" scrolling=\"no\" style=\"position:absolute;display:none;\"></iframe>\r\n"
        "<div id=\"htmltf_dept_ddtf\" style=\"position:absolute;display:none;width:100px;height:60px;\" "
        "DDTF_EVENTS>\r\n<script language=\"JavaScript\">\r\nDDTF_SCRIPT\r\n</script>\r\n"
        "<div id=\"dept_detail_0\">Sales</div><div id=\"dept_detail_1\"><span>Research</span></div></div>\n";
    // The frame's id must be the one that the blur handler from Events passes to TF_HideCalendar.
    // The shown date is the row's TF_DateClass(109, 2, 5): years count from 1900 and months from
    // 0, which gives 5 March 2009.
    const std::string calendar =
        "<INPUT TYPE=\"text\" NAME=\"hired_0\" VALUE=\"2009-03-05\"" + Events("calendar", 0, 7, "hired") + ">\n"
        "<iframe src=\"javascript:false;\" style=\"display:none;position:absolute;width:172px;height:182px;"
        "z-index:32767;\" id=\"htmltf_calFrame\" marginheight=\"0\" marginwidth=\"0\" noresize frameborder=\"0\" "
        "scrolling=\"no\" onblur=\"{this.style.display='none';}\"></iframe>\r\n";
    // Netscape 4: the layer forms around controls and a read-only radio group.
    const std::string layers =
        "<SPAN STYLE=\"position:absolute;left:0px\"><FORM NAME=\"htmltf_form1\" METHOD=\"\" ACTION=\"\">"
        "<INPUT TYPE=\"text\" NAME=\"name_0\" VALUE=\"Ann\"" + Events("edit", 0, 2, "name") + "></FORM></SPAN>"
        "<SPAN><INPUT TYPE=\"radio\" NAME=\"htmltf_grade_0_0\"  CHECKED VALUE=\"1\" DISABLED "
        "onClick=\"{if (HTTF_TabulaformClass.isNav4 == false) return false;}\">"
        "<INPUT TYPE=\"radio\" NAME=\"htmltf_grade_1_0\"  VALUE=\"2\" DISABLED "
        "onClick=\"{if (HTTF_TabulaformClass.isNav4 == false) return false;}\"></SPAN>\n" +
        Button("Update", -1);

    // The list frame's events and script, as the frame writer expands them.
    TFWebGenSwitches switches;
    TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);
    std::u16string events, frameScript;
    // The object name has to be dept, as in htmltf.gobs and in the ids of the list's elements, or
    // the expanded events and script would not refer to the list written above.
    args.Reset(-1, -1, u"dept", 0);
    args.numbers[0] = 2;
    args.text = u"htmltf";
    clienttest::expandSections(&events, args, {u"InputEventsDDTF"});
    clienttest::expandSections(&frameScript, args, {u"DropDownTFFrame"});
    std::string ddtf = dropDown;
    // Both placeholders are 11 characters long and occur once. They are filled in a copy, after
    // conversion to UTF-8, because the page's body is held as UTF-8 while the sections expand to
    // UTF-16.
    ddtf.replace(ddtf.find("DDTF_EVENTS"), 11, zvshrUtf16ToUtf8(events));
    ddtf.replace(ddtf.find("DDTF_SCRIPT"), 11, zvshrUtf16ToUtf8(frameScript));

    // hookElementsEvent has to come first: the controls carry no handlers in their markup, so
    // onfocus would be null until the hook sets it from the attributes. The two key presses come
    // after the name has lost focus, so they change the shown text to ZedQX while the row keeps
    // Zed. The report waits 400 ms and reads the calendar frame's display then, so hiding done
    // after the call returns is still seen; the other values are taken at their own step.
    testtools::BrowserPage ie = Page("internet_explorer", R"js(
htmltf.hookElementsEvent();
var typed = control('name_0'), box = control('active_0');
typed.onfocus(); typed.value = 'Zed'; typed.onchange(); typed.onblur();
box.onfocus(); box.click(); box.onblur();
var upper = TF_EditKeyPressed(new KeyboardEvent('keypress', {key: 'q'}), typed, +typed.getAttribute('casetype'));
typed.onkeypress(new KeyboardEvent('keypress', {key: 'x'}));
var computeTakesNoFocus = typeof control('yearly_0').onfocus == 'function';
var dept = control('dept_0');
dept.onfocus(); dept.click();
var listShown = document.getElementById('htmltf_dept_ddtf').style.display;
document.getElementById('dept_detail_1').firstChild.dispatchEvent(new MouseEvent('click', {bubbles: true}));
var listAfter = document.getElementById('htmltf_dept_ddtf').style.display, deptValue = htmltf.rows[0][6];
dept.onblur();
var hired = control('hired_0'), frame = document.getElementById('htmltf_calFrame');
hired.onfocus(); hired.click();
var calendarShown = frame.style.display, month = frame.contentWindow.document.getElementById('month').textContent;
var day = frame.contentWindow.document.querySelector('[data-day="15"]');
day.dispatchEvent(new MouseEvent('click', {bubbles: true}));
var picked = hired.value, pickedValue = TF_ContextValueText(htmltf.rows[0][7]);
hired.onfocus(); hired.onblur(); TF_HideCalendar('htmltf_calFrame');
frame.style.display = 'block'; TF_HideCalendar('htmltf');
control('b_Update').click();
setTimeout(function () {
  tfReport({posted: posted.join('|'), key: typed.value, compute: computeTakesNoFocus, listShown: listShown,
    listAfter: listAfter, dept: deptValue, deptShown: dept.value, calendarShown: calendarShown, month: month,
    picked: picked, pickedValue: pickedValue, calendarAfter: frame.style.display, upper: upper});
}, 400);
)js");
    // Appended after the server's calls because it adds to the columns, field objects and rows
    // they create.
    ie.script += columns;
    // Replaces the usual body, keeping just the submit form: the ordinary rows also hold a name_0
    // and a b_Update, and control() would find those first. Rows 1 and 2 still exist as data but
    // have no controls on this page.
    ie.body = std::string(kSubmitForm) + hooked + ddtf + calendar;

    // The handler is called directly because a disabled button gets no click from the browser. In
    // Chromium isNav4 is false, so the handler returns false; were it true, the handler would
    // return undefined.
    testtools::BrowserPage nav4 = Page("netscape_four", R"js(
var radio = control('htmltf_grade_1_0'), refused = radio.onclick();
var typed = control('name_0');
typed.onfocus(); typed.value = 'Zed'; typed.onchange(); typed.onblur();
press('Update');
tfReport({posted: posted.join('|'), refused: refused, isNav4: HTTF_TabulaformClass.isNav4, grade: htmltf.rows[0][4]});
)js");
    // The name control sits in a form of its own here. The driver still finds it, since
    // getElementsByName searches the whole document, and the edit is posted through the submit
    // form's context.
    nav4.body = std::string(kSubmitForm) + layers;

    auto findings = testtools::runBrowserPages(dir, {ie, nav4});
    auto& i = findings["internet_explorer"];
    EXPECT_EQ(i["errors"], "");
    // One post gathers the four ways of editing, in column order: the typed name (2), the check
    // box turned from N to Y (5), the list's data value R (6) and the picked day as text (7). The
    // letters added by the later key presses are not in it.
    EXPECT_EQ(i["posted"], "Update (htmltf 0)(12 )((ModifyRow 0 ((1 0 '1')) ((2 0 'Zed')(5 0 'Y')(6 0 'R')(7 0 '2009-03-15'))))");
    EXPECT_EQ(i["key"], "ZedQX") << "the hooked case type";
    // False means the key was handled and the browser must not add its own q behind the converted
    // Q.
    EXPECT_EQ(i["upper"], "false");
    // True means that the hook gave the computed field a focus handler, although the field has no
    // column number.
    EXPECT_EQ(i["compute"], "true");
    EXPECT_EQ(i["listShown"], "block");
    EXPECT_EQ(i["listAfter"], "none");
    // The row holds the data value, while the control shows the display value checked next; the
    // two come from one entry of dept_options.
    EXPECT_EQ(i["dept"], "R");
    EXPECT_EQ(i["deptShown"], "Research");
    EXPECT_EQ(i["calendarShown"], "block");
    EXPECT_EQ(i["month"], "March 2009");
    EXPECT_EQ(i["picked"], "2009-03-15");
    // Read from the row's date object through TF_ContextValueText, so it shows that the pick
    // changed the row as well as the text of the control.
    EXPECT_EQ(i["pickedValue"], "2009-03-15");
    EXPECT_EQ(i["calendarAfter"], "none");
    auto& n = findings["netscape_four"];
    EXPECT_EQ(n["errors"], "");
    EXPECT_EQ(n["refused"], "false");
    EXPECT_EQ(n["isNav4"], "false");
    // The grade is still the first button's value, so the refused click left the row alone, and
    // the post below holds the name as its one change.
    EXPECT_EQ(n["grade"], "1");
    EXPECT_EQ(n["posted"], "Update (htmltf 0)(12 )((ModifyRow 0 ((1 0 '1')) ((2 0 'Zed'))))");
}

}  // namespace
