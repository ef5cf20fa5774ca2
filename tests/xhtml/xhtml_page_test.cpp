// The XHTML page of the absolutely positioned layout: band divisions stacked one
// below the other with the page's height and width on its root, element names and
// band ids, which objects a band writes, texts shown as the report shows them
// whatever they hold, the refusals of pages this engine does not write, and the
// style sheet in the page or published beside it. python's xml.etree reads the
// pages back; the bands' places are those their CSS rules give.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/attach_settings.h"
#include "host/shr/wstr.h"
#include "control/report_entries.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/render_walker.h"
#include "xhtml/xhtml_abs_renderer.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_page.h"
#include "xhtml/xhtml_renderer.h"

namespace {

const char16_t* const kNoScript = u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n";

// Pixels: a header of 20 and a detail of 30.
const char16_t* const kStaff =
    u"release 11;\r\n"
    u"tabulaform(units=1 color=16777215)\r\n"
    u"header(height=20)\r\n"
    u"detail(height=30)\r\n"
    u"table(column=(type=char(40) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))\r\n"
    u"text(band=header x=\"0\" y=\"2\" height=\"16\" width=\"96\" text=\"Name && Co\" name=t_name)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name)\r\n"
    u"column(band=detail id=2 x=\"120\" y=\"0\" height=\"16\" width=\"50\" name=n)\r\n"
    u"compute(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"300\" expression=\"name + '|' + name\" "
    u"name=twice)\r\n";

class StaffReport : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    void AddRow(const char16_t* name, int32_t n) {
        TFDataBuffer* p = primary();
        const uint32_t row = p->rowCount();
        p->InsertRowAt(row, 1, heapText(get(), name));
        p->SetItem(row, 2, heapValue(get(), n));
    }
};

std::u16string edited(std::u16string text, const char16_t* from, const char16_t* to) {
    text.replace(text.find(from), std::u16string_view(from).size(), to);
    return text;
}

// The start of the page readers below: the page of argv 1 parsed, `rules` the
// declarations its style rules give each class.
const std::string kStyleRules = R"(import sys, re
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
rules = {}
for style in root.iter('style'):
    for line in (style.text or '').split('\n'):
        m = re.match(r'(.*?)\{(.*)\}$', line.strip())
        if not m: continue
        for selector in m.group(1).split(','):
            for decl in m.group(2).split(';'):
                if ':' in decl:
                    k, v = decl.split(':', 1)
                    rules.setdefault(selector.strip().lstrip('.'), {})[k.strip()] = v.strip()
)";

// Prints "root STYLE", then per band division "ID top height" and, per element
// inside it, "  CLASS=TEXT" (a text's whole content), the places being those the
// page's style rules give the element's class.
const std::string kReadPage = kStyleRules + R"(def value(e, name):
    return rules.get(e.get('class', ''), {}).get(name, '-')
print('root ' + (root.get('style') or ''))
form = root.find('form')
for band in (form if form is not None else root):
    if band.tag != 'div': continue
    print('%s %s %s' % (band.get('id'), value(band, 'top'), value(band, 'height')))
    for e in band.iter():
        if e is band or not e.get('class'): continue
        print('  %s=%s' % (e.get('class'), ''.join(e.itertext())))
)";

// Prints per element of the page, in order: a select's name and its options
// ("[VALUE=TEXT]", "*" when selected, "!" when outside the list), an input's or text
// area's type, name and value, a picture's class and source, a link's address, and
// a division's class and text.
const char* const kReadControls = R"(import sys
import xml.etree.ElementTree as ET
for e in ET.parse(sys.argv[1]).getroot().iter():
    c = e.get('class') or e.get('name') or ''
    tag = e.tag.split('}')[-1]
    if tag == 'select':
        print('select %s: %s' % (e.get('name'), ' '.join('[%s=%s%s%s]' % (o.get('value'), o.text, '*' if o.get('selected') else '', '!' if o.get('notinoption') else '') for o in e)))
    elif tag in ('input', 'textarea'):
        kind = '' if e.get('type') in (None, 'text') else ':' + e.get('type')
        print('%s%s %s %s' % (tag, kind, e.get('name'), e.get('value') if tag == 'input' else e.text))
    elif tag == 'img':
        print('img %s %s' % (c, e.get('src')))
    elif tag == 'a':
        print('a %s' % e.get('href'))
    elif tag == 'div' and e.text and c:
        print('text %s %s' % (c, e.text))
)";

class XhtmlPage : public testtools::ScratchDirTest {
protected:
    XhtmlPage() : ScratchDirTest("xhtml_page_") {}
    std::u16string page(TFReportRecord* record) {
        std::u16string text;
        const char16_t* refused = tfRendererGetXHTML(record, &text);
        EXPECT_EQ(refused, nullptr) << (refused ? zvshrUtf16ToUtf8(refused) : "");
        return text;
    }
    std::string read(const std::u16string& text) {
        std::ofstream(dir / "page.xml", std::ios::binary) << zvshrUtf16ToUtf8(text);
        std::ofstream(dir / "read.py") << kReadPage;
        return testtools::run("python3 '" + (dir / "read.py").string() + "' '" + (dir / "page.xml").string() +
                              "' 2>&1");
    }
    // The controls, texts, pictures and links of the record's page (kReadControls), an
    // input form or a page that edits nothing, its rows in the page or as XML data.
    std::string controls(TFReportRecord* record, bool inputForm, bool xmlData = false) {
        TFXhtmlGenRequest request;
        request.record = record;
        request.xmlData = xmlData;
        auto args = std::make_unique<TFXHTMLGenArgs>(request);
        args->switches.inputForm = inputForm;
        TFXHTMLAbsPositionRenderer renderer(std::move(args));
        TFHTMLOutput output(record);
        TFRenderWalker(&renderer, record).Walk(&output, 0);
        std::u16string document;
        EXPECT_GE(renderer.args().writer->pageDocument()->SaveToText(false, u"UTF-8", &document), 0);
        std::ofstream(dir / "form.xml", std::ios::binary) << zvshrUtf16ToUtf8(document);
        std::ofstream(dir / "controls.py") << kReadControls;
        return testtools::run("python3 '" + (dir / "controls.py").string() + "' '" + (dir / "form.xml").string() +
                              "' 2>&1");
    }
};

TEST_F(XhtmlPage, BandsStandOneBelowTheOtherAndThePageIsAsHighAsThey) {
    StaffReport pixels(std::u16string(kStaff) + kNoScript);
    ASSERT_NE(pixels.get(), nullptr) << pixels.error();
    pixels.AddRow(u"Ann", 1);
    pixels.AddRow(u"Bob", 2);
    EXPECT_EQ(read(page(pixels.get())),
              "root position:relative; height:80px; width:500px;background-color:#ffffff;\n"
              "p_header 0px 20px\n"
              "  p_t_name=Name & Co\n"
              "p_detail_0 20px 30px\n"
              "  p_name_0=Ann\n  p_n_0=1\n  p_twice_0=Ann|Ann\n"
              "p_detail_1 50px 30px\n"
              "  p_name_1=Bob\n  p_n_1=2\n  p_twice_1=Bob|Bob\n");

    // Thousandths of an inch: 200 and 300 are 0.200in and 0.300in.
    std::u16string inches = edited(edited(edited(kStaff, u"units=1", u"units=2"), u"header(height=20", u"header(height=200"),
                                   u"detail(height=30", u"detail(height=300");
    StaffReport thousandths(inches + kNoScript);
    ASSERT_NE(thousandths.get(), nullptr) << thousandths.error();
    thousandths.AddRow(u"Ann", 1);
    const std::string bands = read(page(thousandths.get()));
    EXPECT_NE(bands.find("root position:relative; height:0.500in;"), std::string::npos) << bands;
    EXPECT_NE(bands.find("p_detail_0 0.200in 0.300in"), std::string::npos) << bands;
}

TEST_F(XhtmlPage, ThePagesOuterStyleFollowsItsContentAndBrowser) {
    const std::u16string empty =
        u"release 11;\r\ntabulaform(units=1 color=1073741824)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(40) name=name dbname=\"name\"))\r\n"
        u"text(band=detail x=\"0\" y=\"0\" height=\"0\" width=\"0\" text=\"\" name=t)\r\n";
    struct Case {
        const char16_t* settings;
        const char* style;
    } cases[] = {
        // Nothing written has a width: the page is as wide as its place; only
        // Internet Explorer is told that a page of no colour is transparent.
        {u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n", "root position:relative; height:0px; width:100%;\n"},
        {u"htmlgen(generateJavaScript=\"0\" objectName=\"p\" browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n",
         "root position:relative; height:0px; width:100%;background-color:transparent;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.settings));
        StaffReport report(empty + c.settings);
        ASSERT_NE(report.get(), nullptr) << report.error();
        const std::string bands = read(page(report.get()));
        EXPECT_EQ(bands.substr(0, bands.find('\n') + 1), c.style);
    }
}

TEST_F(XhtmlPage, ABandWithoutObjectsOrHeightTakesNoPlace) {
    StaffReport report(edited(kStaff, u"detail(height=30)", u"detail(height=30)\r\nsummary(height=0)") + kNoScript);
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(u"Ann", 1);
    const std::string bands = read(page(report.get()));
    EXPECT_EQ(bands.find("p_summary"), std::string::npos) << bands;
    EXPECT_NE(bands.find("height:50px;"), std::string::npos) << bands;
}

TEST_F(XhtmlPage, DataOfEveryKindIsShownWholeAsTheReportShowsIt) {
    StaffReport report(std::u16string(kStaff) + kNoScript);
    ASSERT_NE(report.get(), nullptr) << report.error();
    const std::u16string hostile[] = {u"AT&amp;T <b>x</b>", u"]]> -- </style>", u"\" onclick=\"x", u"caf\u00e9 & <i>",
                                      std::u16string(2000, u'w')};
    for (const std::u16string& value : hostile) report.AddRow(value.c_str(), 7);
    const std::string bands = read(page(report.get()));
    for (size_t i = 0; i < std::size(hostile); ++i) {
        const std::string row = std::to_string(i);
        const std::string text = zvshrUtf16ToUtf8(hostile[i]);
        EXPECT_NE(bands.find("  p_name_" + row + "=" + text + "\n"), std::string::npos) << text;
        // A computed field longer than any column keeps its end.
        EXPECT_NE(bands.find("  p_twice_" + row + "=" + text + "|" + text + "\n"), std::string::npos) << text;
    }
}

TEST_F(XhtmlPage, ABandWritesTheObjectsThatStandInItOrGrowWithIt) {
    const char16_t* const below = u"rectangle(band=detail x=\"0\" y=\"40\" height=\"5\" width=\"5\" name=r)\r\n";
    StaffReport fixed(std::u16string(kStaff) + kNoScript + below);
    ASSERT_NE(fixed.get(), nullptr) << fixed.error();
    fixed.AddRow(u"Ann", 1);
    EXPECT_EQ(read(page(fixed.get())).find("p_r_0"), std::string::npos);

    StaffReport autosized(edited(kStaff, u"detail(height=30", u"detail(height=30 height.autosize=yes") + kNoScript +
                          below);
    ASSERT_NE(autosized.get(), nullptr) << autosized.error();
    autosized.AddRow(u"Ann", 1);
    EXPECT_NE(read(page(autosized.get())).find("  p_r_0="), std::string::npos);
}

TEST_F(XhtmlPage, AnUnnamedObjectGetsAFreshNameInEveryRow) {
    StaffReport report(std::u16string(kStaff) + kNoScript +
                       u"text(band=detail x=\"300\" y=\"0\" height=\"16\" width=\"50\" text=\"x\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(u"Ann", 1);
    report.AddRow(u"Bob", 2);
    const std::string bands = read(page(report.get()));
    const size_t first = bands.find("p_no_name_");
    ASSERT_NE(first, std::string::npos) << bands;
    const size_t second = bands.find("p_no_name_", first + 1);
    ASSERT_NE(second, std::string::npos) << bands;
    EXPECT_NE(bands.substr(first, bands.find('=', first) - first - 2),
              bands.substr(second, bands.find('=', second) - second - 2));
}

TEST_F(XhtmlPage, PagesThisEngineDoesNotWriteAreRefused) {
    struct Case {
        std::u16string settings;
        const char* refusal;
    } cases[] = {
        {u"", "XHTML pages with client script"},
        {std::u16string(kNoScript) + u"export.xhtml(usetemplate=\"a\" template=(name=\"a\" xhtml=\"<div/>\"))\r\n",
         "XHTML pages following a template"},
    };
    for (const Case& c : cases) {
        StaffReport report(kStaff + c.settings);
        ASSERT_NE(report.get(), nullptr) << report.error();
        std::u16string text;
        const char16_t* refused = tfRendererGetXHTML(report.get(), &text);
        ASSERT_NE(refused, nullptr) << c.refusal;
        EXPECT_EQ(zvshrUtf16ToUtf8(refused), c.refusal);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(XhtmlPage, TheStyleSheetIsPublishedAndLinkedWithAPublishPath) {
    StaffReport report(std::u16string(kStaff) + kNoScript + u"cssgen(publishPath=\"" +
                       zvshrUtf8ToUtf16(dir.string()) + u"\" resourceBase=\"/css\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(u"Ann", 1);
    const std::u16string text = page(report.get());
    EXPECT_EQ(text.find(u"<style"), std::u16string::npos);
    const size_t link = text.find(u"<link id=\"p_stylesheet\"");
    ASSERT_NE(link, std::u16string::npos) << zvshrUtf16ToUtf8(text);
    const size_t href = text.find(u"href=\"/css/", link);
    ASSERT_NE(href, std::u16string::npos);
    const std::u16string name = text.substr(href + 11, text.find(u'"', href + 11) - href - 11);
    std::ifstream sheet(dir / zvshrUtf16ToUtf8(name));
    const std::string rules((std::istreambuf_iterator<char>(sheet)), {});
    EXPECT_NE(rules.find("{position:absolute;top:20px;width:100%;height:30px;}"), std::string::npos) << rules;

    // A tree view carries its rules in the page whatever the publish path.
    StaffReport tree(edited(kStaff, u"units=1", u"units=1 processing=8") + kNoScript + u"cssgen(publishPath=\"" +
                     zvshrUtf8ToUtf16(dir.string()) + u"\" resourceBase=\"/css\")\r\n");
    ASSERT_NE(tree.get(), nullptr) << tree.error();
    tree.AddRow(u"Ann", 1);
    const std::u16string treePage = page(tree.get());
    EXPECT_NE(treePage.find(u"<style id=\"p_stylesheet\""), std::u16string::npos) << zvshrUtf16ToUtf8(treePage);
    EXPECT_EQ(treePage.find(u"<link"), std::u16string::npos);
}

// The list of a drop-down column, an empty list and an edit column on an input form
// of a page without client script, read back by python: each control's element,
// value and options.
TEST_F(XhtmlPage, AnInputFormWritesEachEditableColumnAsItsControl) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=d dbname=\"d\" values=\"A&B\ta&b/C<D\tc<d/\")"
        u" column=(type=char(10) name=e dbname=\"e\") column=(type=char(10) name=f dbname=\"f\" values=\"\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=d "
        u"ddlb.allowedit=no)\r\n"
        u"column(band=detail id=2 x=\"90\" y=\"0\" height=\"16\" width=\"80\" tabsequence=20 name=e)\r\n"
        u"column(band=detail id=3 x=\"180\" y=\"0\" height=\"16\" width=\"80\" tabsequence=30 name=f "
        u"ddlb.allowedit=no ddlb.vscrollbar=yes)\r\n"
        u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    const char16_t* values[][3] = {{u"a&b", u"x & <y>", u"q"}, {u"zz", u"", u""}};
    for (const auto& row : values) {
        const uint32_t at = rows->rowCount();
        rows->InsertRowAt(at, 1, heapText(report.get(), row[0]));
        rows->SetItem(at, 2, heapText(report.get(), row[1]));
        rows->SetItem(at, 3, heapText(report.get(), row[2]));
    }
    // A value holding "&" finds its own option; one no entry has adds itself once;
    // a list without entries is an edit control (a plain input whatever its list's
    // settings).
    EXPECT_EQ(controls(report.get(), true),
              "select p_d_0: [a&b=A&B*] [c<d=C<D]\n"
              "input p_e_0 x & <y>\n"
              "input p_f_0 q\n"
              "select p_d_1: [a&b=A&B] [c<d=C<D] [zz=zz*]\n"
              "input p_e_1 \n"
              "input p_f_1 \n");
}

// A report whose code column drops down a child report of codes and names; the
// child's rows are the column's options, whatever their texts hold. A value no row
// has is one more option, marked as none of the list's on a data page; a read-only
// column is its text.
TEST_F(XhtmlPage, ADropDownReportColumnOffersTheChildsRows) {
    const auto compiled = [](const std::u16string& text) {
        TFReportRecord* record = tfCompile(text.c_str(), nullptr, nullptr, 0);
        TFTabulaform* object = nullptr;
        if (record && tfReportObjectFromRecord(record, &object) && object) tfCreateControl(object);
        return std::unique_ptr<TFReportRecord, void (*)(TFReportRecord*)>(record, [](TFReportRecord* r) { tfFree(r); });
    };
    const std::u16string table =
        u"table(column=(type=long name=code dbname=\"code\") column=(type=char(20) name=name dbname=\"name\"))\r\n";
    for (const bool readOnly : {false, true}) {
        const auto parent = compiled(
            u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n" + table +
            u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 protect=\"" +
            (readOnly ? u"1" : u"0") +
            u"\" name=code ddtf.name=\"codes\" ddtf.displaycolumn=\"name\" ddtf.datacolumn=\"code\")\r\n"
            u"data(8, \"a\", 9, \"b\", 5, \"c\")\r\n"
            u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
        ASSERT_NE(parent, nullptr);
        // The parent takes its child down with it.
        auto child = compiled(u"release 11;\r\ndetail(height=20)\r\n" + table + u"data(7, \"Seven & Co\", 8, \"<Eight>\", 9, \"" +
                              std::u16string(300, u'n') + u"\")\r\n");
        ASSERT_NE(child, nullptr);
        TFEditorSlots& slots = tfEditorSlots(parent.get());
        slots.slots.emplace_back();
        slots.slots.back().dropDownReport = child.release();
        slots.slots.back().useCount = 1;
        parent->table->editObjects[0]->editorSlot = int16_t(slots.slots.size() - 1);
        const std::string options = "[7=Seven & Co] [8=<Eight>] [9=" + std::string(300, 'n') + "]";
        EXPECT_EQ(controls(parent.get(), true, true),
                  readOnly ? "text p_code_0 <Eight>\ntext p_code_1 " + std::string(300, 'n') + "\ntext p_code_2 5\n"
                           : "select p_code_0: [7=Seven & Co] [8=<Eight>*] [9=" + std::string(300, 'n') +
                                 "]\nselect p_code_1: [7=Seven & Co] [8=<Eight>] [9=" + std::string(300, 'n') +
                                 "*]\nselect p_code_2: " + options + " [5=5*!]\n");
    }
}

// Columns by their edit style on an input form and on a page that edits nothing: a
// tall edit or ink-edit cell a text area, an edit-mask cell a one-line input however
// tall, a password edit its own input; a column whose item names a picture and a
// computed picture show that picture (a backslash of its name a slash) inside
// their link on every page.
TEST_F(XhtmlPage, ColumnsShowAsTheirEditStyleOrThePictureTheyName) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=70)\r\n"
        u"table(column=(type=char(10) name=e dbname=\"e\") column=(type=char(20) name=f dbname=\"f\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"60\" width=\"80\" tabsequence=10 font.height=\"-10\" name=m "
        u"editmask.mask=\"###\")\r\n"
        u"column(band=detail id=1 x=\"90\" y=\"0\" height=\"60\" width=\"80\" tabsequence=20 font.height=\"-10\" name=k "
        u"inkedit.autoselect=no)\r\n"
        u"column(band=detail id=1 x=\"180\" y=\"0\" height=\"60\" width=\"80\" tabsequence=30 font.height=\"-10\" name=t)\r\n"
        u"column(band=detail id=1 x=\"270\" y=\"0\" height=\"16\" width=\"80\" tabsequence=40 name=w "
        u"edit.password=yes)\r\n"
        u"column(band=detail id=2 x=\"360\" y=\"0\" height=\"40\" width=\"40\" tabsequence=50 name=pic "
        u"bitmapname=yes html.link=\"show.html\")\r\n"
        u"compute(band=detail x=\"410\" y=\"0\" height=\"40\" width=\"40\" name=cp "
        u"expression=\"bitmap('icons\\' + e + '.png')\")\r\n"
        u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    rows->InsertRowAt(0, 1, heapText(report.get(), u"123"));
    rows->SetItem(0, 2, heapText(report.get(), u"pics\\a b.png"));
    for (const bool inputForm : {true, false}) {
        SCOPED_TRACE(inputForm ? "input form" : "display page");
        const std::string pictures = "a show.html\nimg p_pic_0 pics/a b.png\nimg p_cp_0 icons/123.png\n";
        EXPECT_EQ(controls(report.get(), inputForm),
                  inputForm ? "input p_m_0 123\ntextarea p_k_0 123\ntextarea p_t_0 123\ninput:password p_w_0 123\n" +
                                  pictures
                            : "text p_m_0 123\ntext p_k_0 123\ntext p_t_0 123\ntext p_w_0 123\n" + pictures);
    }
}

// Prints each input as "type name value checked ro|rw tabindex group left top",
// its place from the page's rules.
const std::string kReadChoices = kStyleRules + R"(for e in root.iter('input'):
    r = rules.get(e.get('class'), {})
    print(' '.join(str(x) for x in [e.get('type'), e.get('name'), e.get('value'), e.get('checked'),
                                    'ro' if e.get('onclick') else 'rw', e.get('tabindex'),
                                    e.get('ZVReadOnlyRadioBtnName') or '-', r.get('left', '-'), r.get('top', '-')]))
)";

TEST_F(XhtmlPage, RadioButtonsAndCheckBoxesShowTheirChoiceReadOnly) {
    StaffReport report(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=80)\r\n"
        u"table(column=(type=char(10) name=r dbname=\"r\" values=\"A\ta/B\tb/C\tc/D\td/E\te/F\tf/G&&H\tg/\")"
        u" column=(type=long name=c dbname=\"c\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"62\" width=\"300\" name=r radiobuttons.columns=3)\r\n"
        u"column(band=detail id=2 x=\"310\" y=\"0\" height=\"12\" width=\"40\" name=c checkbox.text=\"\" checkbox.on=\"1\" "
        u"checkbox.off=\"0\")\r\n"
        u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(u"g", 1);
    const std::u16string text = page(report.get());
    std::ofstream(dir / "choices.xml", std::ios::binary) << zvshrUtf16ToUtf8(text);
    std::ofstream(dir / "choices.py") << kReadChoices;
    // Seven entries three across: three rows of 20 pixels, columns of 100 filled top
    // to bottom; the check box 10 pixels high in its 12, centred without a label.
    const std::string choices =
        testtools::run("python3 '" + (dir / "choices.py").string() + "' '" + (dir / "choices.xml").string() + "' 2>&1");
    // Read-only buttons have names of their own and the group's.
    EXPECT_NE(choices.find("radio p_r_0_0 a None ro None p_r_0 3px 3px\n"), std::string::npos) << choices;
    EXPECT_NE(choices.find("radio p_r_2_0 c None ro None p_r_0 3px 43px\n"), std::string::npos) << choices;
    EXPECT_NE(choices.find("radio p_r_3_0 d None ro None p_r_0 103px 3px\n"), std::string::npos) << choices;
    EXPECT_NE(choices.find("radio p_r_6_0 g checked ro None p_r_0 203px 3px\n"), std::string::npos) << choices;
    EXPECT_NE(choices.find("checkbox p_c_0 1 checked ro None - 15px 1px\n"), std::string::npos) << choices;
    EXPECT_NE(text.find(u">G&amp;H<"), std::u16string::npos);
}

TEST_F(XhtmlPage, LinksCarryTheirArgumentsAndNoScriptFromData) {
    StaffReport report(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(20) name=name dbname=\"name\") column=(type=char(40) name=url dbname=\"url\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name html.link=\"emp.asp?x=1\""
        u" html.linkargs=\"who=name\")\r\n"
        u"column(band=detail id=2 x=\"100\" y=\"0\" height=\"16\" width=\"96\" name=url html.link=\"x~turl\")\r\n"
        u"text(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"40\" text=\"Go\" name=t html.link=\"page.html\""
        u" html.linktarget=\"_top\")\r\n"
        u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    rows->InsertRowAt(0, 1, heapText(report.get(), u"a b&c"));
    rows->SetItem(0, 2, heapText(report.get(), u" JavaScript:alert(1)"));
    rows->InsertRowAt(1, 1, heapText(report.get(), u"Ann"));
    rows->SetItem(1, 2, heapText(report.get(), u"http://e/?q=\"1\"><b>"));
    std::ofstream(dir / "links.xml", std::ios::binary) << zvshrUtf16ToUtf8(page(report.get()));
    // A link holding "?" joins its arguments with "&"; an address the data gives that
    // runs script is no link; every address reads back as it was made.
    EXPECT_EQ(testtools::run("python3 -c \"import sys, xml.etree.ElementTree as E\n"
                             "for a in E.parse(sys.argv[1]).getroot().iter('a'):\n"
                             "  print(a.get('href'), a.get('target'), ''.join(a.itertext()))\" '" +
                             (dir / "links.xml").string() + "' 2>&1"),
              "emp.asp?x=1&who=a%20b%26c None a b&c\n"
              "page.html _top Go\n"
              "emp.asp?x=1&who=Ann None Ann\n"
              "http://e/?q=\"1\"><b> None http://e/?q=\"1\"><b>\n"
              "page.html _top Go\n");
}

TEST_F(XhtmlPage, RowsAcrossShowEachRowInItsPlaceAndStopAtTheLastRow) {
    StaffReport report(
        u"release 11;\r\ntabulaform(units=1 rows_per_detail=3)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(40) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"90\" name=a row_in_detail=1)\r\n"
        u"column(band=detail id=1 x=\"100\" y=\"0\" height=\"16\" width=\"90\" name=b row_in_detail=2)\r\n"
        u"column(band=detail id=1 x=\"200\" y=\"0\" height=\"16\" width=\"90\" name=c row_in_detail=3)\r\n" +
        std::u16string(kNoScript));
    ASSERT_NE(report.get(), nullptr) << report.error();
    for (const char16_t* name : {u"r0", u"r1", u"r2", u"r3", u"r4"}) report.AddRow(name, 1);
    // Five rows three across: the second band shows rows 3 and 4, and no third place.
    EXPECT_EQ(read(page(report.get())),
              "root position:relative; height:40px; width:290px;\n"
              "p_detail_0 0px 20px\n  p_a_0=r0\n  p_b_1=r1\n  p_c_2=r2\n"
              "p_detail_3 20px 20px\n  p_a_3=r3\n  p_b_4=r4\n");
}

// Prints per division whose class holds "_label" "LEFT,TOP WIDTHxHEIGHT BORDER" as the
// page's style rules give them.
const std::string kReadFrames = kStyleRules + R"(for e in root.iter('div'):
    if '_label' not in (e.get('class') or ''): continue
    r = rules.get(e.get('class'), {})
    print('%s,%s %sx%s %s %s' % (r.get('left'), r.get('top'), r.get('width'), r.get('height'),
                                 r.get('border-style'), r.get('border-width')))
)";

// A sheet of labels 3 across and 2 down, 2 inches wide and 1 high, 0.125 apart
// across and 0.25 down: each label's frame stands at its place, a pixel wider for
// the gap; the rows fill the labels in order, a sheet (a detail band as high as
// its labels) at a time, and the last sheet leaves the labels past the last row
// empty. The page is as wide as the frames.
TEST_F(XhtmlPage, ALabelSheetOutlinesEachLabelAndFillsThemWithTheRows) {
    StaffReport report(
        u"release 11;\r\ntabulaform(units=2 processing=2 label.width=2000 label.height=1000 label.columns=3 "
        u"label.rows=2 label.columns.spacing=125 label.rows.spacing=250)\r\ndetail(height=1000)\r\n"
        u"table(column=(type=char(40) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))\r\n"
        u"column(band=detail id=1 x=\"100\" y=\"100\" height=\"200\" width=\"1500\" name=a)\r\n" +
        std::u16string(kNoScript));
    ASSERT_NE(report.get(), nullptr) << report.error();
    for (const char16_t* name : {u"r0", u"r1", u"r2", u"r3", u"r4", u"r5", u"r6"}) report.AddRow(name, 1);
    report.get()->reportObject->BuildLabelCopies();
    ASSERT_EQ(report.get()->labelCopies, 6);
    const std::u16string text = page(report.get());
    std::ofstream(dir / "labels.xml", std::ios::binary) << zvshrUtf16ToUtf8(text);
    std::ofstream(dir / "frames.py") << kReadFrames;
    const std::string frame = " 2.010inx1.000in solid 1px\n";
    const std::string row = "0.000in" + frame + "2.125in,0.000in" + frame + "4.250in,0.000in" + frame + "0.000in,1.250in" +
                            frame + "2.125in,1.250in" + frame + "4.250in,1.250in" + frame;
    EXPECT_EQ(testtools::run("python3 '" + (dir / "frames.py").string() + "' '" + (dir / "labels.xml").string() + "' 2>&1"),
              "0.000in," + row + "0.000in," + row);
    const std::string bands = read(text);
    EXPECT_NE(bands.find("root position:relative; height:5.000in; width:6.260in;"), std::string::npos) << bands;
    EXPECT_NE(bands.find("p_detail_0 0.000in 2.500in\n"), std::string::npos) << bands;
    EXPECT_NE(bands.find("  p_a_0=r0\n  p_a_1=r1\n  p_a_2=r2\n  p_a_3=r3\n  p_a_4=r4\n"
                         "  p_a_5=r5\n"),
              std::string::npos)
        << bands;
    EXPECT_NE(bands.find("p_detail_6 2.500in 2.500in\n"), std::string::npos) << bands;
    EXPECT_NE(bands.find("  p_a_6=r6\n"), std::string::npos) << bands;
    EXPECT_EQ(bands.find("p_a_7"), std::string::npos) << bands;
}

// A sheet's 17th label and the next sheet's first, where that sheet's number is the
// first's with a digit 1 more, do not share a class.
TEST(XhtmlCells, NoTwoLabelFramesShareAClass) {
    EXPECT_EQ(tfXhtmlLabelFrameName(u"p", 0x1, 0x10), u"p_label1_10");
    EXPECT_NE(tfXhtmlLabelFrameName(u"p", 0x1, 0x10), tfXhtmlLabelFrameName(u"p", 0x11, 0));
}

// Prints per picture of the page (argv 1) "CLASS SRC [ID]" and then, per icon
// class, how many rules the style sheet (argv 2) holds for it.
const char* const kReadIcons = R"(import sys, re
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
css = open(sys.argv[2], encoding='utf-8').read()
classes = []
for e in root.iter():
    if e.tag.split('}')[-1] != 'img': continue
    print(' '.join(v for v in (e.get('class'), e.get('src'), e.get('id')) if v))
    if e.get('class') not in classes: classes.append(e.get('class'))
for c in classes:
    print('%s %d' % (c, len(re.findall(r'^\.' + re.escape(c) + r'\{', css, re.M))))
)";

// A tree of two departments in XML-data mode: each department's header writes its
// node's expand and collapse icons and, with node icons shown, its level's pictures;
// the rows below show the picture of the level below. Each class has one rule.
TEST_F(XhtmlPage, TheFirstTreeNodeOfALevelMakesItsIconsClassAndLaterNodesReuseIt) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1 processing=8)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(20) name=dept dbname=\"dept\") column=(type=char(20) name=name dbname=\"name\"))\r\n"
        u"group(level=1 header.height=24 trailer.height=0 by=(\"dept\"))\r\n"
        u"tree(type=1 indent=20 defaultexpandtolevel=1 showtreenodeicon=yes stateiconalignmode=1 "
        u"level=(collapsedtreenodeiconname=\"shut.png\" expandedtreenodeiconname=\"open.png\") "
        u"level=(collapsedtreenodeiconname=\"leaf.png\"))\r\n"
        u"column(band=header.1 id=1 name=dept x=\"30\" y=\"4\" height=\"16\" width=\"120\")\r\n"
        u"column(band=detail id=2 name=name x=\"50\" y=\"2\" height=\"16\" width=\"120\")\r\n"
        u"htmlgen(generateJavaScript=\"0\" objectName=\"p\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    const char16_t* values[][2] = {{u"A", u"ann"}, {u"A", u"bob"}, {u"B", u"cy"}};
    for (const auto& row : values) {
        const uint32_t at = rows->rowCount();
        rows->InsertRowAt(at, 1, heapText(report.get(), row[0]));
        rows->SetItem(at, 2, heapText(report.get(), row[1]));
    }
    TFXhtmlGenRequest request;
    request.record = report.get();
    request.xmlData = true;
    TFXHTMLAbsPositionRenderer renderer(std::make_unique<TFXHTMLGenArgs>(request));
    TFHTMLOutput output(report.get());
    TFRenderWalker(&renderer, report.get()).Walk(&output, 0);
    // The data page carries its style sheet as text beside its document.
    ASSERT_NE(output.text.text, nullptr);
    std::u16string document;
    ASSERT_GE(renderer.args().writer->pageDocument()->SaveToText(false, u"UTF-8", &document), 0);
    std::ofstream(dir / "tree.xml", std::ios::binary) << zvshrUtf16ToUtf8(document);
    std::ofstream(dir / "tree.css", std::ios::binary)
        << zvshrUtf16ToUtf8(std::u16string(output.text.text, output.text.length));
    std::ofstream(dir / "icons.py") << kReadIcons;
    EXPECT_EQ(testtools::run("python3 '" + (dir / "icons.py").string() + "' '" + (dir / "tree.xml").string() +
                             "' '" + (dir / "tree.css").string() + "' 2>&1"),
              "p_plusicon1 {$plusicon}\n"
              "p_minusicon1 {$minusicon}\n"
              "p_clpsdicon1 shut.png p_clpsdicon1_0\n"
              "p_expdicon1 open.png p_expdicon1_0\n"
              "p_clpsdicon2 leaf.png p_clpsdicon2_0\n"
              "p_clpsdicon2 leaf.png p_clpsdicon2_1\n"
              "p_plusicon1 {$plusicon}\n"
              "p_minusicon1 {$minusicon}\n"
              "p_clpsdicon1 shut.png p_clpsdicon1_2\n"
              "p_expdicon1 open.png p_expdicon1_2\n"
              "p_clpsdicon2 leaf.png p_clpsdicon2_2\n"
              "p_plusicon1 1\np_minusicon1 1\np_clpsdicon1 1\np_expdicon1 1\np_clpsdicon2 1\n");
}

TEST(XhtmlCells, ASingleLineTextWrapsAtItsBlanks) {
    struct Case {
        const char16_t* text;
        int32_t extra;
    } cases[] = {
        {u"abcd abcd abcd abcd", 3},
        {u"abc abc abc", 1},
        {u"abcdefghijklmnop", 0},
        {u"abcdefg", 0},
        {u"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TFXHTMLRenderer::ExtraLinesOf(c.text, 700, 100), c.extra) << zvshrUtf16ToUtf8(c.text);
    // A cell without a character width wraps nothing.
    EXPECT_EQ(TFXHTMLRenderer::ExtraLinesOf(u"abcd abcd abcd abcd", 700, 0), 0);
}

// Four columns, the second with tab order 25; the page's tab indexes start at 10.
TEST(XhtmlCells, TabIndexesCountRowsInThirtyTwoBitsAndStayBelowTheirMarks) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\")"
        u" column=(type=long name=c dbname=\"c\") column=(type=long name=d dbname=\"d\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"20\" name=a tabsequence=10)\r\n"
        u"column(band=detail id=2 x=\"30\" y=\"0\" height=\"16\" width=\"20\" name=b tabsequence=25)\r\n"
        u"column(band=detail id=3 x=\"60\" y=\"0\" height=\"16\" width=\"20\" name=c tabsequence=0)\r\n"
        u"htmlgen(generateJavaScript=\"0\" tabIndexBase=\"10\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFXhtmlGenRequest request;
    request.record = report.get();
    TFXHTMLAbsPositionRenderer renderer(std::make_unique<TFXHTMLGenArgs>(request));
    renderer.BeginReport(report.get());
    auto* second = reinterpret_cast<TFColumnRecord*>(report.get()->detailBand->firstObject->next);
    auto* untabbed = reinterpret_cast<TFColumnRecord*>(second->header.next);
    EXPECT_EQ(renderer.TabIndexOf(second, 5), 37);
    // Row 5,000 of a page would reach past 32765 (negated), 32766 (read-only) and
    // 0xFFFF (none): it stays at the largest index.
    EXPECT_EQ(renderer.TabIndexOf(second, 5000), 25012);
    EXPECT_EQ(renderer.TabIndexOf(second, 7000), 32764);
    EXPECT_EQ(renderer.TabIndexOf(second, 70000), 32764);
    // Without a tab stop a cell takes no tab index on a browser of the older script.
    EXPECT_EQ(renderer.TabIndexOf(untabbed, 5), 0xFFFF);
}

// The host's thin-border switch on for one test, and back as it was after it.
class ThinBorders : public ::testing::Test {
protected:
    void SetUp() override { tfHtmlThinBorder = 1; }
    void TearDown() override { tfHtmlThinBorder = kept_; }

private:
    int32_t kept_ = tfHtmlThinBorder;
};

// A report in thousandths of an inch, where a pixel is 10 of them.
const char16_t* const kBordered =
    u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=300)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n"
    u"column(band=detail id=1 x=\"100\" y=\"100\" height=\"160\" width=\"500\" name=a border=\"2\" color=\"255\")\r\n"
    u"text(band=detail x=\"1\" y=\"50\" height=\"160\" width=\"500\" text=\"t\" name=t border=\"5\")\r\n"
    u"bitmap(band=detail x=\"600\" y=\"0\" height=\"100\" width=\"100\" filename=\"a.png\" name=pic border=\"3\")\r\n"
    u"graph(band=detail x=\"800\" y=\"100\" height=\"100\" width=\"100\" name=gr graphtype=\"7\" border=\"2\")\r\n"
    u"graph(band=detail x=\"900\" y=\"100\" height=\"100\" width=\"100\" name=sized graphtype=\"7\" border=\"2\" "
    u"sizetodisplay=1)\r\n"
    u"groupbox(band=detail x=\"1000\" y=\"100\" height=\"100\" width=\"100\" text=\"g\" name=gb border=\"5\")\r\n"
    u"report(band=detail x=\"1100\" y=\"100\" height=\"100\" width=\"100\" dataobject=\"kid\" name=kid "
    u"border=\"2\")\r\n"
    u"htmlgen(generateJavaScript=\"0\")\r\n";

TEST_F(ThinBorders, ABorderIsDrawnThinAndTheCellMovesBackByIt) {
    CompiledReport report(kBordered);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFXhtmlGenRequest request;
    request.record = report.get();
    TFXHTMLAbsPositionRenderer renderer(std::make_unique<TFXHTMLGenArgs>(request));
    renderer.BeginReport(report.get());
    TFXHTMLGenArgs& args = renderer.args();

    struct Case {
        uint16_t style;
        bool explorer, standards;
        int32_t pixels, keyword;           // border width after SetThinBorderKind
        int32_t left, top, width, height;  // the cell at 1, 100, 500, -1 moved and widened
    } cases[] = {
        // Shadow and resize borders keep their width and move two pixels, never before 0.
        {1, false, false, -1, 3, 0, 80, 500, -1},
        {3, true, false, -1, 3, 0, 80, 560, -1},
        // A box is one pixel wide; Internet Explorer moves it by one and holds it inside.
        {2, false, false, 1, 3, 0, 80, 500, -1},
        {2, true, false, 1, 3, 0, 90, 530, -1},
        {2, true, true, 1, 3, 0, 90, 500, -1},
        // An underline is one pixel and stays where it is.
        {4, true, false, 1, 3, 1, 100, 500, -1},
        // A lowered border is two pixels, or the thin keyword on Internet Explorer.
        {5, false, false, 2, 3, 0, 80, 500, -1},
        {5, true, false, -1, 1, 0, 90, 530, -1},
        {0, true, false, -1, 3, 1, 100, 500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << (c.explorer ? " explorer" : "")
                                        << (c.standards ? " standards" : ""));
        args.browser.internetExplorer = c.explorer;
        args.standardCompliant = c.standards;
        TFCellStyle cell;
        tfInitCellRecord(&cell);
        cell.borderStyle = c.style;
        cell.left = 1;
        cell.top = 100;
        cell.width = 500;
        renderer.SetThinBorderKind(&cell);
        EXPECT_EQ(cell.borderPixels, c.pixels);
        EXPECT_EQ(cell.borderKeyword, c.keyword);
        renderer.OffsetForThinBorder(&cell, 3);
        renderer.WidenForThinBorder(&cell, 3);
        EXPECT_EQ(cell.left, c.left);
        EXPECT_EQ(cell.top, c.top);
        EXPECT_EQ(cell.width, c.width);
        EXPECT_EQ(cell.height, c.height);
    }

    // With the switch off nothing changes.
    tfHtmlThinBorder = 0;
    TFCellStyle plain;
    tfInitCellRecord(&plain);
    plain.borderStyle = 5;
    plain.left = 30;
    renderer.SetThinBorderKind(&plain);
    renderer.OffsetForThinBorder(&plain, 3);
    EXPECT_EQ(plain.borderPixels, -1);
    EXPECT_EQ(plain.left, 30);
}

TEST_F(ThinBorders, ObjectCellsTakeTheirBorderFromTheObject) {
    StaffReport report(kBordered);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    rows->InsertRowAt(0, 1, heapText(report.get(), u"x"));
    TFXhtmlGenRequest request;
    request.record = report.get();
    TFXHTMLAbsPositionRenderer renderer(std::make_unique<TFXHTMLGenArgs>(request));
    renderer.BeginReport(report.get());
    renderer.args().renderGraph = true;
    TFObjectRecord* column = report.get()->detailBand->firstObject;
    struct Case {
        TFObjectRecord* object;
        uint16_t style;
        int32_t pixels, color, left, top;
    } cases[] = {
        // A box drawn in red text takes a black border, one pixel wide, two pixels back.
        {column, 2, 1, 0, 80, 80},
        // A lowered border two pixels wide, moved back no further than 0.
        {column->next, 5, 2, -1, 0, 30},
        // A picture's resize border is drawn raised.
        {column->next->next, 6, 2, -1, 580, 0},
        // A graph's box; one sized to its display keeps no border of its own.
        {column->next->next->next, 2, 1, -1, 780, 80},
        {column->next->next->next->next, 0xFFFF, -1, -1, 900, 100},
        // A group box's frame is one pixel wide and stays where it is; a nested
        // report's box moves back by its border.
        {column->next->next->next->next->next, 5, 1, -1, 1000, 100},
        {column->next->next->next->next->next->next, 2, 1, -1, 1080, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.object->name));
        TFCellStyle cell;
        tfInitCellRecord(&cell);
        std::u16string shown;
        renderer.BuildObjectCell(c.object, &cell, 0, &shown);
        EXPECT_EQ(cell.borderStyle, c.style);
        EXPECT_EQ(cell.borderPixels, c.pixels);
        EXPECT_EQ(cell.borderColor, c.color);
        EXPECT_EQ(cell.left, c.left);
        EXPECT_EQ(cell.top, c.top);
    }
}

TEST(XhtmlCells, ADefinitionTextShowsItsAmpersandsAndBlanksInATextNode) {
    EXPECT_EQ(tfXhtmlLabelText(u"Fish && Chips"), u"Fish & Chips");
    EXPECT_EQ(tfXhtmlLabelText(u"&Name&nbsp;list"), u"Name\u00A0list");
    EXPECT_EQ(tfXhtmlLabelText(u"a&&&&b"), u"a&&b");
}

}  // namespace
