/*
 * The generation arguments of a web rendering (see web_gen_args.h).
 */
#include "web/web_gen_args.h"

#include "base/attach_settings.h"
#include "host/shr/heap.h"
#include "host/shr/string_map.h"
#include "model/report_record.h"
#include "platform/clock.h"
#include "rows/edit_list.h"
#include "web/html_tag_writer.h"
#include "web/script_includes.h"
#include "web/web_settings.h"

namespace {

// htmlgen's keyword slots (definition/web_blocks.cpp): attributes, and the
// run-time switches and texts kept by keyword.
enum HtmlGenSlot : int {
    // Each value is a position in the block's values or in the run-time record's switches and
    // texts, so it has to agree with the slot order of the definition. The numbers 0x18, 0x1d and
    // 0x29 have no enumerator here; closing those gaps would shift the slots after them.
    kBrowser = 0x0, kClientCallbackable = 0x1, kClientEvents = 0x2, kClientValidation = 0x3,
    kClientComputedFields = 0x4, kClientFormatting = 0x5, kClientScriptable = 0x6, kCommonJsFile = 0x7,
    kControlDisable = 0x8, kDateJsFile = 0x9, kDisableDataContext = 0xa, kDisableRowSelectedState = 0xb,
    kDisplayOnly = 0xc, kDoubleClickedEvent = 0xd, kDynamicEventHook = 0xe, kEncodeSelfLinkArgs = 0xf,
    kExemptedScriptCallback = 0x10, kFirstOnPage = 0x11, kFourGLWeb = 0x12, kGenerateDropDownFrames = 0x13,
    kGenerateJavaScript = 0x14, kHighlightText = 0x15, kHtmlVersion = 0x16, kMasterObjectName = 0x17,
    kNumberJsFile = 0x19, kObjectName = 0x1a, kPageCallbackRendering = 0x1b, kPageSize = 0x1c,
    kZvNetButtonRendering = 0x1e, kZvNetReadOnlyEvents = 0x1f, kQueryModeRendering = 0x20,
    kRButtonDownEvent = 0x21, kRenderBackground = 0x22, kRenderForeground = 0x23, kSkipZeroHeightBands = 0x24,
    kRenderGraph = 0x25, kResourceBase = 0x26, kScriptCallbackDropDowns = 0x27, kSelfLink = 0x28,
    kShareDataRendering = 0x2a, kShareDataRenderingAsSlave = 0x2b, kStandardCompliant = 0x2c,
    kStringJsFile = 0x2d, kSuppressDynamicOptions = 0x2e, kSuppressEditEditFormat = 0x2f, kTabIndexBase = 0x30,
    kTreeMinusIconUrl = 0x31, kTreePlusIconUrl = 0x32, kUserJsFile = 0x33,
};

// Indexed by TFScriptFile, so the order must stay common, date, number, string, user; the
// constructor copies the addresses with one loop over both.
constexpr int kScriptFileSlots[TF_SCRIPT_FILE_COUNT] = {kCommonJsFile, kDateJsFile, kNumberJsFile, kStringJsFile,
                                                        kUserJsFile};

// 64 random bits, never 0 (a report not yet rendered) nor the report's last id.
int64_t newGenerationId(int64_t previous) {
    // The two tests must run in this order, because stepping past the previous id can itself give
    // 0. With previous -1 and a draw of -1 the step gives 0, and the second test then answers 1;
    // with previous 1 and a draw of 0 it answers 2. The step is made unsigned because signed
    // overflow is undefined.
    int64_t id = int64_t(pfSystemRandom64());
    if (id == previous) id = int64_t(uint64_t(id) + 1);
    if (id == 0) id = previous == 1 ? 2 : 1;
    return id;
}

// In the run-time record -1 means not yet evaluated. A negative setting is therefore stored as 0;
// kept as -1 it would look unknown and be evaluated again at each call.
int32_t cachedPageSize(TFWebSettings& s, TFHtmlGenRuntime* runtime) {
    if (runtime->pageSize == -1) {
        const int32_t size = s.number(kPageSize, 0);
        runtime->pageSize = size < 0 ? 0 : size;
    }
    return runtime->pageSize;
}

}  // namespace

// Shares its cache with the constructor below, so whichever runs first evaluates the size for its
// current row and the other reads the stored number.
int32_t tfWebCachedPageSize(TFReportRecord* record) {
    TFWebSettings s(record, TF_WEB_HTMLGEN);
    TFHtmlGenRuntime* runtime = s.runtime();
    return runtime ? cachedPageSize(s, runtime) : 0;
}

// Reads the attributes first, then the run-time switches and texts, then the page state, and last
// the flags that depend on them. DetectBrowser is left to the derived constructor because a
// virtual call made here would reach this class's recognisers, not the overriding ones.
TFWebGenArgs::TFWebGenArgs(TFReportRecord* r)
    : record(r), loadedScripts_(zvshrStringMapCreate(r->heap, r->groupTag)) {
    // Random, so that a page posted to another process (each request of a web server)
    // cannot carry the id of that process's own rendering by chance.
    generationId = newGenerationId(record->generationId);
    // Kept in the record so that the next rendering can draw an id that differs from this one.
    record->generationId = generationId;
    TFWebSettings s(record, TF_WEB_HTMLGEN);

    browserText = s.text(kBrowser);
    htmlVersion = s.text(kHtmlVersion);
    generateJavaScript = s.on(kGenerateJavaScript, true);
    // Passing the member as its own default keeps the value from TFWebGenSwitches when the
    // attribute is missing, so those defaults are written in one place.
    switches.clientEvents = s.on(kClientEvents, switches.clientEvents);
    switches.clientValidation = s.on(kClientValidation, switches.clientValidation);
    switches.clientComputedFields = s.on(kClientComputedFields, switches.clientComputedFields);
    switches.clientFormatting = s.on(kClientFormatting, switches.clientFormatting);
    switches.clientScriptable = s.on(kClientScriptable, switches.clientScriptable);
    firstOnPage = s.on(kFirstOnPage, true);
    encodeSelfLinkArgs = s.on(kEncodeSelfLinkArgs, true);
    generateDropDownFrames = s.on(kGenerateDropDownFrames, true);
    tabIndexBase = s.number(kTabIndexBase, 0);
    objectName = tfScriptObjectName(s.text(kObjectName).c_str());
    resourceBase = s.text(kResourceBase);
    for (int f = 0; f < TF_SCRIPT_FILE_COUNT; ++f) scriptFiles[f] = s.text(kScriptFileSlots[f]);
    if (const TFWebBlockRecord* block = s.block()) {
        pagingMethod = block->pagingMethod;
        hasSelfLink = block->hasSelfLink != 0;
        // Without a self link the attribute is not evaluated and the text stays empty. The
        // arguments below are only pointed to, so the block must outlive this object.
        if (hasSelfLink) selfLink = s.text(kSelfLink);
        selfLinkArgs = block->linkArgs;
        selfLinkArgCount = block->linkArgCount;
    } else {
        // pagingMethod has no initialiser in the class, so a report without the block needs this
        // assignment.
        pagingMethod = 0;
    }

    // From here the values come from the run-time record, not from evaluated attributes, and
    // without that record each switch reads false. Most of these members have no initialiser in
    // the class, so a new one needs its own line here.
    switches.fourGLWeb = s.runTimeSwitch(kFourGLWeb);
    switches.shareDataRendering = s.runTimeSwitch(kShareDataRendering);
    switches.queryModeRendering = s.runTimeSwitch(kQueryModeRendering);
    switches.clientCallbackable = s.runTimeSwitch(kClientCallbackable);
    // A non-zero tfHtmlDynamicEventHook turns the hook on whatever the report's own switch says.
    switches.dynamicEventHook = s.runTimeSwitch(kDynamicEventHook) || tfHtmlDynamicEventHook != 0;
    scriptCallbackDropDowns = s.runTimeSwitch(kScriptCallbackDropDowns);
    exemptedScriptCallbackDropDowns = s.runTimeText(kExemptedScriptCallback, u"");
    renderBackground = s.runTimeSwitch(kRenderBackground);
    renderForeground = s.runTimeSwitch(kRenderForeground);
    renderGraph = s.runTimeSwitch(kRenderGraph);
    skipObjectsInZeroHeightBands = s.runTimeSwitch(kSkipZeroHeightBands);
    shareDataRenderingAsSlave = s.runTimeSwitch(kShareDataRenderingAsSlave);
    zvNetButtonRendering = s.runTimeSwitch(kZvNetButtonRendering);
    zvNetReadOnlyEvents = s.runTimeSwitch(kZvNetReadOnlyEvents);
    suppressDynamicOptions = s.runTimeSwitch(kSuppressDynamicOptions);
    suppressEditEditFormat = s.runTimeSwitch(kSuppressEditEditFormat);
    highlightText = s.runTimeSwitch(kHighlightText);
    disableDataContext = s.runTimeSwitch(kDisableDataContext);
    disableRowSelectedState = s.runTimeSwitch(kDisableRowSelectedState);
    controlDisable = s.runTimeSwitch(kControlDisable);
    standardCompliant = s.runTimeSwitch(kStandardCompliant);
    pageCallbackRendering = s.runTimeSwitch(kPageCallbackRendering);
    displayOnly = s.runTimeSwitch(kDisplayOnly);
    doubleClickedEvent = s.runTimeSwitch(kDoubleClickedEvent);
    rButtonDownEvent = s.runTimeSwitch(kRButtonDownEvent);
    masterObjectName = s.runTimeText(kMasterObjectName, u"");
    // The default address applies only when the slot holds no text at all; a text that is set but
    // empty is kept.
    treeMinusIconUrl = s.runTimeText(kTreeMinusIconUrl, u"./fn1498minusxp.bmp");
    treePlusIconUrl = s.runTimeText(kTreePlusIconUrl, u"./fn1499plusxp.bmp");

    // The page state: a first row not yet known starts the pages at 0 and drops the
    // tree selection an earlier post-back left; the page size is evaluated once and
    // kept until the setting changes.
    pageSize = 0;
    firstRowShown = postedFirstRow = 0;
    if (TFHtmlGenRuntime* runtime = s.runtime()) {
        if (runtime->firstRow == -1) {
            runtime->firstRow = 0;
            zvshrPoolFree(record->heap, runtime->selectedNode);
            runtime->selectedNode = nullptr;
        }
        pageSize = cachedPageSize(s, runtime);
        // Read after the reset above, so a first row of -1 reaches the page as 0.
        firstRowShown = runtime->firstRow;
        postedFirstRow = runtime->postedFirstRow;
    }

    gridLike = tfIsGridLikeStyle(record);
    switches.treeView = record->processing == 8 || record->processing == 9;
    const bool readOnly = (record->state1 & TF_STATE1_READONLY) != 0;
    // Needs displayOnly, which is assigned further up; moved above that line, this would read an
    // indeterminate value.
    switches.inputForm = !readOnly && tfHasTabColumns(record) && !displayOnly;
    switches.rowFocusIndicator = !readOnly && record->focusMode != 0;
}

TFWebGenArgs::~TFWebGenArgs() { zvshrStringMapDestroy(loadedScripts_); }

// In "Mozilla/4.0 (compatible; MSIE 6.0)" the text after "(" starts with "compatible;", the token
// is "MSIE 6.0)", and SetBrowserLevel reads the level from "6.0)". The early returns leave the
// browser as reset on the first line, with no family flag.
void TFWebGenArgs::DetectBrowser() {
    browser = {};
    const std::u16string_view text(browserText);
    if (!text.starts_with(u"Mozilla")) return;
    const int32_t version = text.size() > 8 ? tfBrowserNumber(text.substr(8)) : 0;
    const size_t open = text.find(u'(');
    if (open == text.npos) return;
    const std::u16string_view inside = text.substr(open + 1);
    if (!inside.starts_with(u"compatible;")) {
        DetectNetscape(text, version);
        return;
    }
    // "compatible; " is 12 characters long. The length test gives an empty token for a shorter
    // text, where substr would throw.
    const std::u16string_view token = inside.size() > 12 ? inside.substr(12) : std::u16string_view();
    // Opera is looked for first and anywhere in the token, because an identification such as "MSIE
    // 5.0; Windows 98) Opera 5.12" also begins with MSIE and would otherwise count as Internet
    // Explorer.
    if (const size_t opera = token.find(u"Opera"); opera != token.npos) DetectOpera(token.substr(opera));
    else if (token.starts_with(u"MSIE")) SetBrowserLevel(token);
}

// Skips the five characters of "MSIE ". A token that ends there still sets the family flag, with
// level 0.
void TFWebGenArgs::SetBrowserLevel(std::u16string_view msieToken) {
    browser.internetExplorer = true;
    browser.level = msieToken.size() > 5 ? tfBrowserNumber(msieToken.substr(5)) : 0;
}

void TFWebGenArgs::DetectNetscape(std::u16string_view text, int32_t version) {
    browser.netscape = true;
    if (version < 5) {
        browser.level = version;
        return;
    }
    // The slash is searched from the name onwards, so the one in "Mozilla/5.0" is not taken:
    // "Mozilla/5.0 (...) Netscape/7.1" is read from "7.1".
    const size_t name = text.find(u"Netscape");
    const size_t slash = name == text.npos ? text.npos : text.find(u'/', name);
    browser.level = slash != text.npos ? tfBrowserNumber(text.substr(slash + 1)) : 6;
}

void TFWebGenArgs::DetectOpera(std::u16string_view fromOpera) {
    browser.opera = true;
    // Six characters are "Opera" and its separator, so "Opera 5.12" and "Opera/5.12" are read
    // alike.
    browser.level = fromOpera.size() > 6 ? tfBrowserNumber(fromOpera.substr(6)) : 0;
}

int32_t TFWebGenArgs::JoinScriptFile(TFScriptFile file, std::u16string* url) const {
    *url = tfJoinUrl(resourceBase.c_str(), scriptFiles[file].c_str());
    return url->empty() ? int32_t(0x80000000) : 0;
}

// The address is joined and recorded before anything is written, so a failure or a repeated
// address leaves the open script element untouched. Mode 1 is for a caller inside a script
// element: such elements cannot nest, so the open one is ended first and a new one started for the
// text that follows.
int32_t TFWebGenArgs::WriteScriptInclude(TFScriptFile file, TFHTML32& writer, int32_t mode) {
    std::u16string url;
    if (const int32_t failed = JoinScriptFile(file, &url)) return failed;
    if (!RecordLoadedScript(url)) return 0;
    if (mode == 1) writer.WriteScriptEnd();
    writer.WriteScriptStart(u"JavaScript", url.c_str());
    writer.WriteScriptEnd();
    if (mode == 1) writer.WriteScriptStart(u"JavaScript", nullptr);
    return 0;
}

// The key is the joined address, not the file number, and the record lasts as long as these
// arguments.
bool TFWebGenArgs::RecordLoadedScript(const std::u16string& url) {
    if (zvshrStringMapGet(loadedScripts_, url.c_str())) return false;
    zvshrStringMapSet(loadedScripts_, url.c_str(), nullptr);
    return true;
}
