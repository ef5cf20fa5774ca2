// The files an XHTML page publishes: the stem stays one file-name component, numbered
// names keep generation and page apart, the names by the CSS choices, and URLs and
// paths from resource base and publish path in a scratch folder (a path naming a
// file, a folder made, a file URL without resource base, a page carrying what has no
// publish path), and the client-side transform of each browser and version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/shr/wstr.h"
#include "xhtml/xhtml_files.h"
#include "xhtml/xhtml_transform.h"

namespace {

namespace fs = std::filesystem;

std::u16string u16(const fs::path& p) { return zvshrUtf8ToUtf16(p.string()); }

TEST(XhtmlFiles, TheStemIsOneComponentAndNumbersKeepGenerationsApart) {
    struct Case {
        const char16_t* definition;
        const char16_t* stem;
    } cases[] = {
        {u"d-orders", u"d-orders"}, {u"", u"webTF"}, {u"../x", u"___x"}, {u"a/b\\c", u"a_b_c"}, {u".hidden", u"_hidden"},
        {u"v1.2", u"v1.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(tfXhtmlFileStem(c.definition), c.stem) << zvshrUtf16ToUtf8(c.definition);
    EXPECT_EQ(tfXhtmlClientObjectName(u"objWebTabulaformControlABC"), u"tfABC");
    EXPECT_EQ(tfXhtmlClientObjectName(u"orders"), u"orders");
    for (auto [title, name] : {std::pair<const char16_t*, const char16_t*>{u"Orders by region", u"region"},
                               {u"single", u"single"}, {u"", u""}, {u"Preview - (untitled)", u""},
                               {u"ends in a blank ", u""}})
        EXPECT_EQ(tfXhtmlTitleObjectName(title), name) << zvshrUtf16ToUtf8(title);
    // Page 2 of generation 100 and page 0 of generation 102 once shared "102".
    EXPECT_NE(tfXhtmlFileNumber(100, 2), tfXhtmlFileNumber(102, 0));
    EXPECT_EQ(tfXhtmlFileNumber(100, 2), u"100_2");
}

TEST(XhtmlFiles, NamesFollowTheCssChoices) {
    struct Case {
        bool perPage, session, wdXsl, resolves;
        TFXhtmlFileNames names;
    } cases[] = {
        {true, false, false, false, {u"7_1.css", u"27_1.css", u"7_1.xml", u"7_1.xsl", u"_rows7_1.js", u"_control.js"}},
        {false, true, true, false, {u"7.css", u"27.css", u"7_1.xml", u"27.xsl", u"_rows7_1.js", u"_control7.js"}},
        {false, false, false, true, {u".css", u"2.css", u"7_1.xml", u".xsl", u"_rows7_1.js", u"_control_o_7.js"}},
    };
    for (const Case& c : cases) {
        const TFXhtmlFileNames n = tfXhtmlFileNames(c.perPage, c.session, c.wdXsl, u"7_1", u"7", u"o", c.resolves);
        EXPECT_EQ(n.css, c.names.css);
        EXPECT_EQ(n.secondCss, c.names.secondCss);
        EXPECT_EQ(n.xml, c.names.xml);
        EXPECT_EQ(n.xsl, c.names.xsl);
        EXPECT_EQ(n.rowsScript, c.names.rowsScript);
        EXPECT_EQ(n.controlScript, c.names.controlScript);
    }
}

TEST(XhtmlFiles, UrlsAndPathsFromResourceBaseAndPublishPath) {
    const fs::path dir = fs::path(::testing::TempDir()) / "xhtml_files";
    fs::remove_all(dir);
    fs::create_directories(dir);

    // A publish path naming a file: its folder and its name as the stem.
    TFXhtmlPublishedFile f = tfXhtmlBuildFilePaths(u"/app", u16(dir / "page.htm"), u"report", u".css");
    EXPECT_EQ(f.path, u16(dir / "page.css"));
    EXPECT_EQ(f.href, u"/app/page.css");
    EXPECT_FALSE(f.inPage);

    // A folder that is not there yet is made.
    f = tfXhtmlBuildFilePaths(u"http://h/r/", u16(dir / "out"), u"report", u".css");
    EXPECT_TRUE(fs::is_directory(dir / "out"));
    EXPECT_EQ(f.path, u16(dir / "out" / "report.css"));
    EXPECT_EQ(f.href, u"http://h/r/report.css");

    // No resource base: the file URL of the path, each component percent-encoded.
    fs::create_directories(dir / "a b");
    f = tfXhtmlBuildFilePaths(u"", u16(dir / "a b"), u"webTF", u".css");
    EXPECT_EQ(f.href, u"file://" + u16(dir).substr(0) + u"/a%20b/webTF.css");

    // No publish path: the page carries the resource, nothing is named.
    f = tfXhtmlBuildFilePaths(u"/app", u"", u"report", u".css");
    EXPECT_TRUE(f.inPage);
    EXPECT_EQ(f.href, u"");
    EXPECT_EQ(f.path, u"");

    // A stem from a definition name never leaves the publish path.
    f = tfXhtmlBuildFilePaths(u"/app", u16(dir / "out"), tfXhtmlFileStem(u"../x"), u".css");
    EXPECT_EQ(fs::path(zvshrUtf16ToUtf8(f.path)).parent_path(), dir / "out");

    EXPECT_EQ(tfXhtmlCheckDirectory(u16(dir), false), 0);
    std::ofstream(dir / "file.txt") << "x";
    EXPECT_EQ(tfXhtmlCheckDirectory(u16(dir / "file.txt"), true), 1);
    EXPECT_EQ(tfXhtmlCheckDirectory(u16(dir / "none"), false), 1);
    EXPECT_FALSE(fs::exists(dir / "none"));
}

}  // namespace

namespace {

TEST(XhtmlTransform, EachBrowserAndVersionGetsItsTransform) {
    struct Case {
        TFBrowser browser;
        bool wdXsl, msxml25, mozilla;
    } cases[] = {
        {{true, false, false, 3}, false, false, false}, {{true, false, false, 4}, true, true, false},
        {{true, false, false, 5}, true, true, false},   {{true, false, false, 6}, false, false, false},
        {{true, false, false, 10}, false, false, false}, {{false, true, false, 5}, false, false, false},
        {{false, true, false, 6}, false, false, true},  {{false, true, false, 9}, false, false, true},
        {{false, true, false, 10}, false, false, false}, {{false, false, true, 9}, false, false, false},
        {{false, false, false, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        const TFXhtmlTransform t = tfXhtmlTransformFor(c.browser);
        SCOPED_TRACE(std::to_string(c.browser.level) + (c.browser.internetExplorer ? " ie" : c.browser.netscape ? " ns" : ""));
        EXPECT_EQ(t.wdXsl, c.wdXsl);
        EXPECT_EQ(t.msxml25, c.msxml25);
        EXPECT_EQ(t.mozilla, c.mozilla);
    }
    // The WD-xsl dialect names its style sheet with "2" after the stem.
    EXPECT_EQ(tfXhtmlFileNames(true, false, tfXhtmlTransformFor({true, false, false, 5}).wdXsl, u"1_0", u"1", u"o", false).xsl,
              u"21_0.xsl");
}

}  // namespace
