/*
 * The generation arguments every web rendering of a report runs with: the report's
 * htmlgen settings evaluated once for the rendering, the browser the page is written
 * for, the addresses of the client script files with the record of those the page
 * loads already, the rendering's generation id, and the page state that htmlgen's
 * run-time record keeps between a page and its post-back. The HTML arguments
 * (html_gen_args.h) build on them, adding the page's markup writer.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "web/browser_level.h"

class TFHTML32;
struct TFLinkArg;
struct TFReportRecord;
struct ZVStringMap;

// The switches the client run-time template's conditions read. The member defaults
// are those of a report whose htmlgen block sets nothing.
struct TFWebGenSwitches {
    bool inputForm = false;            // rows can be edited on the page
    bool clientValidation = true;
    bool clientEvents = true;
    bool clientScriptable = false;
    bool clientFormatting = true;
    bool clientComputedFields = true;
    bool javaScript40 = false;         // the browser takes the newer script language
    bool fourGLWeb = false;
    bool xmlWeb = false;
    bool shareDataRendering = false;
    bool queryModeRendering = false;
    bool rowFocusIndicator = false;
    bool dynamicEventHook = false;
    bool clientCallbackable = false;
    bool treeView = false;             // processing style 8 or 9
};

// The script library files a page may load instead of carrying their sections.
enum TFScriptFile : int {
    TF_SCRIPT_FILE_COMMON, TF_SCRIPT_FILE_DATE, TF_SCRIPT_FILE_NUMBER, TF_SCRIPT_FILE_STRING,
    TF_SCRIPT_FILE_USER, TF_SCRIPT_FILE_COUNT,
};

struct TFWebGenArgs {
    // Evaluates the report's htmlgen settings for its current row, takes a new
    // generation id (kept in the record too) and the page state of htmlgen's run-time
    // record. A derived constructor calls DetectBrowser once its recognisers are in
    // place.
    explicit TFWebGenArgs(TFReportRecord* record);
    virtual ~TFWebGenArgs();
    TFWebGenArgs(const TFWebGenArgs&) = delete;
    TFWebGenArgs& operator=(const TFWebGenArgs&) = delete;

    // The address of a script file under the resource base into `url`: 0, or
    // 0x80000000 (and the empty text) when the report names no such file.
    int32_t JoinScriptFile(TFScriptFile file, std::u16string* url) const;
    // Writes through `writer` the script element that loads the file, unless this
    // page loads that address already; in mode 1 the open script element is closed
    // before it and an empty one opened after. Answers 0, or the join's 0x80000000
    // with nothing written.
    int32_t WriteScriptInclude(TFScriptFile file, TFHTML32& writer, int32_t mode);
    // Records that the page loads the script at `url`: false when it does already.
    bool RecordLoadedScript(const std::u16string& url);

    // Recognises the identification text (htmlgen BROWSER): only a text that begins
    // "Mozilla" with a "(" names a browser, and then one of the recognisers below
    // sets its family's flag and the level.
    void DetectBrowser();
    // The token after "compatible; " begins "MSIE": the level follows five on.
    virtual void SetBrowserLevel(std::u16string_view msieToken);
    // A "Mozilla/" text without "compatible;": the level is the version below 5, else
    // the number after the "/" that follows "Netscape", else 6.
    virtual void DetectNetscape(std::u16string_view identification, int32_t version);
    // A compatible token holding "Opera": the level follows one character after it.
    virtual void DetectOpera(std::u16string_view fromOpera);

    TFReportRecord* record;
    int64_t generationId;
    TFWebGenSwitches switches;
    TFBrowser browser;
    std::u16string browserText;          // BROWSER
    std::u16string htmlVersion;          // HTMLVERSION

    bool generateJavaScript;             // GENERATEJAVASCRIPT, then what the browser allows
    bool firstOnPage;
    bool encodeSelfLinkArgs;
    bool generateDropDownFrames;         // GENERATEDDTFFRAMES
    bool scriptCallbackDropDowns;        // SCRIPTCALLBACKDDTF
    std::u16string exemptedScriptCallbackDropDowns;
    int32_t tabIndexBase;
    int32_t pagingMethod;                // 0 post back, 1 call back, 2 client-side XML
    int32_t pageSize;                    // rows per page, 0 all; cached in the run-time record

    // SELFLINK evaluated (hasSelfLink when the block has a self link) and the parsed
    // SELFLINKARGS, whose expressions stay the block's.
    bool hasSelfLink = false;
    std::u16string selfLink;
    const TFLinkArg* selfLinkArgs = nullptr;
    uint16_t selfLinkArgCount = 0;

    std::u16string objectName;           // OBJECTNAME as a script identifier ("" when not set)
    std::u16string masterObjectName;
    std::u16string resourceBase;
    std::u16string scriptFiles[TF_SCRIPT_FILE_COUNT];
    std::u16string treeMinusIconUrl;
    std::u16string treePlusIconUrl;

    // The run-time switches, as they are.
    bool renderBackground, renderForeground, renderGraph;
    bool skipObjectsInZeroHeightBands;   // RENDERGOBSINZEROHEIGHTBAND off
    bool shareDataRenderingAsSlave;
    bool zvNetButtonRendering, zvNetReadOnlyEvents;
    bool suppressDynamicOptions, suppressEditEditFormat;
    bool highlightText, disableDataContext, disableRowSelectedState, controlDisable;
    bool standardCompliant, pageCallbackRendering, displayOnly;
    bool doubleClickedEvent, rButtonDownEvent;

    bool gridLike;                       // processing style 1, 4 or 9
    bool hookSuppression = false;        // set while a nested or drop-down report renders
    int32_t firstRow = -1, lastRow = -1; // the rows to render, -1 all
    std::u16string formAction;
    int32_t firstRowShown;               // run-time word 0
    int32_t postedFirstRow;              // run-time word 1

private:
    ZVStringMap* loadedScripts_;         // addresses of the script files the page loads
};

// PAGESIZE as htmlgen's run-time record keeps it, evaluated for the current row when
// not yet known (a negative size counts as 0, none as 0); 0 without the record.
int32_t tfWebCachedPageSize(TFReportRecord* record);
