// The host program's --save-as xhtml over the examples (a report without layout
// objects, the staff edit form, departments with their staff and orders nested two
// deep, the department tree, the crosstab, the staff form with its buttons), a
// sheet of labels and a report of hostile values, each with its client script off: xmllint takes every document,
// python's xml.etree finds each column's text of each row in the element of its name
// as --data prints the same rows, and one Chromium run opens every document as XHTML
// without a parser error, its band divisions where their style rules place them,
// every rule of its style text in the browser's CSS object model and sampled
// divisions with the position, width, colours and weight their rules give. Also the
// usage error of a HEADINGS word and the refusal of a page with client script.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const kNoScript = "htmlgen(generateJavaScript=\"0\")\n";

// The hostile rows and the report that shows them.
const char* const kHostileRows =
    "create table hostile(id integer, v text);"
    "insert into hostile values (1, ']]>'), (2, '--'), (3, '</style>'), (4, 'AT&amp;T'), (5, '<b>x</b>'),"
    " (6, '\" onclick=\"x'), (7, 'caf\xc3\xa9');";
const char* const kHostile =
    "release 11;\n"
    "tabulaform(units=1 message.title=\"A <b> & ]]>\")\n"
    "header(height=20)\n"
    "detail(height=20)\n"
    "table(column=(type=long name=id dbname=\"hostile.id\") column=(type=char(40) name=v dbname=\"hostile.v\")\n"
    " retrieve=\"select id, v from hostile order by id\")\n"
    "text(band=header name=t_v text=\"Value && more\" x=\"40\" y=\"2\" height=\"16\" width=\"200\""
    " font.face=\"Arial\" font.height=\"-10\" font.weight=\"700\" color=\"255\")\n"
    "column(band=detail id=1 name=id x=\"0\" y=\"2\" height=\"16\" width=\"30\")\n"
    "column(band=detail id=2 name=v x=\"40\" y=\"2\" height=\"16\" width=\"200\")\n";

// A sheet of staff labels, 3 across and 2 down, in pixels.
const char* const kLabels =
    "release 11;\n"
    "tabulaform(units=1 processing=2 label.width=150 label.height=60 label.columns=3 label.rows=2"
    " label.columns.spacing=10 label.rows.spacing=8)\n"
    "detail(height=60)\n"
    "table(column=(type=long name=id dbname=\"emp.id\") column=(type=char(20) name=name dbname=\"emp.name\")\n"
    " retrieve=\"select id, name from emp order by id\")\n"
    "column(band=detail id=1 name=id x=\"4\" y=\"4\" height=\"16\" width=\"40\")\n"
    "column(band=detail id=2 name=name x=\"4\" y=\"24\" height=\"16\" width=\"140\")\n";

// Prints, for the column names given after the file, one line per row of the
// elements whose class is CLIENT_NAME_ROW: their texts joined by tabs.
const char* const kReadColumns = R"(import sys, re
import xml.etree.ElementTree as ET
names = sys.argv[2:]
rows = {}
for e in ET.parse(sys.argv[1]).getroot().iter():
    m = re.match(r'^.*?_(' + '|'.join(names) + r')_([0-9]+)$', e.get('class') or '')
    if m and m.group(1) in names and e.get('id') is None:
        rows.setdefault(int(m.group(2)), {})[m.group(1)] = ''.join(e.itertext())
for row in sorted(rows):
    print('\t'.join(rows[row].get(n, '?') for n in names))
)";

// Prints per document, for each division with a band's id (..._header,
// ..._detail_N), "ID top height" as the page's style rules give them; then "rules N",
// the number of rules its style text holds; then, for a few divisions of the page
// whose rules give them a colour, "CLASS PROPERTY VALUE" for the position, width,
// colours and font weight the rules declare, written as a browser computes them.
// The samples' classes and properties go as JSON to the file of argv 1.
const char* const kRuleBands = R"(import sys, re, json
import xml.etree.ElementTree as ET
def computed(prop, value):
    m = re.match(r'^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$', value)
    if m: return 'rgb(%d, %d, %d)' % tuple(int(g, 16) for g in m.groups())
    if value == 'transparent': return 'rgba(0, 0, 0, 0)'
    return {'normal': '400', 'bold': '700'}.get(value, value) if prop == 'font-weight' else value
samples = {}
for path in sys.argv[2:]:
    root = ET.parse(path).getroot()
    rules = {}
    count = 0
    for style in root.iter('{http://www.w3.org/1999/xhtml}style'):
        for line in (style.text or '').split('\n'):
            m = re.match(r'(.*?)\{(.*)\}$', line.strip())
            if not m: continue
            count += 1
            for selector in m.group(1).split(','):
                for decl in m.group(2).split(';'):
                    if ':' in decl:
                        k, v = decl.split(':', 1)
                        rules.setdefault(selector.strip().lstrip('.'), {})[k.strip()] = v.strip()
    name = path.split('/')[-1]
    print(name)
    shown = 0
    divs = list(root.iter('{http://www.w3.org/1999/xhtml}div'))
    # Pages measured in inches are laid out to fractions of pixels: only pixel pages.
    inches = bool(divs) and re.search(r'height:[0-9.]+in', divs[0].get('style') or '')
    for e in divs:
        i = e.get('id') or ''
        r = rules.get(e.get('class'), {})
        if re.search(r'_(header|detail_[0-9]+)$', i) and not e.get('style') and not inches and shown < 4:
            shown += 1
            print('%s %s %s' % (i, r.get('top', '-').replace('px', ''), r.get('height', '-').replace('px', '')))
    print('rules %d' % count)
    picked = []
    for e in divs:
        c = e.get('class')
        r = rules.get(c, {})
        if len(picked) >= 3 or e.get('id') or 'color' not in r or c in [p[0] for p in picked]: continue
        for prop in ('left', 'width', 'color', 'background-color', 'font-weight'):
            if prop in r and (prop not in ('left', 'width') or r[prop].endswith('px')):
                picked.append([c, prop])
                print('%s %s %s' % (c, prop, computed(prop, r[prop])))
    samples[name] = picked
json.dump(samples, open(sys.argv[1], 'w'))
)";

// The same as Chromium lays the documents out, every one in a frame of one index.
const char* const kIndex = R"(<!DOCTYPE html><html><head><title>corpus</title></head><body><pre id="out"></pre>
<script>
var pages = PAGES, lines = [], next = 0;
function load() {
  if (next >= pages.length) { document.getElementById('out').textContent = lines.join('\n'); return; }
  var f = document.createElement('iframe');
  f.style.width = '1200px'; f.style.height = '800px';
  f.onload = function () {
    var d = f.contentDocument, name = pages[next];
    lines.push(name.split('/').pop());
    if (!d) lines.push('no document');
    else {
      if (d.getElementsByTagName('parsererror').length) lines.push('parsererror');
      var divs = d.getElementsByTagName('div'), shown = 0;
      var inches = divs.length && /height:[0-9.]+in/.test(divs[0].getAttribute('style') || '');
      for (var k = 0; k < divs.length && shown < 4; ++k) {
        var e = divs[k], id = e.id || '';
        if (!/_(header|detail_[0-9]+)$/.test(id) || e.getAttribute('style') || inches) continue;
        ++shown;
        var b = e.getBoundingClientRect(), p = e.offsetParent.getBoundingClientRect();
        lines.push(id + ' ' + Math.round(b.top - p.top) + ' ' + Math.round(b.height));
      }
      // The rules the browser's CSS parser kept, and the styles it computed.
      var count = 0;
      for (var s = 0; s < d.styleSheets.length; ++s) count += d.styleSheets[s].cssRules.length;
      lines.push('rules ' + count);
      var samples = SAMPLES[name.split('/').pop()] || [];
      for (var n = 0; n < samples.length; ++n) {
        for (var k = 0; k < divs.length; ++k) {
          if (divs[k].getAttribute('class') !== samples[n][0] || divs[k].id) continue;
          lines.push(samples[n][0] + ' ' + samples[n][1] + ' ' +
                     d.defaultView.getComputedStyle(divs[k]).getPropertyValue(samples[n][1]));
          break;
        }
      }
    }
    f.remove(); ++next; load();
  };
  f.src = pages[next];
  document.body.appendChild(f);
}
load();
</script></body></html>
)";

class XhtmlPageActions : public testtools::ScratchDirTest {
protected:
    XhtmlPageActions() : ScratchDirTest("xhtml_page_action_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        db = (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf() << kHostileRows;
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        std::ofstream(dir / "hostile.tfs") << kHostile << kNoScript;
        std::ofstream(dir / "labels.tfs") << kLabels << kNoScript;
        // The staff form's buttons without its client script: links to its self link.
        std::ifstream web(TF_SOURCE_DIR "/examples/staff_web.tfs");
        std::stringstream form;
        form << web.rdbuf();
        std::string page = form.str();
        const std::string scripted = "generateJavaScript=\"yes\"";
        ASSERT_NE(page.find(scripted), std::string::npos);
        page.replace(page.find(scripted), scripted.size(), "generateJavaScript=\"no\"");
        std::ofstream(dir / "staff_web.tfs") << page;
    }
    // A copy of the example with its client script off.
    std::string example(const std::string& name) {
        std::ifstream in(TF_SOURCE_DIR "/examples/" + name + ".tfs");
        std::stringstream text;
        text << in.rdbuf() << kNoScript;
        const std::string path = (dir / (name + ".tfs")).string();
        std::ofstream(path) << text.str();
        return path;
    }
    std::string run(const std::string& command) { return testtools::run(command + " 2>&1"); }
    std::string db;
};

TEST_F(XhtmlPageActions, EveryDocumentReadsBackAsItsRowsAndOpensInABrowser) {
    const std::string library = (dir / "dept.tfl").string();
    for (const char* name : {"dept_orders", "dept_staff", "departments"})
        ASSERT_EQ(programtest::runInProcess({example(name), "--save-library", library, name}).status, 0) << name;

    struct Case {
        std::string page;
        std::vector<std::string> words;
        std::vector<std::string> columns;   // the columns --data prints, in order
    } cases[] = {
        {"staff.xhtml", {example("staff"), "--db", "sqlite:" + db, "--retrieve", "0"}, {}},
        {"staff_edit.xhtml", {example("staff_edit"), "--db", "sqlite:" + db, "--retrieve", "0"},
         {"id", "name", "dept", "salary", "hired", "rating"}},
        {"departments.xhtml",
         {TF_SOURCE_DIR "/examples/blank.tfs", "--load-library", library, "departments", "--db", "sqlite:" + db,
          "--retrieve"},
         {}},
        {"dept_tree.xhtml", {example("dept_tree"), "--db", "sqlite:" + db, "--retrieve"}, {}},
        {"orders_crosstab.xhtml", {example("orders_crosstab"), "--db", "sqlite:" + db, "--retrieve"}, {}},
        {"hostile.xhtml", {(dir / "hostile.tfs").string(), "--db", "sqlite:" + db, "--retrieve"}, {"id", "v"}},
        {"labels.xhtml", {(dir / "labels.tfs").string(), "--db", "sqlite:" + db, "--retrieve"}, {"id", "name"}},
        // A page of ten rows: --data prints every row.
        {"staff_web.xhtml", {(dir / "staff_web.tfs").string(), "--db", "sqlite:" + db, "--retrieve"}, {}},
    };
    std::ofstream(dir / "columns.py") << kReadColumns;
    std::ofstream(dir / "bands.py") << kRuleBands;
    std::string pages, files;
    for (Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string path = (dir / c.page).string();
        std::vector<std::string> save = c.words;
        save.insert(save.end(), {"--save-as", "xhtml", path});
        const auto saved = programtest::runInProcess(save);
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(run("xmllint --noout --nonet '" + path + "'"), "");
        if (!c.columns.empty()) {
            std::vector<std::string> data = c.words;
            data.push_back("--data");
            const auto rows = programtest::runInProcess(data);
            std::string names;
            for (const std::string& column : c.columns) names += " " + column;
            EXPECT_EQ(run("python3 '" + (dir / "columns.py").string() + "' '" + path + "'" + names), rows.out);
        }
        pages += std::string(pages.empty() ? "" : ",") + "'file://" + path + "'";
        files += " '" + path + "'";
    }
    // The hostile rows' texts are the database's own: what --data printed, and so the
    // page, is what sqlite3 reads from the table.
    EXPECT_EQ(run("python3 '" + (dir / "columns.py").string() + "' '" + (dir / "hostile.xhtml").string() + "' id v"),
              run("sqlite3 -separator '\t' '" + db + "' 'select id, v from hostile order by id'"));

    // The nested pages stand in their parents: an order of the first department's
    // first employee inside that employee inside that department.
    EXPECT_NE(run("python3 '" + (dir / "columns.py").string() + "' '" + (dir / "departments.xhtml").string() +
                  "' placed amount"),
              "");

    // One browser for the whole corpus: no parser error, the bands where their rules
    // put them (the reports measure in pixels), every rule of the style text in the
    // browser's CSS object model and the sampled divisions styled as their rules say.
    const std::string expected =
        run("python3 '" + (dir / "bands.py").string() + "' '" + (dir / "samples.json").string() + "'" + files);
    std::ifstream sampled(dir / "samples.json");
    std::stringstream samples;
    samples << sampled.rdbuf();
    std::string index = kIndex;
    index.replace(index.find("PAGES"), 5, "[" + pages + "]");
    index.replace(index.find("SAMPLES"), 7, samples.str());
    std::ofstream(dir / "index.html") << index;
    ASSERT_EQ(run("command -v chromium >/dev/null && echo yes"), "yes\n") << "chromium is not installed";
    const std::string dumped = testtools::run(
        "chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --allow-file-access-from-files --user-data-dir='" +
        (dir / "profile").string() + "' --proxy-server=127.0.0.1:9 --virtual-time-budget=60000 --dump-dom 'file://" +
        (dir / "index.html").string() + "' 2>/dev/null");
    const std::string laid = run("python3 -c \"import sys, html.parser\n"
                                 "class R(html.parser.HTMLParser):\n"
                                 "  def __init__(s): super().__init__(); s.on = False; s.t = ''\n"
                                 "  def handle_starttag(s, tag, a): s.on = s.on or ('id', 'out') in a\n"
                                 "  def handle_endtag(s, tag): s.on = s.on and tag != 'pre'\n"
                                 "  def handle_data(s, d): s.t += d if s.on else ''\n"
                                 "r = R(); r.feed(sys.stdin.read()); print(r.t)\" <<'EOF_DUMP'\n" +
                                 dumped + "\nEOF_DUMP\n");
    EXPECT_EQ(laid, expected);
    EXPECT_NE(expected.find("hostile.xhtml\n"), std::string::npos) << expected;
    EXPECT_NE(expected.find("_t_v color rgb(255, 0, 0)\n"), std::string::npos) << expected;
    EXPECT_NE(expected.find("_t_v font-weight 700\n"), std::string::npos) << expected;

    // The staff form's paging buttons are links to its self link at their places; its
    // row buttons stay out of a page that edits nothing.
    EXPECT_EQ(run("python3 -c \"import sys, xml.etree.ElementTree as E\n"
                  "x = '{http://www.w3.org/1999/xhtml}'\n"
                  "for d in E.parse(sys.argv[1]).getroot().iter(x + 'div'):\n"
                  "  for a in d.findall(x + 'a'):\n"
                  "    print(d.get('class').split('_', 1)[1], a.get('href').split('&')[0], a.text)\" '" +
                  (dir / "staff_web.xhtml").string() + "'"),
              "next staff.cgi?webTF_action=PageNext Next\n"
              "prior staff.cgi?webTF_action=PagePrior Prior\n");
}

TEST_F(XhtmlPageActions, AHeadingsWordIsAUsageErrorAndAScriptedPageIsRefused) {
    const std::string page = (dir / "p.xhtml").string();
    const auto headings = programtest::runInProcess({(dir / "hostile.tfs").string(), "--save-as", "xhtml", page, "no"});
    EXPECT_EQ(headings.status, 2);
    EXPECT_NE(headings.err.find("--save-as: xhtml takes no HEADINGS"), std::string::npos) << headings.err;

    std::ofstream(dir / "scripted.tfs") << kHostile;
    const auto scripted = programtest::runInProcess({(dir / "scripted.tfs").string(), "--save-as", "xhtml", page});
    EXPECT_EQ(scripted.status, 1);
    EXPECT_EQ(scripted.err, "A <b> & ]]>: The rows cannot be saved: XHTML pages with client script is not an output "
                            "of this engine.\n");
    EXPECT_FALSE(fs::exists(page));
}

}  // namespace
