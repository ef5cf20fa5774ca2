/*
 * The XHTML document of the host program's save (see xhtml_save_action.h).
 */
#include "host/program/xhtml_save_action.h"

#include <memory>

#include "host/program/action_args.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace tabulaform {
namespace {

// The text of one Describe answer, read back from its escaped form by the lexer;
// false when the report had none (the answer "!").
bool describedText(HostSession& session, const char16_t* request, std::u16string* text) {
    char16_t* answer = tfDescribe(session.window, request);
    if (!answer) return false;
    // The quotes make the answer one string literal, which the lexer reads as a single token while
    // undoing the escapes. It is also a copy, so the answer itself can be freed before the lexing.
    const std::u16string quoted = u"\"" + std::u16string(answer) + u"\"";
    // Compared before the free below, since the view looks into the answer's own memory.
    const bool failed = std::u16string_view(answer) == u"!";
    tfStgFree(session.window, answer);
    if (failed) return false;
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVLexer* lexer = zvshrLexCreate(heap, 0, quoted.c_str());
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    // The text is copied out first, because the token lives in the heap destroyed below. Release
    // runs from the inside out: token, lexer, heap.
    if (token) *text = token->text;
    if (token) zvshrRefStringRelease(heap, token);
    zvshrLexDestroy(lexer);
    zvshrHeapDestroy(heap);
    // Only whether a token came is asked here; the released token is not read. Without one, `text`
    // is left as it was.
    return token != nullptr;
}

// Creates an element and appends it as the last child of `parent`. Answers a negative code from
// whichever step failed; `out` receives the new node for further filling.
int element(ZVXmlDom& dom, ZVXmlNode* parent, std::u16string_view name, ZVXmlNode** out) {
    int r = dom.CreateElement(name, out);
    return r < 0 ? r : dom.AppendChild(parent, *out);
}

// The whole document around the page; false when the page does not read as XML.
bool buildDocument(ZVXmlDom& dom, const std::u16string& title, const std::u16string& page) {
    // `r` carries the first failure through the chain: once it is negative, each later step is
    // skipped, so no step works on a node that was not made.
    ZVXmlNode *html = nullptr, *declaration = nullptr, *head = nullptr, *meta = nullptr, *titleElement = nullptr;
    ZVXmlNode *titleText = nullptr, *body = nullptr;
    int r = dom.CreateContent(u"html", u"html", u"-//W3C//DTD XHTML 1.0 Transitional//EN",
                              u"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd", &html);
    if (r >= 0) r = dom.CreateDeclaration(u"1.0", u"UTF-8", u"", &declaration);
    // XML allows the declaration only at the very start, so it goes before the document's present
    // first child.
    if (r >= 0) r = dom.InsertBefore(dom.document(), declaration, dom.document()->firstChild);
    if (r >= 0) r = dom.SetAttribute(html, u"xmlns", u"http://www.w3.org/1999/xhtml");
    if (r >= 0) r = element(dom, html, u"head", &head);
    if (r >= 0) r = element(dom, head, u"meta", &meta);
    if (r >= 0) r = dom.SetAttribute(meta, u"http-equiv", u"Content-Type");
    if (r >= 0) r = dom.SetAttribute(meta, u"content", u"text/html; charset=UTF-8");
    if (r >= 0) r = element(dom, head, u"title", &titleElement);
    // The title enters as a text node and is not parsed, so a title such as "A < B" stays
    // characters and opens no tag.
    if (r >= 0) r = dom.CreateText(title, &titleText);
    if (r >= 0) r = dom.AppendChild(titleElement, titleText);
    if (r >= 0) r = element(dom, html, u"body", &body);
    if (r < 0) return false;
    // An empty page is a valid result with an empty body; parsed as XML it would fail for want of
    // a root element.
    if (page.empty()) return true;
    // The page is parsed in a document of its own, which ends with this function. Its root is
    // therefore imported as a deep copy into `dom` before it is appended.
    ZVXmlDom content;
    ZVXmlNode* copy = nullptr;
    if (content.LoadText(page) < 0 || !content.root()) return false;
    return dom.ImportNode(content.root(), true, &copy) >= 0 && dom.AppendChild(body, copy) >= 0;
}

} // namespace

// Fetches the page and title, builds the document in memory and saves last, so a refused or
// unreadable page never reaches the file.
ActionOutcome saveAsXhtml(HostSession& session, const std::string& path) {
    std::u16string page, title;
    // A refused page was told by the engine already.
    if (!describedText(session, u"tabulaform.data.xhtml", &page)) return {false, 1, u""};
    // The answer is ignored on purpose of the flow: without a title the string stays empty and the
    // save goes on with an empty title element.
    describedText(session, u"tabulaform.message.title", &title);
    ZVXmlDom document;
    if (!buildDocument(document, title, page)) return failedAction("--save-as: the XHTML page does not read as XML");
    if (document.SaveToFile(zvshrUtf8ToUtf16(path), u"UTF-8", false) < 0)
        return failedAction("--save-as: " + path + " cannot be written");
    return {};
}

} // namespace tabulaform
