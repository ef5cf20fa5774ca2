/*
 * The HTML 3.2 markup writer: the exact bytes of each element, the gathering of
 * script blocks and the assembly of the document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "web/cell_style.h"
#include "web/html_tag_writer.h"

namespace {

// The heap outlives the writer, whose buffers live on it.
struct OwnHeap {
    ZVHeap* heap = zvshrHeapCreate(0);
    ~OwnHeap() { zvshrHeapDestroy(heap); }
};

// The heap is a base and not a member so that it exists before writer is constructed and is
// destroyed only after writer's destructor has run.
class Writer : OwnHeap {
public:
    // The version is set right after construction, so it is in force before a test writes its
    // first element.
    explicit Writer(bool ie = false, bool netscape = false, int version = 6) : writer(heap, ie, netscape, false) {
        writer.SetBrowserVersion(version);
    }
    // The output buffer starts without storage and WriteDocument fills it; a text left null gives
    // an empty string. The result is a copy, so it stays valid after the writer and its heap are
    // gone.
    std::u16string Document() {
        TFTextBuffer out{heap, 0, nullptr, 0, 0};
        writer.WriteDocument(&out);
        return out.text ? std::u16string(out.text, out.length) : std::u16string();
    }
    TFHTML32 writer;
};

// A test then changes just the fields it is about; the others keep what tfInitCellRecord puts
// there.
TFCellStyle freshCell() {
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    return cell;
}

// The expected text is the whole document and not a part to look for, so stray text before or
// after the element fails the case too.
struct Golden {
    const char* what;
    std::function<void(TFHTML32&)> write;
    std::u16string expected;
};

TEST(HtmlTagWriter, EveryOperationWritesItsExactText) {
    // Doubled blanks and the CR LF after some tags belong to the expected bytes. Numbers that say
    // nothing are left out: the image height 5 is written but the -1 beside it is not, and the tab
    // index 65535, which is -1 in signed 16 bits, gives no TABINDEX, while 32770 becomes 32770 -
    // 65536 = -32766 and is written. In the comment case a blank goes between adjoining hyphens,
    // because two in a row may not stand inside an HTML comment.
    const Golden cases[] = {
        {"anchor with target and tail",
         [](TFHTML32& w) { w.WriteAnchorStart(u"n", u"p.html", u"_top", u" X=1", u"Y=2"); w.WriteAnchorEnd(); },
         u"<A HREF=\"p.html\" NAME=\"n\" TARGET= \"_top\" X=1 Y=2></A>"},
        {"anchor without name keeps NAME", [](TFHTML32& w) { w.WriteAnchorStart(nullptr, u"#", nullptr, nullptr, nullptr); },
         u"<A HREF=\"#\" NAME=\"\" >"},
        {"break, div", [](TFHTML32& w) { w.WriteBreak(); w.WriteDivStart(u" A=1", nullptr, u"id"); w.WriteDivEnd(); },
         u"<BR><DIV A=1>\r\n</DIV>\r\n"},
        {"form with two blanks", [](TFHTML32& w) { w.WriteFormStart(u"f", u"POST", u"a.cgi", u" X"); w.WriteFormEnd(); },
         u"<FORM  NAME=\"f\" METHOD=\"POST\" ACTION=\"a.cgi\" X>\r\n</FORM>\r\n"},
        {"rule and layer", [](TFHTML32& w) { w.WriteRule(nullptr); w.WriteLayerStart(u"#FF0000"); w.WriteLayerStart(u""); },
         u"<hr>\r\n<ILAYER BGCOLOR=\"#FF0000\">\r\n<ILAYER>\r\n"},
        {"image", [](TFHTML32& w) { w.WriteImage(u"a.gif", u"alt", 5, -1, u" X", nullptr, false); },
         u"<IMG SRC=\"a.gif\" ALT=\"alt\" HEIGHT=5 X>"},
        {"button, null value", [](TFHTML32& w) { TFCellStyle c = freshCell(); w.WriteButton(u"b", nullptr, nullptr, &c, u"E"); },
         u"<INPUT TYPE=\"button\" NAME=\"b\" E VALUE=\"\">"},
        {"checkbox: CHECKED before VALUE",
         [](TFHTML32& w) { w.WriteCheckbox(u"c", u"Y", true, u" on", 3, false, u"T", u"E", nullptr, nullptr); },
         u"<INPUT TYPE=\"checkbox\" NAME=\"c\" E CHECKED VALUE=\"Y\" TABINDEX=3 on T>"},
        {"checkbox disabled: the NS4 click handler",
         [](TFHTML32& w) { w.WriteCheckbox(u"c", u"Y", false, u" on", 65535, true, nullptr, nullptr, nullptr, nullptr); },
         u"<INPUT TYPE=\"checkbox\" NAME=\"c\"  VALUE=\"Y\" DISABLED onClick=\"{if (HTTF_TabulaformClass.isNav4 == false) return false;}\">"},
        {"radio, tab index as signed 16 bits",
         [](TFHTML32& w) { w.WriteRadio(u"r", u"1", false, nullptr, 32770, true, nullptr, nullptr, nullptr, u" D"); },
         u"<INPUT TYPE=\"radio\" NAME=\"r\"  VALUE=\"1\" TABINDEX=-32766 DISABLED D>"},
        {"hidden, html value", [](TFHTML32& w) { w.WriteHidden(u"h", u"v", u" T", nullptr, true, u"E"); },
         u"<INPUT TYPE=\"hidden\" NAME=\"h\" E VALUE=\"v\" T>"},
        {"image button", [](TFHTML32& w) { TFCellStyle c = freshCell(); w.WriteImageButton(u"i", u"p.gif", u"a", nullptr, &c, nullptr); },
         u"<INPUT TYPE=\"image\" NAME=\"i\"  SRC=\"p.gif\" ALT=\"a\">"},
        {"password", [](TFHTML32& w) { w.WritePassword(u"p", 10, 0, u"x", u" ev", nullptr, u"T", nullptr); },
         u"<INPUT TYPE=\"password\" NAME=\"p\"  SIZE=10 VALUE=\"x\" ev T>"},
        {"reset and submit", [](TFHTML32& w) { w.WriteReset(u"r", u"R", 0, nullptr, nullptr); w.WriteSubmit(u"s", u"S", 0, nullptr, nullptr); },
         u"<INPUT TYPE=\"reset\" NAME=\"r\"  VALUE=\"R\"><INPUT TYPE=\"submit\" NAME=\"s\"  VALUE=\"S\">"},
        {"text input read-only",
         [](TFHTML32& w) { w.WriteTextInput(0, 0, u"t", 5, 20, u"v", nullptr, nullptr, true, nullptr, nullptr); },
         u"<INPUT TYPE=\"text\" NAME=\"t\"  SIZE=5 MAXLENGTH=20 VALUE=\"v\" READONLY >"},
        {"select and options",
         [](TFHTML32& w) { w.WriteSelectStart(u"s", u" ev", nullptr, nullptr, nullptr); w.WriteOption(u"a", true); w.WriteOption(nullptr, false); w.WriteSelectEnd(); },
         u"<SELECT NAME=\"s\"   ev><OPTION VALUE=\"a\" SELECTED><OPTION VALUE=\"\"></SELECT>"},
        {"span", [](TFHTML32& w) { w.WriteSpanStart(u" X", nullptr, u"T", nullptr); w.WriteSpanEnd(); },
         u"<SPAN X T></SPAN>"},
        {"text area: four blanks, overflow",
         [](TFHTML32& w) { w.WriteTextAreaStart(u"t", 3, 40, false, nullptr, nullptr, nullptr, nullptr); w.WriteTextAreaEnd(); },
         u"    <TEXTAREA NAME=\"t\"  ROWS=3 COLS=40 WRAP=\"off\"></TEXTAREA>"},
        {"comment", [](TFHTML32& w) { w.WriteComment(u"a--b---c"); }, u"<!-- a- -b- - -c -->"},
        {"inline script", [](TFHTML32& w) { w.SetScriptMode(TF_SCRIPT_INLINE); w.WriteScriptStart(u"JavaScript", nullptr); w.WriteText(u"x();"); w.WriteScriptEnd(); },
         u"<SCRIPT LANGUAGE=\"JavaScript\">\r\nx();</SCRIPT>\r\n"},
        {"inline script file", [](TFHTML32& w) { w.SetScriptMode(TF_SCRIPT_INLINE); w.WriteScriptStart(u"JavaScript", u"a.js"); w.WriteScriptEnd(); },
         u"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"a.js\"></SCRIPT>\r\n"},
    };
    for (const Golden& c : cases) {
        // The page and the script mode carry over from call to call, so each case needs a writer
        // of its own; a shared one would bring earlier elements into later expectations.
        Writer w;
        c.write(w.writer);
        EXPECT_EQ(w.Document(), c.expected) << c.what;
    }
}

TEST(HtmlTagWriter, BrowserRulesOfButtonsAndInsets) {
    {   // A disabled button: DISABLED where the browser knows it, else no events.
        Writer ie(true, false, 5);
        TFCellStyle c = freshCell();
        c.enabled = 0;
        // A writable array and not a literal, because WriteButton may change the events in place.
        // Both writers below get the same array, so the one that must still see the handler goes
        // first.
        char16_t events[] = u" onClick=\"x()\"";
        ie.writer.WriteButton(u"b", u"v", events, &c, nullptr);
        EXPECT_EQ(ie.Document(), u"<INPUT TYPE=\"button\" NAME=\"b\"  VALUE=\"v\" DISABLED onClick=\"x()\">");
        Writer ns4(false, true, 4);
        ns4.writer.WriteButton(u"b", u"v", events, &c, nullptr);
        // With no DISABLED in the tag, leaving out the handler is what keeps a click from running
        // it.
        EXPECT_EQ(ns4.Document(), u"<INPUT TYPE=\"button\" NAME=\"b\"  VALUE=\"v\">");
        // The events are dropped by ending the caller's own string at its first character, so a
        // caller cannot pass the same buffer on and expect its handlers to be there.
        EXPECT_EQ(events[0], 0);
    }
    {   // Netscape draws an image button in a raised box.
        Writer ns(false, true, 4);
        TFCellStyle c = freshCell();
        // The cell's size comes out as WIDTH and HEIGHT of the image. No INPUT is written for this
        // browser: the image sits in a link, and the DIV around it draws the raised edge.
        c.width = 30;
        c.height = 20;
        ns.writer.WriteImageButton(u"i", u"p.gif", nullptr, nullptr, &c, nullptr);
        EXPECT_EQ(ns.Document(),
                  u"<DIV STYLE=\"DISPLAY:block;VISIBILITY:visible;BORDER-WIDTH:3px;BORDER-STYLE:outset;\"><A HREF=\"#\" >"
                  u"<IMG NAME=\"i\"  SRC=\"p.gif\" WIDTH=30 HEIGHT=20> </A></DIV>");
    }
    {   // The inset rule drops the window colour and, for IE, the border.
        Writer ie(true, false, 6);
        TFCellStyle c = freshCell();
        c.borderStyle = 5;
        c.backgroundColor = 0x40000000;
        c.borderPixels = 2;
        // The rule changes the caller's cell itself, so the checks read the cell after the call
        // and leave the page text aside. A cell used for several fields would carry the change on
        // to the next one.
        ie.writer.WritePassword(u"p", 0, 0, nullptr, nullptr, &c, nullptr, nullptr);
        EXPECT_EQ(c.backgroundColor, -1);
        EXPECT_EQ(c.borderKeyword, 3);
        EXPECT_EQ(c.borderPixels, -1);
    }
}

// A new writer gathers script blocks for the head, which is why they come out ahead of the
// paragraph tag although that was written between them.
TEST(HtmlTagWriter, ScriptBlocksShareAnElementByTag) {
    Writer w;
    w.writer.WriteScriptStart(u"JavaScript", nullptr);
    w.writer.WriteText(u"a();");
    w.writer.WriteScriptEnd();
    w.writer.WriteText(u"<P>");   // markup between the blocks goes to the page
    w.writer.WriteScriptStart(u"JavaScript", nullptr);
    w.writer.WriteText(u"b();");
    w.writer.WriteScriptEnd();
    // Languages are matched without regard to case when the elements are put together, and the
    // element keeps the first spelling, so c(); follows b(); under JavaScript.
    w.writer.WriteScriptStart(u"javascript", nullptr);   // another block, same element on output
    w.writer.WriteText(u"c();");
    w.writer.WriteScriptEnd();
    // A block with a file needs an element to itself: a browser ignores the content of a SCRIPT
    // that has a SRC, so bodies joined to it would never run.
    w.writer.WriteScriptStart(u"JavaScript", u"x.js");
    w.writer.WriteScriptEnd();
    EXPECT_EQ(w.Document(),
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\na();b();c();</SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"x.js\">\r\n</SCRIPT>\r\n<P>");
}

TEST(HtmlTagWriter, AModeSwitchForgetsTheOpenBlock) {
    Writer w;
    w.writer.WriteScriptStart(u"JavaScript", nullptr);
    w.writer.WriteText(u"head();");
    // The call answers the mode it replaces, which also shows the mode a new writer starts in. The
    // head block was never ended, yet its text is kept and its element is closed in the document.
    EXPECT_EQ(w.writer.SetScriptMode(TF_SCRIPT_TAIL), TF_SCRIPT_HEAD);
    w.writer.WriteText(u"<P>");   // no block open: the page
    w.writer.WriteScriptStart(u"JavaScript", nullptr);
    w.writer.WriteText(u"tail();");
    w.writer.WriteScriptEnd();
    w.writer.AppendHead(u"<H>", false);
    // True puts the text in front of what the head already holds, false behind it, so this second
    // call comes out first.
    w.writer.AppendHead(u"<H0>", true);
    w.writer.AppendTail(u"<T>", false);
    // The order of assembly is head scripts, head text, page, tail text, tail scripts. The two
    // blocks have the same language but stay in separate elements, because head and tail are
    // gathered apart.
    EXPECT_EQ(w.Document(),
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\nhead();</SCRIPT>\r\n<H0><H><P><T>"
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\ntail();</SCRIPT>\r\n");
}

// At namespace scope because the callback captures nothing and so cannot reach a local of the
// test. The contents outlast a test, so a test that uses it clears it first.
std::vector<std::pair<int, std::u16string>> published;

TEST(HtmlTagWriter, ThePublishingCallbackGetsFilesThenBodiesOfEachList) {
    published.clear();
    Writer w;
    // The text is copied into the record during the call, so nothing here relies on the pointer
    // afterwards.
    w.writer.SetPublishCallback([](int32_t, int32_t kind, const char16_t* text) { published.emplace_back(kind, text); });
    w.writer.WriteScriptStart(u"JavaScript", u"a.js");
    w.writer.WriteScriptEnd();
    w.writer.WriteScriptStart(u"JavaScript", nullptr);
    w.writer.WriteText(u"x();");
    w.writer.WriteScriptEnd();
    // Assembling the document is what hands over the gathered scripts; its text is not needed
    // here.
    w.Document();
    // Kind 2 carries the file names, each ended by a line feed, and kind 0 the script bodies. The
    // last two records come from the list that nothing was written to: it is published all the
    // same, with empty texts.
    const std::vector<std::pair<int, std::u16string>> expected = {
        {2, u"a.js\n"}, {0, u"x();"}, {2, u""}, {0, u""}};
    EXPECT_EQ(published, expected);
}

TEST(HtmlTagWriter, ReplaceInPageAndLengths) {
    Writer w;
    w.writer.AppendToPage(u"<DIV style=\"height:@H@\">@H@</DIV>");
    // One call replaces both places, the one inside the attribute and the one in the text.
    w.writer.ReplaceInPage(u"@H@", u"12px");
    EXPECT_EQ(w.Document(), u"<DIV style=\"height:12px\">12px</DIV>");
    EXPECT_EQ(TFHTML32::FormatLength(12, 1), u"12px");
    // With 0 as its second argument the length is in thousandths of an inch, written with three
    // decimals: 1250 / 1000 gives 1.250in, and 5 keeps its leading zeros as 0.005in.
    EXPECT_EQ(TFHTML32::FormatLength(1250, 0), u"1.250in");
    EXPECT_EQ(TFHTML32::FormatLength(5, 0), u"0.005in");
}

// A placeholder is replaced once, at or after the place given, by a longer or a shorter
// text, the rest of the page kept; one not found leaves the page as it is.
TEST(HtmlTagWriter, ReplaceOnceKeepsTheRestOfThePage) {
    Writer w;
    w.writer.AppendToPage(u"<A>20px</A><B>20px</B><C>20px</C>");
    // The three elements have 11 characters each, 33 in all, so a third of the length is 11, the
    // place where the second element starts. The search from there must pass over the first 20px.
    const size_t second = w.writer.PageLength() / 3;
    EXPECT_TRUE(w.writer.ReplaceOnceInPage(second, u"20px", u"1234567px"));
    // From 0 the first element is found, which the call before left alone. The page has grown to
    // 38 characters by then and shrinks to 37.
    EXPECT_TRUE(w.writer.ReplaceOnceInPage(0, u"20px", u"5px"));
    EXPECT_FALSE(w.writer.ReplaceOnceInPage(0, u"@none@", u"x"));
    // A start beyond the end of the page answers false, as a text that is not found does.
    EXPECT_FALSE(w.writer.ReplaceOnceInPage(w.writer.PageLength() + 1, u"20px", u"x"));
    EXPECT_EQ(w.Document(), u"<A>5px</A><B>1234567px</B><C>20px</C>");
}

}  // namespace
