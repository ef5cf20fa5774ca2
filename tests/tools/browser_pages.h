// Runs test pages in one headless Chromium: an index page loads each page in turn in
// a frame; each page is the script under test between two scripts of the test's own,
// a recorder first (uncaught errors and console.error) and a driver last, which
// calls tfReport(findings) with a flat object of its findings. The index gathers
// what every page posted into a PRE element; python's html.parser reads it from the
// dumped DOM. The browser reaches nothing past this machine (a closed proxy port).
// A missing chromium fails the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/command_output.h"

namespace testtools {

struct BrowserPage {
    std::string name;     // letters, digits and "_"
    std::string script;   // the script under test (UTF-8), inside a SCRIPT element
    std::string driver;   // the driver's script; ends by calling tfReport({...})
    std::string body;     // markup of the page's body, before the scripts
};

// findings[page][key] = value; "errors" holds what the recorder caught, one a line.
using BrowserFindings = std::map<std::string, std::map<std::string, std::string>>;

namespace detail {

inline const char* kRecorder = R"(<script>
var tfErrors = [];
window.onerror = function (message, source, line) { tfErrors.push(String(message) + ' @' + line); };
(function () {
  var original = console.error;
  console.error = function () { tfErrors.push(Array.prototype.join.call(arguments, ' ')); original.apply(console, arguments); };
})();
function tfReport(findings) {
  var flat = {};
  for (var k in findings) flat[k] = typeof findings[k] === 'string' ? findings[k] : JSON.stringify(findings[k]);
  flat.errors = tfErrors.join('\n');
  document.getElementById('tf_findings').textContent = JSON.stringify(flat);
  parent.postMessage(JSON.stringify({page: document.title, findings: flat}), '*');
}
</script>
)";

inline const char* kIndex = R"(<!DOCTYPE html><html><head><title>index</title></head><body><pre id="results"></pre>
<iframe id="frame"></iframe>
<script>
var pages = PAGES, results = {}, next = 0;
var frame = document.getElementById('frame');
// A page that stops before it reports is recorded as such, and the next one loads.
frame.onload = function () {
  var loaded = pages[next - 1];
  setTimeout(function () {
    if (loaded in results) return;
    results[loaded] = {errors: 'the page did not report'};
    loadNext();
  }, 5000);
};
function loadNext() {
  if (next >= pages.length) { document.getElementById('results').textContent = JSON.stringify(results); return; }
  frame.src = pages[next++] + '.html';
}
window.addEventListener('message', function (e) {
  var m = JSON.parse(e.data);
  results[m.page] = m.findings;
  loadNext();
});
loadNext();
</script></body></html>
)";

inline const char* kReader = R"(import html.parser, json, sys
class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.inside = False; self.text = ''
    def handle_starttag(self, tag, attrs):
        if tag == 'pre' and ('id', 'results') in attrs: self.inside = True
    def handle_endtag(self, tag):
        if tag == 'pre': self.inside = False
    def handle_data(self, data):
        if self.inside: self.text += data
r = Reader(); r.feed(open(sys.argv[1], encoding='utf-8').read())
results = json.loads(r.text) if r.text else {}
for page, findings in results.items():
    for key, value in findings.items():
        print(page + '\t' + key + '\t' + json.dumps(value))
)";

inline std::string unquoteJson(const std::string& quoted) {
    // The reader prints each value as a JSON string: ASCII with \uXXXX escapes.
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        c = quoted[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
            unsigned cp = std::stoul(quoted.substr(i + 1, 4), nullptr, 16);
            i += 4;
            if (cp >= 0xD800 && cp < 0xDC00 && quoted.compare(i + 1, 2, "\\u") == 0) {
                const unsigned low = std::stoul(quoted.substr(i + 3, 4), nullptr, 16);
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            if (cp < 0x80) out += char(cp);
            else if (cp < 0x800) { out += char(0xC0 | cp >> 6); out += char(0x80 | (cp & 0x3F)); }
            else if (cp < 0x10000) { out += char(0xE0 | cp >> 12); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
            else { out += char(0xF0 | cp >> 18); out += char(0x80 | ((cp >> 12) & 0x3F)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
            break;
        }
        default: out += c;
        }
    }
    return out;
}

}  // namespace detail

// Writes the pages and the index into `dir` and runs them; fails the test when the
// browser is missing or a page reported nothing.
inline BrowserFindings runBrowserPages(const std::filesystem::path& dir, const std::vector<BrowserPage>& pages,
                                       int budgetMs = 20000) {
    BrowserFindings findings;
    if (run("command -v chromium >/dev/null && echo yes") != "yes\n") {
        ADD_FAILURE() << "chromium is not installed (scripts/packages.txt)";
        return findings;
    }
    std::string list = "[";
    for (const BrowserPage& page : pages) {
        std::ofstream out(dir / (page.name + ".html"), std::ios::binary);
        out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << page.name << "</title>\n"
            << detail::kRecorder << "</head><body>" << page.body << "<pre id=\"tf_findings\"></pre>\n<script>\n"
            << page.script << "\n</script>\n<script>\ntry {\n" << page.driver
            << "\n} catch (e) { tfErrors.push('the driver stopped: ' + e); tfReport({}); }\n</script>\n</body></html>\n";
        list += (list.size() > 1 ? ",'" : "'") + page.name + "'";
    }
    list += "]";
    std::string index = detail::kIndex;
    index.replace(index.find("PAGES"), 5, list);
    std::ofstream(dir / "index.html", std::ios::binary) << index;
    std::ofstream(dir / "read_results.py", std::ios::binary) << detail::kReader;
    const std::string dumped = (dir / "dumped.html").string();
    run("chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --user-data-dir='" + (dir / "profile").string() +
        "' --proxy-server=127.0.0.1:9 --virtual-time-budget=" + std::to_string(budgetMs) +
        " --dump-dom 'file://" + (dir / "index.html").string() + "' > '" + dumped + "' 2>/dev/null");
    std::istringstream lines(run("python3 '" + (dir / "read_results.py").string() + "' '" + dumped + "'"));
    for (std::string line; std::getline(lines, line);) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        findings[line.substr(0, a)][line.substr(a + 1, b - a - 1)] = detail::unquoteJson(line.substr(b + 1));
    }
    for (const BrowserPage& page : pages)
        if (!findings.count(page.name)) ADD_FAILURE() << "the browser reported nothing for page " << page.name;
    return findings;
}

}  // namespace testtools
