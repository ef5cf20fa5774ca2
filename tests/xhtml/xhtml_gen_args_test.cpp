// The XHTML generation arguments over reports compiled with their settings blocks:
// object and client names, the file table under a publish path in a scratch folder
// (a path naming a file, a folder made, a file URL without resource base, the stem
// of a definition name that climbs), resources carried in the page without a publish
// path, each browser's transform, and the page sequence: generation id 0 without
// rows, the second page deleting only the files the first recorded, whatever a
// posted page claims.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "../web/compiled_report.h"
#include "definition/web_blocks.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "tests/tools/scratch_dir.h"
#include "tf_window.h"
#include "xhtml/xhtml_gen_args.h"

namespace {

namespace fs = std::filesystem;

std::u16string u16(const std::string& s) { return zvshrUtf8ToUtf16(s); }
std::string utf8(const std::u16string& s) { return zvshrUtf16ToUtf8(s); }

std::u16string reportText(const std::u16string& blocks) {
    return u"release 11;\r\ntabulaform(units=0 color=16777215)\r\ndetail(height=20)\r\n"
           u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n" +
           blocks;
}

void name(CompiledReport& report, const std::u16string& definitionName) {
    TFReportRecord* r = report.get();
    zvshrPoolFree(r->heap, r->libraryEntry);
    r->libraryEntry = zvshrPoolStrDup(r->heap, definitionName.c_str(), 0);
}

TFHtmlGenRuntime* runtimeOf(CompiledReport& report) {
    return tfWebBlockRecord(report.get(), TF_WEB_HTMLGEN)->runtime;
}

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

class XhtmlGenArgs : public testtools::ScratchDirTest {
protected:
    XhtmlGenArgs() : ScratchDirTest("xhtml_gen_args_") {}
    std::u16string folder(const std::string& sub = "") { return u16((sub.empty() ? dir : dir / sub).string()); }
};

TEST_F(XhtmlGenArgs, ObjectAndClientNamesComeFromTheDefinitionName) {
    CompiledReport report(reportText(u"htmlgen(pageSize=\"0\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    name(report, u"d-orders");
    TFXHTMLGenArgs args({.record = report.get()});
    EXPECT_EQ(args.objectName, u"d_orders");
    EXPECT_EQ(args.clientObjectName, u"d_orders");
    EXPECT_EQ(args.baseFileName, u"d-orders");
    ASSERT_NE(args.writer, nullptr);

    // A class selector and a script name cannot begin with a digit.
    CompiledReport numbered(reportText(u"htmlgen(pageSize=\"0\")\r\n"));
    name(numbered, u"2nd-orders");
    EXPECT_EQ(TFXHTMLGenArgs({.record = numbered.get()}).clientObjectName, u"_2nd_orders");

    CompiledReport control(reportText(u"htmlgen(objectName=\"objWebTabulaformControlABC\")\r\n"));
    TFXHTMLGenArgs controlArgs({.record = control.get()});
    EXPECT_EQ(controlArgs.clientObjectName, u"tfABC");

    // Without a definition name the client object carries the generation.
    CompiledReport unnamed(reportText(u"htmlgen(pageSize=\"0\")\r\n"));
    ASSERT_GE(tfInsertRow(unnamed.get(), 0, 0, 0), 1);
    TFXHTMLGenArgs unnamedArgs({.record = unnamed.get()});
    EXPECT_NE(unnamedArgs.generation, 0);
    EXPECT_EQ(unnamedArgs.objectName, u"webTF");
    EXPECT_EQ(unnamedArgs.clientObjectName, u"webTF" + u16(std::to_string(unnamedArgs.generation)));
}

// A template build of an unnamed report takes its name from the last word of the window's
// title, the host's text: it becomes a script name like any other.
TEST_F(XhtmlGenArgs, AWindowTitlesNameIsAScriptName) {
    CompiledReport report(reportText(u"htmlgen(pageSize=\"0\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    HWND owner = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    HWND window = tfCreateWindow(nullptr, nullptr, WS_CHILD, 0, 0, 400, 300, owner, 7, nullptr, report.get());
    ASSERT_NE(window, nullptr);
    for (const auto& [title, name] : {std::pair<std::u16string, std::u16string>{u"Orders of x\"<b>)(", u"x__b___"},
                                      {u"Monthly 3rd", u"_3rd"}, {u"Orders", u"Orders"}}) {
        SetWindowTextW(window, title.c_str());
        EXPECT_EQ(TFXHTMLGenArgs({.record = report.get(), .templateBuild = true}).objectName, name)
            << zvshrUtf16ToUtf8(title);
    }
    DestroyWindow(owner);
}

TEST_F(XhtmlGenArgs, PublishedFilesFollowTheTableUnderThePublishPaths) {
    fs::create_directory(dir / "web");
    const std::u16string blocks = u"htmlgen(pageSize=\"0\")\r\ncssgen(publishPath=\"" + folder("web") +
                                  u"/page.htm\" resourceBase=\"/app\")\r\njsgen(publishPath=\"" + folder("js") +
                                  u"\")\r\nxmlgen(publishPath=\"" + folder("web") + u"\" resourceBase=\"/x/\")\r\n" +
                                  u"xsltgen(publishPath=\"" + folder("web") + u"\" resourceBase=\"/x\")\r\n";

    // A page without rows: per-page CSS (page size 0), generation 0.
    CompiledReport report(reportText(blocks));
    ASSERT_NE(report.get(), nullptr) << report.error();
    name(report, u"../x");
    TFXHTMLGenArgs args({.record = report.get(), .xmlData = true});
    EXPECT_EQ(args.generation, 0);
    EXPECT_TRUE(args.perPageCss);
    // The publish path names a file: its folder and its stem.
    EXPECT_EQ(args.css.path, folder("web") + u"/page0_0.css");
    EXPECT_EQ(args.css.href, u"/app/page0_0.css");
    EXPECT_EQ(args.secondCss.href, u"/app/page20_0.css");
    // The stem of "../x" stays inside the publish path.
    EXPECT_EQ(args.xml.path, folder("web") + u"/___x0_0.xml");
    EXPECT_EQ(args.xml.href, u"/x/___x0_0.xml");
    EXPECT_EQ(args.xsl.href, u"/x/___x0_0.xsl");
    // A script folder that is not there yet is made; without a resource base the
    // files are linked by their file URL.
    EXPECT_TRUE(fs::is_directory(dir / "js"));
    EXPECT_EQ(args.rowsScript.path, folder("js") + u"/___x_rows0_0.js");
    EXPECT_EQ(args.rowsScript.href, u"file://" + folder("js") + u"/___x_rows0_0.js");
    EXPECT_EQ(args.controlScript.path, folder("js") + u"/___x_control.js");
    EXPECT_FALSE(args.inlineResources);
    EXPECT_FALSE(args.inlineData);

    // One row on a page of one, neither per-page CSS nor sessionSpecific: the
    // unnumbered names; with sessionSpecific, the generation's.
    for (const bool session : {false, true}) {
        CompiledReport paged(reportText(u"htmlgen(pageSize=\"1\")\r\ncssgen(publishPath=\"" + folder("web") +
                                        u"\" resourceBase=\"/app\" sessionSpecific=\"" + (session ? u"yes" : u"no") +
                                        u"\")\r\n"));
        ASSERT_NE(paged.get(), nullptr) << paged.error();
        ASSERT_GE(tfInsertRow(paged.get(), 0, 0, 0), 1);
        TFXHTMLGenArgs pagedArgs({.record = paged.get()});
        EXPECT_FALSE(pagedArgs.perPageCss);
        const std::u16string g = u16(std::to_string(pagedArgs.generation));
        EXPECT_EQ(pagedArgs.css.href, session ? u"/app/webTF" + g + u".css" : u"/app/webTF.css");
        EXPECT_EQ(pagedArgs.controlScript.path.empty(), true) << "jsgen has no publish path";
    }
}

TEST_F(XhtmlGenArgs, WithoutAPublishPathThePageCarriesItsResources) {
    std::vector<std::pair<std::u16string, std::u16string>> reports;
    static auto* sink = &reports;
    zvshrXmlSetErrorSink([](const char16_t* title, const char16_t* text) { sink->emplace_back(title, text); });
    CompiledReport report(reportText(u"htmlgen(pageSize=\"0\")\r\n"));
    {
        TFXHTMLGenArgs args({.record = report.get(), .xmlData = true});
        EXPECT_TRUE(args.inlineResources);
        EXPECT_TRUE(args.inlineData);
        EXPECT_TRUE(args.css.inPage && args.css.href.empty() && args.css.path.empty());
        EXPECT_TRUE(args.xml.inPage);
    }
    // A host that takes the texts publishes them: nothing is carried.
    {
        TFXHTMLGenArgs args({.record = report.get(), .publish = [](int32_t, int32_t, const char16_t*) {}});
        EXPECT_FALSE(args.inlineResources);
        EXPECT_FALSE(args.css.inPage);
    }
    EXPECT_TRUE(reports.empty());

    // A publish path that names an existing file cannot take the files: reported,
    // and the page carries them.
    touch(dir / "taken");
    CompiledReport blocked(reportText(u"cssgen(publishPath=\"" + u16((dir / "taken").string()) + u"\")\r\n"));
    {
        TFXHTMLGenArgs args({.record = blocked.get()});
        EXPECT_TRUE(args.css.inPage);
        EXPECT_TRUE(args.inlineResources);
    }
    ASSERT_EQ(reports.size(), 2u) << "the style sheet and the second style sheet";
    EXPECT_EQ(reports[0].first, u"XML Web Tabulaform Error:");
    EXPECT_EQ(reports[0].second, u"Resource base or publish path not specified for *0_0.css component.");
    zvshrXmlSetErrorSink(nullptr);
}

TEST_F(XhtmlGenArgs, EachBrowserGetsItsTransform) {
    struct Case {
        const char16_t* identification;
        bool wdXsl, msxml25, mozilla;
    } cases[] = {
        {u"Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 5.0)", true, true, false},
        {u"Mozilla/4.0 (compatible; MSIE 4.01; Windows 98)", true, true, false},
        {u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", false, false, false},
        {u"Mozilla/4.0 (compatible; MSIE 3.0; Windows 95)", false, false, false},
        {u"Mozilla/5.0 (Windows; U) Gecko/20021120 Netscape/7.01", false, false, true},
        {u"Mozilla/4.7 (X11; U; Linux)", false, false, false},
        {u"Mozilla/4.0 (compatible; Opera 6.0; Windows 2000)", false, false, false},
    };
    for (const Case& c : cases) {
        // xhtmlgen's browser stands before htmlgen's.
        CompiledReport report(reportText(u"htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 5.0)\")\r\n"
                                         u"xhtmlgen(browser=\"" +
                                         std::u16string(c.identification) + u"\")\r\n"));
        ASSERT_NE(report.get(), nullptr) << report.error();
        TFXHTMLGenArgs args({.record = report.get()});
        EXPECT_EQ(args.transform.wdXsl, c.wdXsl) << utf8(c.identification);
        EXPECT_EQ(args.transform.msxml25, c.msxml25) << utf8(c.identification);
        EXPECT_EQ(args.transform.mozilla, c.mozilla) << utf8(c.identification);
    }
    // The working-draft dialect names its XSL style sheet with "2" after the stem.
    CompiledReport report(reportText(u"htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 5.0)\" pageSize=\"0\")\r\n"
                                     u"xsltgen(publishPath=\"" + folder() + u"\" resourceBase=\"/x\")\r\n"));
    TFXHTMLGenArgs args({.record = report.get(), .xmlData = true});
    EXPECT_EQ(args.xsl.href, u"/x/webTF20_0.xsl");
}

TEST_F(XhtmlGenArgs, TheNextPageDeletesOnlyTheFilesTheStatePublished) {
    const std::u16string blocks = u"htmlgen(pageSize=\"0\")\r\ncssgen(publishPath=\"" + folder() +
                                  u"\" resourceBase=\"/c\")\r\njsgen(publishPath=\"" + folder() +
                                  u"\" resourceBase=\"/j\")\r\nxmlgen(publishPath=\"" + folder() +
                                  u"\" resourceBase=\"/x\")\r\nxsltgen(publishPath=\"" + folder() +
                                  u"\" resourceBase=\"/x\")\r\n";
    CompiledReport report(reportText(blocks));
    ASSERT_NE(report.get(), nullptr) << report.error();
    ASSERT_GE(tfInsertRow(report.get(), 0, 0, 0), 1);

    std::set<std::u16string> firstPage;
    int32_t generation = 0;
    {
        TFXHTMLGenArgs first({.record = report.get(), .xmlData = true});
        EXPECT_TRUE(first.newGeneration);
        EXPECT_NE(first.generation, 0);
        EXPECT_EQ(first.pageSequence, 0);
        EXPECT_TRUE(first.styleRefresh);
        generation = first.generation;
        for (const TFXhtmlPublishedFile* f : {&first.css, &first.secondCss, &first.xml, &first.xsl, &first.rowsScript}) {
            touch(utf8(f->path));
            firstPage.insert(f->path);
        }
    }
    // Another generation's file of the same stem, and one a posted page might name.
    const std::string g = std::to_string(generation);
    touch(dir / ("webTF" + std::to_string(generation + 1) + "_0.xml"));
    touch(dir / ("webTF_rows" + std::to_string(generation + 1) + "_0.js"));
    touch(dir / "elsewhere.css");
    TFHtmlGenRuntime* runtime = runtimeOf(report);
    runtime->transformState[0] = generation + 1;   // what a hostile client posts
    runtime->transformState[1] = 0;

    TFXHTMLGenArgs second({.record = report.get(), .xmlData = true});
    EXPECT_FALSE(second.newGeneration);
    EXPECT_EQ(second.generation, generation) << "the state's, not the posted number";
    EXPECT_EQ(second.pageSequence, 1);
    EXPECT_EQ(second.rowsScript.path, folder() + u"/webTF_rows" + u16(g) + u"_1.js");
    for (const std::u16string& path : firstPage) EXPECT_FALSE(fs::exists(utf8(path))) << utf8(path);
    EXPECT_TRUE(fs::exists(dir / ("webTF" + std::to_string(generation + 1) + "_0.xml")));
    EXPECT_TRUE(fs::exists(dir / ("webTF_rows" + std::to_string(generation + 1) + "_0.js")));
    EXPECT_TRUE(fs::exists(dir / "elsewhere.css"));
}

TEST_F(XhtmlGenArgs, WithoutHtmlgenEveryPageNumbersItsFilesApart) {
    CompiledReport report(reportText(u"jsgen(publishPath=\"" + folder() + u"\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    ASSERT_GE(tfInsertRow(report.get(), 0, 0, 0), 1);
    TFXHTMLGenArgs first({.record = report.get()});
    TFXHTMLGenArgs second({.record = report.get()});
    EXPECT_TRUE(first.newGeneration && second.newGeneration);
    EXPECT_NE(first.generation, 0);
    EXPECT_NE(first.rowsScript.path, second.rowsScript.path);
}

TEST_F(XhtmlGenArgs, APageThatKeepsItsStyleKeepsThePreviousStyleSheet) {
    // Rows beyond one page and no summary: the first page neither refreshes its
    // style nor carries per-page names, so the next deletes its rows script only.
    CompiledReport report(reportText(u"htmlgen(pageSize=\"1\")\r\ncssgen(publishPath=\"" + folder() +
                                     u"\")\r\njsgen(publishPath=\"" + folder() + u"\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    for (int i = 0; i < 3; ++i) ASSERT_GE(tfInsertRow(report.get(), 0, 0, 0), 1);
    std::u16string css, rows;
    {
        TFXHTMLGenArgs first({.record = report.get()});
        EXPECT_FALSE(first.styleRefresh);
        EXPECT_FALSE(first.perPageCss);
        css = first.css.path;
        rows = first.rowsScript.path;
        touch(utf8(css));
        touch(utf8(rows));
    }
    TFXHTMLGenArgs second({.record = report.get()});
    EXPECT_TRUE(fs::exists(utf8(css)));
    EXPECT_FALSE(fs::exists(utf8(rows)));
}

TEST_F(XhtmlGenArgs, ThePagingMethodDecidesWhatARequestLeavesOut) {
    auto report = [](int method, int pageSize, int rows) {
        auto r = std::make_unique<CompiledReport>(reportText(u"htmlgen(pagingMethod=" + u16(std::to_string(method)) +
                                                             u" pageSize=\"" + u16(std::to_string(pageSize)) +
                                                             u"\")\r\n"));
        for (int i = 0; i < rows; ++i) EXPECT_GE(tfInsertRow(r->get(), 0, 0, 0), 1);
        return r;
    };
    // Client-side paging over more rows than a page: the first pass leaves out the
    // rules, the second the page script, and neither refreshes the style.
    {
        auto r = report(2, 1, 2);
        ASSERT_NE(r->get(), nullptr) << r->error();
        TFXHTMLGenArgs first({.record = r->get(), .xmlData = true});
        EXPECT_EQ(first.pagingMethod, 2);
        EXPECT_TRUE(first.noCss && !first.noScript && !first.styleRefresh && !first.perPageCss);
        TFXHTMLGenArgs second({.record = r->get(), .xmlData = true, .secondPass = true});
        EXPECT_TRUE(second.noScript && !second.noCss);
        EXPECT_TRUE(second.newGeneration) << "the second pass of the first page";
    }
    // Too few rows for client-side paging, or a page not of XML data: post-back.
    for (auto [pageSize, xmlData] : {std::pair{5, true}, std::pair{1, false}}) {
        auto r = report(2, pageSize, 2);
        TFXHTMLGenArgs args({.record = r->get(), .xmlData = xmlData});
        EXPECT_EQ(args.pagingMethod, 0) << pageSize;
    }
    // Call-back paging: a following request that keeps its style leaves out rules and
    // page script, unless the page it comes from was transformed with XSL.
    {
        auto r = report(1, 1, 3);
        { TFXHTMLGenArgs first({.record = r->get(), .xmlData = true}); EXPECT_FALSE(first.noCss); }
        {
            TFXHTMLGenArgs next({.record = r->get(), .xmlData = true});
            EXPECT_TRUE(next.noCss && next.noScript && !next.styleRefresh);
        }
        runtimeOf(*r)->transformState[2] = 1;
        TFXHTMLGenArgs viewed({.record = r->get(), .xmlData = true});
        EXPECT_TRUE(viewed.callBack && viewed.styleRefresh);
        EXPECT_FALSE(viewed.noCss || viewed.noScript);
    }
}

TEST_F(XhtmlGenArgs, ScriptLibrariesAreLinkedOnceEach) {
    CompiledReport report(reportText(u"htmlgen(resourceBase=\"/js\" commonJSFile=\"c.js\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFXHTMLGenArgs args({.record = report.get(), .xmlData = true});
    EXPECT_EQ(args.LinkCommonScript(false), 0);
    EXPECT_EQ(args.LinkCommonScript(false), 0);
    EXPECT_EQ(args.LinkDateScript(false), int32_t(0x80000000));
    const std::u16string text(args.writer->pageText().text, args.writer->pageText().length);
    EXPECT_EQ(text, u"<script type=\"text/javascript\" src=\"/js/c.js\">\r\n</script>\r\n");
}

}  // namespace
