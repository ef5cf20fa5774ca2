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
// check box): the calls the server writes after the library, with the column
// validation and a computed field (salary times 12) translated from expressions.
const char* kServerCalls = R"js(
var htmltf = new HTTF_TabulaformClass("htmltf");
htmltf.setControlState(3, 1, 0, 0, 1, "", true, TF_PAGING_POSTBACK, false, false, false, "#3399ff");
htmltf.setControlInfo(0, 1, false);
htmltf.context = SERVER_CONTEXT;
htmltf.cols[1] = new HTTF_ColumnClass(1, 'id', TF_IntParse, TF_IsNumber, null, null, null, null);
htmltf.cols[2] = new HTTF_ColumnClass(2, 'name', TF_StringParse, TF_IsString, null, null, null, null);
htmltf.cols[3] = new HTTF_ColumnClass(3, 'salary', TF_FloatParse, TF_IsNumber, htmltf_salary_validate, htmltf_salary_validateMsg, null, null);
htmltf.cols[4] = new HTTF_ColumnClass(4, 'grade', TF_IntParse, TF_IsNumber, null, null, null, null);
htmltf.cols[5] = new HTTF_ColumnClass(5, 'active', TF_StringParse, TF_IsString, null, null, null, 'N');
htmltf.gobs.name = new HTTF_ColumnGob('name', 2, 0, 0, false, false, 0, false, TF_FormatString, null, null);
htmltf.cols[2].addDepend(htmltf.gobs.name);
htmltf.gobs.salary = new HTTF_ColumnGob('salary', 3, 0, 0, true, false, 0, false, TF_FormatNumber, "#,##0.00", "0.00");
htmltf.cols[3].addDepend(htmltf.gobs.salary);
htmltf.gobs.grade = new HTTF_ColumnGob('grade', 4, 0, 0, false, false, 0, false, TF_FormatNumber, null, null);
htmltf.cols[4].addDepend(htmltf.gobs.grade);
htmltf.gobs.active = new HTTF_ColumnGob('active', 5, 0, 0, false, false, 0, false, TF_FormatString, null, null);
htmltf.cols[5].addDepend(htmltf.gobs.active);
htmltf.gobs.yearly = new HTTF_ComputeGob('yearly', 0, htmltf_yearly_compute, TF_FormatNumber, "#,##0");
htmltf.cols[3].addDepend(new HTTF_DependCompute(htmltf.gobs.yearly));
htmltf.rows[0] = new HTTF_RowClass("((1 0 '1'))",0,1,"Ann",100,1,"N");
htmltf.rowInfo[0] = new HTTF_RowInfoClass(htmltf.rows[0].key,1);
htmltf.rows[1] = new HTTF_RowClass("((1 0 '2'))",0,2,"Bob",200,2,"Y");
htmltf.rowInfo[1] = new HTTF_RowInfoClass(htmltf.rows[1].key,2,"#3399ff",1, " name,#3399ff,#ffffff,salary,#3399ff,#ffffff,");
htmltf.rows[2] = new HTTF_RowClass("((1 0 '3'))",0,3,"Cy",300,1,"Y");
htmltf.rowInfo[2] = new HTTF_RowInfoClass(htmltf.rows[2].key,3);
htmltf.assignForms(0, 2);
htmltf.complete();
)js";

// The controls of a row as the column writers make them, with the handlers of the
// event sections.
std::string RowControls(int row, const std::string& name, int salary, int grade, bool active) {
    const std::string r = std::to_string(row);
    const std::string focus = " onFocus=\"htmltf.itemGainFocus(" + r + ", COL, this, htmltf.gobs.GOB)\"";
    const auto events = [&](const std::string& col, const std::string& gob) {
        std::string e = focus;
        e.replace(e.find("COL"), 3, col);
        e.replace(e.find("GOB"), 3, gob);
        return e + " onChange=\"this.bChanged = true;\" onBlur=\"htmltf.itemLoseFocus();\"";
    };
    std::string out;
    out += "<INPUT TYPE=\"text\" NAME=\"name_" + r + "\" VALUE=\"" + name + "\"" + events("2", "name") +
           " onkeypress=\"return TF_EditKeyPressed(event, this, -1);\">";
    out += "<INPUT TYPE=\"text\" NAME=\"salary_" + r + "\" VALUE=\"" + std::to_string(salary) + ".00\"" +
           events("3", "salary") + ">";
    for (int v = 1; v <= 2; ++v) {
        out += "<INPUT TYPE=\"radio\" NAME=\"htmltf_grade_" + r + "\" " + (v == grade ? " CHECKED" : "") +
               " VALUE=\"" + std::to_string(v) + "\"" + focus.substr(0, focus.find("COL")) + "4, this, htmltf.gobs.grade)\"" +
               " onClick=\"this.bChanged = true; htmltf.AcceptText(); return htmltf.itemClicked(" + r +
               ", 4, 'grade', 0, 0);\" onBlur=\"htmltf.itemLoseFocus();\">";
    }
    out += "<INPUT TYPE=\"checkbox\" NAME=\"active_" + r + "\" " + (active ? " CHECKED" : "") + " VALUE=\"" +
           (active ? "Y" : "N") + "\"" + focus.substr(0, focus.find("COL")) + "5, this, htmltf.gobs.active)\"" +
           " onClick=\"htmltf.setCheckboxValue(this, 'Y', 'N'); this.bChanged = true; htmltf.AcceptText(); "
           "return htmltf.itemClicked(" + r + ", 5, 'active', 0, 0);\" onBlur=\"htmltf.itemLoseFocus();\">";
    out += "<INPUT TYPE=\"text\" NAME=\"yearly_" + r + "\" READONLY VALUE=\"" + std::to_string(salary * 12) + "\">\n";
    return out;
}

const char* kSubmitForm =
    "<FORM NAME=\"htmltf_submitForm\" METHOD=\"POST\" ACTION=\"staff.cgi\">"
    "<INPUT TYPE=\"hidden\" NAME=\"htmltf_action\" VALUE=\"none\"><INPUT TYPE=\"hidden\" NAME=\"htmltf_context\" "
    "VALUE=\"\"></FORM>\n";

std::string Button(const std::string& action, int row) {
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

class ClientObject : public testtools::ScratchDirTest {
protected:
    ClientObject() : ScratchDirTest("client_object_") {}

    // The library, the functions translated from the expressions, then the server's
    // calls with the server context given.
    static std::string Script(const std::string& serverContext) {
        ScriptReport report;
        std::u16string script = clienttest::clientRuntimeScript(clienttest::ClientRegional());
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
        calls.replace(calls.find("SERVER_CONTEXT"), 14, jsString(zvshrUtf8ToUtf16(serverContext)));
        return zvshrUtf16ToUtf8(script) + calls;
    }

    static std::string Body() {
        return std::string(kSubmitForm) + RowControls(0, "Ann", 100, 1, false) + RowControls(1, "Bob", 200, 2, true) +
               RowControls(2, "Cy", 300, 1, true) + Button("Update", -1) + Button("DeleteRow", 1) +
               Button("Cancel", -1) + Button("Print2", -1);
    }

    static testtools::BrowserPage Page(const std::string& name, const std::string& driver,
                                       const std::string& serverContext = "(htmltf 0)(12 )") {
        testtools::BrowserPage page;
        page.name = name;
        page.script = Script(serverContext);
        page.body = Body();
        page.driver = std::string(kDriverStart) + driver;
        return page;
    }
};

// The context posted for typed texts holding the context's quotes, its escape
// character, a backslash, markup, a letter outside ASCII and a plus sign: each text
// comes back whole, tilde-escaped, beside the server's own state.
TEST_F(ClientObject, TheContextCarriesEachEditedRowWithItsKeyAndEscapedTexts) {
    const std::string server = "(htmltf 0)(12 (DeleteRow ((1 0 '9')))(InsertRow 3 ((1 1 )(2 0 'N~'ew')))"
                               "(SelectRow ((1 0 '2')) 1 2 1))";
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
    std::vector<testtools::BrowserPage> pages;
    for (const auto& c : cases) {
        std::string driver = c.driver;
        pages.push_back(Page(c.name, driver + "tfReport({posted: posted.join('|'), messages: messages.join('|')});",
                             server));
        pages.back().body += Button("PageNext", -1);
    }
    auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.posted;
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
// the column's case on typed letters; Cancel taking the page's edits back.
TEST_F(ClientObject, EditsAreValidatedFormattedAndComputedAsTheColumnsSay) {
    const struct {
        const char* name;
        const char* driver;   // ends with the findings it reports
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
    std::vector<testtools::BrowserPage> pages;
    for (const auto& c : cases) pages.push_back(Page(c.name, c.driver));
    auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findings[c.name]["errors"], "");
        for (const auto& [key, value] : c.expected) EXPECT_EQ(findings[c.name][key], value) << key;
    }
}

}  // namespace
