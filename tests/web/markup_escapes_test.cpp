/*
 * Values from the rows in every place a page puts them: a page made of every
 * element of the 3.2 writer, each given a value holding quotes, angle brackets,
 * ampersands, an entity, a script end tag, a script address, U+2028, a letter
 * outside ASCII and "+", must stay well formed for xmllint, read back as given in
 * python's HTML parser, and in Chromium make no element or attribute of its own
 * while every script literal reads back exact.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "web/cell_style.h"
#include "web/html_tag_writer.h"
#include "web/markup_escapes.h"

namespace {

// Both tests only count places that hold exactly this text, so a change here needs the same change
// in kValueInScript. It holds no double hyphen, so the reader's replacement of "--" by "- -"
// leaves it as it is in the comment check.
const std::u16string kValue = u"\"'<>&&amp;</script>javascript:\u2028\u00e9+";
// The same value written in script source, for the drivers.
const char* kValueInScript = "\"\\\"'<>&&amp;<\\/script>javascript:\\u2028\\u00e9+\"";

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text); }

class MarkupEscapes : public testtools::ScratchDirTest {
protected:
    MarkupEscapes() : ScratchDirTest("markup_escapes_") {}

    // Every element of the writer with the value in each of its value places.
    std::u16string EveryElement() {
        // The writer and the output buffer both take this heap, so it has to outlive them. The
        // inner block ends the writer first, and the page text is copied out before the heap goes.
        ZVHeap* heap = zvshrHeapCreate(0);
        std::u16string page;
        {
            TFHTML32 w(heap, false, false, false);
            w.SetBrowserVersion(6);
            const char16_t* v = kValue.c_str();
            TFCellStyle cell;
            tfInitCellRecord(&cell);
            // The order of these calls is the order of the tags the parser test expects. From the
            // button to the text input there are ten input elements, so a call added, dropped or
            // moved changes that list and the count of 22 in the Chromium test.
            w.WriteFormStart(v, v, v, nullptr);
            w.WriteAnchorStart(v, v, v, nullptr, nullptr);
            // One of the two places where the value stands as text rather than in an attribute;
            // the other is inside the textarea.
            w.WriteEscapedValue(v, false, false);
            w.WriteAnchorEnd();
            w.WriteLayerStart(v);
            w.WriteImage(v, v, -1, -1, nullptr, nullptr, false);
            w.WriteButton(v, v, nullptr, &cell, nullptr);
            w.WriteCheckbox(v, v, true, nullptr, 1, false, nullptr, nullptr, nullptr, &cell);
            w.WriteRadio(v, v, false, nullptr, 2, false, nullptr, nullptr, &cell, nullptr);
            w.WriteHidden(v, v, nullptr, nullptr, true, nullptr);
            // Unlike the hidden field before it, this one passes false as fifth argument and is
            // expected to carry the script-escaped form. Its fixed name lets the Chromium driver
            // find it.
            w.WriteHidden(u"script", v, nullptr, nullptr, false, nullptr);
            w.WriteImageButton(v, v, v, nullptr, &cell, nullptr);
            w.WritePassword(v, 0, 0, v, nullptr, &cell, nullptr, nullptr);
            w.WriteReset(v, v, 0, &cell, nullptr);
            w.WriteSubmit(v, v, 0, &cell, nullptr);
            w.WriteTextInput(0, 0, v, 0, 0, v, nullptr, &cell, false, nullptr, nullptr);
            w.WriteSelectStart(v, nullptr, &cell, nullptr, nullptr);
            w.WriteOption(v, true);
            w.WriteSelectEnd();
            w.WriteTextAreaStart(v, 2, 20, true, nullptr, &cell, nullptr, nullptr);
            w.WriteEscapedValue(v, true, false);
            w.WriteTextAreaEnd();
            w.WriteDropDownArrow(0, v, nullptr, &cell, 0, 0, 1, 1);
            w.WriteComment(v);
            w.WriteFormEnd();
            w.SetScriptMode(TF_SCRIPT_INLINE);
            w.WriteScriptStart(v, v);
            w.WriteScriptEnd();
            TFTextBuffer out{heap, 0, nullptr, 0, 0};
            w.WriteDocument(&out);
            // Copies by length into a string of its own, because the buffer was set up on the heap
            // destroyed below.
            page.assign(out.text, out.length);
        }
        zvshrHeapDestroy(heap);
        return page;
    }

    // Returns the path for use in a command line. The temporary stream closes at the end of its
    // statement, so the text is on disk before a tool opens it.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string file = (dir / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
};

TEST_F(MarkupEscapes, IndependentParsersReadEveryValueBackAsGiven) {
    const std::string body = utf8(EveryElement());
    const std::string page = Write("page.html", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title>"
                                                "</head><body>" + body + "</body></html>");
    // ILAYER is the only element xmllint does not know.
    std::string lint = testtools::run("xmllint --html --noout '" + page + "' 2>&1 | grep -i error | grep -vi ilayer");
    // The status is that of the last grep, which exits with 1 when no line is left; as a wait
    // status that reads 1 * 256 = 256. A remaining error line would appear in the output instead.
    EXPECT_EQ(lint, "\n(exit 256)") << lint;   // grep found nothing

    std::u16string script;
    tfAppendScriptEscaped(script, kValue);
    // The reader sorts each attribute listed in places into value, script or bad, so a value cut
    // short at a quote ends up in bad. Text and comments count only when the whole run equals the
    // value.
    const std::string reader = Write("read.py", R"(import html.parser, sys
value = open(sys.argv[2], encoding='utf-8').read()
script = open(sys.argv[3], encoding='utf-8').read()
places = {'name', 'value', 'href', 'src', 'alt', 'target', 'action', 'method', 'bgcolor', 'language'}
tags, counts, bad = [], {'value': 0, 'script': 0, 'text': 0, 'comment': 0}, []
class Reader(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        tags.append(tag)
        for k, v in attrs:
            if k not in places or tag in ('html', 'meta') or v in ('images/ddtf1.gif', 'images/scr_down_xp.png'): continue
            if v == value or v == value + '_dArrow': counts['value'] += 1
            elif v == script: counts['script'] += 1
            elif v != 'script': bad.append(tag + ' ' + k + '=' + v)
    def handle_data(self, data):
        if data == value: counts['text'] += 1
    def handle_comment(self, data):
        if data == ' ' + value.replace('--', '- -') + ' ': counts['comment'] += 1
r = Reader(); r.feed(open(sys.argv[1], encoding='utf-8').read())
print(' '.join(tags)); print(counts); print(bad)
)");
    // The value and its script form travel in files, so their quotes never pass through the shell.
    const std::string out = testtools::run("python3 '" + reader + "' '" + page + "' '" +
                                           Write("value.txt", utf8(kValue)) + "' '" +
                                           Write("script.txt", utf8(script)) + "'");
    // The first five tags belong to the surrounding page and the other 22 to the writer. The two
    // texts are the anchor's and the textarea's, the one script value is the hidden field's, and
    // the empty list is bad.
    EXPECT_EQ(out,
              "html head meta title body form a ilayer img input input input input input input input input input input "
              "select option textarea div div img img script\n"
              "{'value': 34, 'script': 1, 'text': 2, 'comment': 1}\n[]\n");
}

TEST_F(MarkupEscapes, ChromiumMakesNoElementOfAValueAndReadsEveryScriptValueBack) {
    std::u16string doubleQuoted, singleQuoted, url;
    tfAppendScriptEscaped(doubleQuoted, kValue);
    // The same escaped text goes into a double-quoted and a single-quoted literal, so it must
    // escape both kinds of quote.
    singleQuoted = doubleQuoted;
    // decodeURIComponent leaves "+" alone, so a space encoded as "+" would not read back.
    tfAppendUrlEncoded(url, u"a b+\u00e9~");
    testtools::BrowserPage page;
    page.name = "every_element";
    // The driver counts only what lies below this div, which leaves out the div itself and the
    // rest of the page.
    page.body = "<div id=\"under_test\">" + utf8(EveryElement()) + "</div>";
    page.script = "var tfDouble = \"" + utf8(doubleQuoted) + "\";\nvar tfSingle = '" + utf8(singleQuoted) +
                  "';\nvar tfUrl = \"" + utf8(url) + "\";";
    // The hidden field is decoded twice, by the HTML parser and then as a string literal through
    // Function. Attribute names are collected from every element, so a value that broke out of its
    // quotes would add a name to the list.
    page.driver = std::string("var H = ") + kValueInScript + R"(;
var root = document.getElementById('under_test'), all = root.getElementsByTagName('*');
var names = {}, values = 0, hidden = null;
for (var i = 0; i < all.length; ++i) {
  for (var j = 0; j < all[i].attributes.length; ++j) {
    var a = all[i].attributes[j];
    names[a.name] = true;
    if (a.value === H || a.value === H + '_dArrow') ++values;
  }
  if (all[i].name === 'script') hidden = all[i].value;
}
tfReport({
  elements: String(all.length),
  attributes: Object.keys(names).sort().join(' '),
  values: String(values),
  hidden: String(new Function('return "' + hidden + '"')() === H),
  literals: String(tfDouble === H && tfSingle === H),
  url: String(decodeURIComponent(tfUrl) === 'a b+\u00e9~'),
  anchor: String(root.getElementsByTagName('a')[0].textContent === H),
  textarea: String(root.getElementsByTagName('textarea')[0].value === H)
});
)";
    auto findings = testtools::runBrowserPages(dir, {page});
    auto& f = findings["every_element"];
    EXPECT_EQ(f["errors"], "");
    EXPECT_EQ(f["elements"], "22");
    EXPECT_EQ(f["attributes"], "action alt bgcolor checked cols href language method name rows selected src style tabindex "
                               "target type value wrap");
    // The driver looks at every attribute while the python reader looks only at its listed places;
    // the equal count of 34 shows that no value sits in another attribute.
    EXPECT_EQ(f["values"], "34");
    for (const char* check : {"hidden", "literals", "url", "anchor", "textarea"}) EXPECT_EQ(f[check], "true") << check;
}

}  // namespace
