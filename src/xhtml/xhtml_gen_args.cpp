/*
 * The generation arguments of an XHTML page (see xhtml_gen_args.h).
 */
#include "xhtml/xhtml_gen_args.h"

#include <algorithm>

#include "base/format_message.h"
#include "crosstab/crosstab_state.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/unique_id.h"
#include "model/band_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "nested/nested_records.h"
#include "platform/window.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "web/script_includes.h"
#include "web/web_settings.h"

namespace {

// Keyword slots of the settings blocks (definition/web_blocks.cpp).
constexpr int kBrowserSlot = 0;
constexpr int kCssPublishPath = 0, kCssResourceBase = 1, kCssSessionSpecific = 2;
constexpr int kXmlInline = 0, kXmlPublishPath = 1, kXmlResourceBase = 2;
constexpr int kPublishPath = 0, kResourceBase = 1;   // xsltgen and jsgen

constexpr std::u16string_view kDefaultObjectName = u"webTF";

// The XHTML setting comes first; the HTML generator's browser is used only when that one is empty.
std::u16string browserOf(TFReportRecord* record) {
    std::u16string text = TFWebSettings(record, TF_WEB_XHTMLGEN).text(kBrowserSlot);
    return text.empty() ? TFWebSettings(record, TF_WEB_HTMLGEN).text(kBrowserSlot) : text;
}

std::u16string windowTitle(TFReportRecord* record) {
    if (!record->window) return u"";
    // One extra element makes room for the terminator that GetWindowTextW writes. The second
    // resize cuts the string to the count really copied, which drops the terminator and also
    // covers a title that became shorter between the two calls.
    std::u16string title(size_t(std::max(GetWindowTextLengthW(record->window), 0)) + 1, u'\0');
    title.resize(size_t(std::max(GetWindowTextW(record->window, title.data(), int(title.size())), 0)));
    return title;
}

bool summaryHasObjects(const TFReportRecord* record) {
    return record->summaryBand && record->summaryBand->firstObject;
}

// Releases the recorded path, not the file it names. The slot is cleared so that a later page
// neither deletes by it nor frees it again.
void forgetRecorded(TFReportRecord* record, TFHtmlGenRuntime* runtime, int kind) {
    zvshrPoolFree(record->heap, runtime->xhtmlPublished[kind]);
    runtime->xhtmlPublished[kind] = nullptr;
}

}  // namespace

// The steps depend on each other: browser and settings first, then paging, the page sequence, the
// CSS and script flags, the object name, the file names built from all of these, and last the
// writer.
TFXHTMLGenArgs::TFXHTMLGenArgs(const TFXhtmlGenRequest& request)
    : TFWebGenArgs(request.record),
      templateBuild(request.templateBuild),
      nested(request.nested),
      secondPass(request.secondPass),
      xmlData(request.xmlData),
      parentObjectName(request.parentObjectName),
      nesting(request.nesting),
      publish_(request.publish) {
    // libraryEntry may be null, and a string view must not be built from a null pointer.
    const std::u16string_view definitionName = record->libraryEntry ? record->libraryEntry : u"";
    baseFileName = tfXhtmlFileStem(definitionName);

    // A nested child without a browser of its own writes for its parent's.
    browserText = browserOf(record);
    TFNestedLink* link = record->nestedLink;
    if (browserText.empty() && link && link->parent) browserText = browserOf(link->parent);
    DetectBrowser();

    // This assigns inlineData outright, so it has to run before the lines below that may switch it
    // on.
    readResourceSettings(request);

    // The paging method: a window-less report's XML data page pages as htmlgen says,
    // every other page posts back; client-side paging needs more rows than a page.
    const int32_t htmlgenPaging = pagingMethod;
    pagingMethod = xmlData && !record->window ? htmlgenPaging : 0;
    if (!xmlData && pageCallbackRendering) inlineData = true;
    const int32_t rows = tfRowCount(record);
    const int32_t across = tfRowsAcross(record);
    if (pagingMethod == 2) {
        // Client-side paging is dropped unless there is at least one full page: with pageSize 10
        // and 2 rows across, 19 rows fall back to method 0 and 20 rows keep method 2.
        if (pageSize == 0 || rows < pageSize * across) pagingMethod = 0;
        else firstRowShown = 0;
    }

    const int32_t onPage = record->processing == 2 ? across : pageSize * across;
    // With 45 rows and 10 on a page, a first row of 35 is the last page but still full, so beyond
    // is false. A first row of 40 leaves only 5 rows and sets both.
    const bool last = firstRowShown >= rows - onPage;
    const bool beyond = firstRowShown > rows - onPage;
    TFHtmlGenRuntime* runtime = TFWebSettings(record, TF_WEB_HTMLGEN).runtime();
    // Read into a local because the flag is cleared further down, after styleRefresh and
    // perPageCss have both used it; the request thus serves one page.
    const bool refreshRequested = runtime && runtime->xhtmlWord != 0;
    const bool xslView = runtime && runtime->transformState[2] != 0;

    // styleRefresh must be settled before advancePageSequence, which uses it to decide whether the
    // previous page's style files are deleted.
    if (pagingMethod != 2) {
        styleRefresh = pageSize == 0 || rows <= onPage || (last && !xmlData) || record->groupCount > 0 ||
                       refreshRequested;
        if (pagingMethod == 0 && last && summaryHasObjects(record)) styleRefresh = true;
        if (pagingMethod == 1 && xslView && !styleRefresh) callBack = styleRefresh = true;
    }

    advancePageSequence(runtime, rows > 0 || pagingMethod == 2);

    if (nested) {
        // Replaced only now, so the last-page tests above worked with the earlier value, as does
        // perPageCss below through last and beyond.
        firstRowShown = postedFirstRow;
    } else if (runtime) {
        treeReset = runtime->treeReset != 0;
        // Taken once: clearing it keeps the next page from resetting the tree again.
        runtime->treeReset = 0;
        selectedNode = runtime->selectedNode;
    }

    if (xmlData) {
        // A later data page of the same generation whose style has not changed leaves out both CSS
        // and scripts.
        if (pagingMethod == 1 && !newGeneration && !styleRefresh) noCss = noScript = true;
        // Client-side paging is written in two passes: the first leaves out the CSS, the second
        // the scripts.
        if (pagingMethod == 2) (secondPass ? noScript : noCss) = true;
    }
    if (pagingMethod != 2) {
        // Differs from styleRefresh on a full last page. With 40 rows, 10 to a page and a first
        // row of 30, the style is refreshed, yet without summary objects, groups or a refresh
        // request the page number stays out of the style sheet's name.
        perPageCss = pageSize == 0 || rows < pageSize * across || (beyond && !xmlData) ||
                     (last && summaryHasObjects(record)) || record->groupCount > 0 || refreshRequested;
    }
    if (runtime) runtime->xhtmlWord = 0;
    if (tfHasResolver(record) && !xmlData && (record->processing == 5 || nested)) inlineResources = true;

    // The object name before the file names: the control script of a report that
    // resolves its own resources carries it.
    bool defaulted = false;
    // Names are tried in turn: the one already set, the definition name, the window title for a
    // template build, then the default. Each step runs only while the name is still empty.
    if (objectName.empty() && !definitionName.empty()) objectName = tfScriptObjectName(std::u16string(definitionName).c_str());
    // The window's title is the host's text: its last word becomes a script name too.
    if (objectName.empty() && templateBuild)
        objectName = tfScriptObjectName(tfXhtmlTitleObjectName(windowTitle(record)).c_str());
    if (objectName.empty()) {
        objectName = kDefaultObjectName;
        defaulted = true;
    }
    const std::string g = std::to_string(generation);
    // A default name would be the same for every unnamed report, so the generation is added:
    // generation 7 gives "webTF7".
    clientObjectName = defaulted ? objectName + std::u16string(g.begin(), g.end()) : tfXhtmlClientObjectName(objectName);

    // Needs objectName, generation, pageSequence, perPageCss and the browser's transform, all of
    // them settled above.
    nameFiles(runtime);

    if (!generateJavaScript) switches.inputForm = false;

    // A failure does not stop the construction. The writer then gets a null service, and its
    // StartStyleSheet reports the error when it has to create a document of its own.
    if (zvshrXmlServiceCreate(&service) < 0) service.reset();
    // No template parser joins the page yet: a page is written from the report alone.
    writer = std::make_unique<TFXHTML10>(record, service.get(), objectName, noCss, clientObjectName,
                                         browser.internetExplorer, browser.netscape, gridLike, request.cssDocument,
                                         request.styleTable);
    writer->SetBrowserVersion(browser.level);
    writer->SetPublishCallback(publish_);
}

TFXHTMLGenArgs::~TFXHTMLGenArgs() {
    // The writer goes first because it holds a plain pointer to the service and may own a document
    // the service created.
    writer.reset();
    service.reset();
    if (TFHtmlGenRuntime* runtime = TFWebSettings(record, TF_WEB_HTMLGEN).runtime()) {
        zvshrPoolFree(record->heap, runtime->selectedNode);
        runtime->selectedNode = nullptr;
    }
}

void TFXHTMLGenArgs::readResourceSettings(const TFXhtmlGenRequest& request) {
    // A crosstab without style-sheet settings of its own publishes as its source does.
    TFReportRecord* from = record;
    cssPublishPath = TFWebSettings(from, TF_WEB_CSSGEN).text(kCssPublishPath);
    if (cssPublishPath.empty() && tfIsCrosstabStyle(record->processing) && record->crosstab &&
        record->crosstab->source) {
        // From here on all four settings blocks are read from the source, so an empty CSS publish
        // path also sets aside the crosstab's own XML, XSL and script settings.
        from = record->crosstab->source;
        cssPublishPath = TFWebSettings(from, TF_WEB_CSSGEN).text(kCssPublishPath);
    }
    TFWebSettings cssSettings(from, TF_WEB_CSSGEN), xmlSettings(from, TF_WEB_XMLGEN);
    TFWebSettings xsltSettings(from, TF_WEB_XSLTGEN), jsSettings(from, TF_WEB_JSGEN);
    cssResourceBase = cssSettings.text(kCssResourceBase);
    xmlPublishPath = xmlSettings.text(kXmlPublishPath);
    xmlResourceBase = xmlSettings.text(kXmlResourceBase);
    xsltPublishPath = xsltSettings.text(kPublishPath);
    xsltResourceBase = xsltSettings.text(kResourceBase);
    // Any non-null value in the request wins over the settings, even an empty string, which then
    // means there is no publish path.
    scriptPublishPath = request.scriptPublishPath ? request.scriptPublishPath : jsSettings.text(kPublishPath);
    scriptResourceBase = request.scriptResourceBase ? request.scriptResourceBase : jsSettings.text(kResourceBase);
    inlineData = xmlSettings.on(kXmlInline, false);
    sessionSpecific_ = cssSettings.on(kCssSessionSpecific, false);
}

// Moves the report's page numbering on. The first page starts a generation at sequence 0, and
// later pages delete the recorded files and count up, so generation 7 gives 7_0, 7_1 and so on. A
// generation of 0, as an empty report gets, is not continued: the next page starts again.
void TFXHTMLGenArgs::advancePageSequence(TFHtmlGenRuntime* runtime, bool startsNumbered) {
    if (!runtime) {
        // Without htmlgen's record every page starts a generation of its own, so that
        // no two pages share their numbered files.
        newGeneration = true;
        generation = startsNumbered ? zvshrUniqueId() : 0;
        return;
    }
    if (secondPass) {
        // The second pass writes the same page as the first, so numbers and recorded files stay as
        // they are. Sequence 0 shows that the first pass opened the generation.
        newGeneration = runtime->xhtmlPageSequence == 0;
    } else if (runtime->xhtmlGeneration != 0) {
        // The previous page's files go, by the paths it recorded, never by a name a
        // posted page could choose.
        const bool goes[TF_XHTML_FILE_RECORDED] = {xmlData, true, styleRefresh, styleRefresh,
                                                   xmlData && styleRefresh};
        // The slots are, in order, XML data, rows script, first and second style sheet and XSL.
        // The recorded array in nameFiles uses the same order, and the two must be changed
        // together.
        for (int kind = 0; kind < TF_XHTML_FILE_RECORDED; ++kind) {
            if (goes[kind] && runtime->xhtmlPublished[kind]) zvshrFileDelete(runtime->xhtmlPublished[kind]);
            forgetRecorded(record, runtime, kind);
        }
        ++runtime->xhtmlPageSequence;
    } else {
        newGeneration = true;
        runtime->xhtmlGeneration = startsNumbered ? zvshrUniqueId() : 0;
        runtime->xhtmlPageSequence = 0;
    }
    generation = runtime->xhtmlGeneration;
    pageSequence = runtime->xhtmlPageSequence;
}

void TFXHTMLGenArgs::nameFiles(TFHtmlGenRuntime* runtime) {
    const std::u16string page = tfXhtmlFileNumber(generation, pageSequence);
    const std::string g = std::to_string(generation);
    const TFXhtmlFileNames names = tfXhtmlFileNames(perPageCss, sessionSpecific_, transform.wdXsl, page,
                                                    std::u16string(g.begin(), g.end()), objectName,
                                                    tfHasResolver(record) != 0);
    // A true result means the resource has no file and must travel in the page. The inline flags
    // are only switched on here, so a choice made earlier stands.
    if (BuildFilePaths(&css, cssResourceBase, cssPublishPath, names.css)) inlineResources = true;
    if (BuildFilePaths(&secondCss, cssResourceBase, cssPublishPath, names.secondCss)) inlineResources = true;
    if (xmlData) {
        if (BuildFilePaths(&xml, xmlResourceBase, xmlPublishPath, names.xml)) inlineData = true;
        if (BuildFilePaths(&xsl, xsltResourceBase, xsltPublishPath, names.xsl)) inlineData = true;
    }
    // A page without client script carries no script, wherever its scripts would go.
    if (BuildFilePaths(&controlScript, scriptResourceBase, scriptPublishPath, names.controlScript) &&
        generateJavaScript)
        inlineResources = true;
    // The call stands first in the condition so that the script's URL and path are filled in even
    // when the page has no client script.
    if (BuildFilePaths(&rowsScript, scriptResourceBase, scriptPublishPath, names.rowsScript) && generateJavaScript)
        inlineResources = true;

    // What the next page of the sequence may delete: the files named by this page's
    // number alone (a style sheet the generation or every page shares stays).
    if (!runtime || secondPass) return;
    const TFXhtmlPublishedFile* recorded[TF_XHTML_FILE_RECORDED] = {
        xmlData ? &xml : nullptr, &rowsScript, perPageCss ? &css : nullptr, perPageCss ? &secondCss : nullptr,
        xmlData && perPageCss ? &xsl : nullptr};
    for (int kind = 0; kind < TF_XHTML_FILE_RECORDED; ++kind) {
        forgetRecorded(record, runtime, kind);
        // A file carried in the page has an empty path and leaves its slot null. The copy is made
        // on the report's heap because it must outlive this object until the next page deletes the
        // file.
        if (recorded[kind] && !recorded[kind]->path.empty())
            runtime->xhtmlPublished[kind] = zvshrPoolStrDup(record->heap, recorded[kind]->path.c_str(), record->groupTag);
    }
}

// Fills in the file's URL and path and returns true only when the page has to carry the resource
// itself.
bool TFXHTMLGenArgs::BuildFilePaths(TFXhtmlPublishedFile* file, std::u16string_view resourceBase,
                                    std::u16string_view publishPath, std::u16string_view fileName) {
    *file = tfXhtmlBuildFilePaths(resourceBase, publishPath, baseFileName, fileName);
    if (!file->inPage) return false;
    // The host that takes the page's texts publishes them itself.
    if (publish_) {
        file->inPage = false;
        return false;
    }
    // Having no publish path is an ordinary choice and passes silently. A message is due only when
    // a path was given but cannot be used, and a nested page does not raise it.
    if (!publishPath.empty() && !nested && zvshrXmlErrorChannelActive()) {
        char16_t* title = tfFormatMessage(record->heap, record->groupTag, TF_XHTML_MSG_TITLE);
        const std::u16string name(fileName);
        char16_t* text = tfFormatMessage(record->heap, record->groupTag, TF_XHTML_MSG_PUBLISH_PATH, {name});
        zvshrXmlReportError(title, text);
        zvshrPoolFree(record->heap, title);
        zvshrPoolFree(record->heap, text);
    }
    return true;
}

// With wrap the caller has a script element open: it is ended, the linked one is started and left
// open for the caller to end. Without wrap the linked element is started and ended here. A
// non-zero status from JoinScriptFile is returned before anything is written.
int32_t TFXHTMLGenArgs::linkScript(TFScriptFile file, bool wrap) {
    std::u16string url;
    if (const int32_t status = JoinScriptFile(file, &url)) return status;
    // A false result writes nothing and still counts as success.
    if (!RecordLoadedScript(url)) return 0;
    if (xmlData) {
        if (wrap) writer->WriteScriptEndText(nullptr, nullptr, true);
        writer->WriteScriptStartText(u"text/javascript", url.c_str(), nullptr);
        if (!wrap) writer->WriteScriptEndText(nullptr, nullptr, true);
    } else {
        if (wrap) writer->WriteScriptEnd(nullptr, nullptr, true);
        writer->WriteScriptStart(u"text/javascript", url.c_str(), nullptr);
        if (!wrap) writer->WriteScriptEnd(nullptr, nullptr, true);
    }
    return 0;
}

void TFXHTMLGenArgs::SetBrowserLevel(std::u16string_view msieToken) {
    // The base class must run first, since it updates the browser data from which the transform is
    // derived. The two methods below keep the same order.
    TFWebGenArgs::SetBrowserLevel(msieToken);
    transform = tfXhtmlTransformFor(browser);
}

void TFXHTMLGenArgs::DetectNetscape(std::u16string_view identification, int32_t version) {
    TFWebGenArgs::DetectNetscape(identification, version);
    transform = tfXhtmlTransformFor(browser);
}

void TFXHTMLGenArgs::DetectOpera(std::u16string_view fromOpera) {
    TFWebGenArgs::DetectOpera(fromOpera);
    // Each of the three methods derives the transform afresh from the whole browser data, so the
    // last one to run decides the value nameFiles reads.
    transform = tfXhtmlTransformFor(browser);
}
