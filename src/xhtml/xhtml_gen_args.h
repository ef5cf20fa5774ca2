/*
 * The generation arguments of one XHTML page walk: the web arguments with the
 * report's xhtmlgen, cssgen, xmlgen, xsltgen and jsgen settings evaluated once, the
 * page's place in its sequence of pages (kept in htmlgen's run-time record between
 * requests), the names and places of the files it publishes beside itself, what this
 * request leaves out, and the page's XML service and element writer (made here,
 * owned here).
 *
 * The page sequence is the server's own: the generation id and page sequence live
 * in the run-time record and a posted page never sets them, and a following page
 * deletes only the files the previous page of the record named, by their recorded
 * paths. A resource with no publish path and no publishing callback is carried in
 * the page.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/shr/xml_document.h"
#include "web/web_gen_args.h"
#include "xhtml/xhtml_files.h"
#include "xhtml/xhtml_transform.h"
#include "xhtml/xhtml_writer.h"

// The published files an XHTML page records for the page after it.
enum TFXhtmlPublishedKind : int {
    TF_XHTML_FILE_XML, TF_XHTML_FILE_ROWS, TF_XHTML_FILE_CSS, TF_XHTML_FILE_SECOND_CSS, TF_XHTML_FILE_XSL,
    TF_XHTML_FILE_RECORDED,
};

// What the front end hands over for one page walk.
struct TFXhtmlGenRequest {
    TFReportRecord* record = nullptr;
    bool xmlData = false;           // the page carries its rows as XML data
    bool secondPass = false;        // the second walk of client-side paging
    bool templateBuild = false;     // the page is rendered to build a user's template
    bool nested = false;            // a nested report inside another page
    std::u16string_view parentObjectName = {};
    ZVXmlDom* cssDocument = nullptr;        // a nested page's: its parent writer's
    TFXhtmlStyleTable* styleTable = nullptr;
    const char16_t* scriptPublishPath = nullptr;    // null: jsgen's
    const char16_t* scriptResourceBase = nullptr;
    int32_t nesting = 0;            // a nested page's row on its parent page
    TFPublishCallback publish = nullptr;    // the host takes the page's texts
};

struct TFHtmlGenRuntime;

struct TFXHTMLGenArgs : TFWebGenArgs {
    explicit TFXHTMLGenArgs(const TFXhtmlGenRequest& request);
    ~TFXHTMLGenArgs() override;

    // One published file's URL and path under the resource base and publish path of
    // its kind. Without a publish path the file is carried in the page (answer true)
    // unless the host takes the texts; a publish path that names an existing file is
    // reported (message 135, top pages only) and the file carried in the page too.
    bool BuildFilePaths(TFXhtmlPublishedFile* file, std::u16string_view resourceBase,
                        std::u16string_view publishPath, std::u16string_view fileName);

    // The page loads the script library file: 0x80000000 when the report names none,
    // else 0. With `wrap` the open script element is closed first and the new one
    // left open for the caller's script.
    int32_t LinkCommonScript(bool wrap) { return linkScript(TF_SCRIPT_FILE_COMMON, wrap); }
    int32_t LinkDateScript(bool wrap) { return linkScript(TF_SCRIPT_FILE_DATE, wrap); }
    int32_t LinkNumberScript(bool wrap) { return linkScript(TF_SCRIPT_FILE_NUMBER, wrap); }
    int32_t LinkStringScript(bool wrap) { return linkScript(TF_SCRIPT_FILE_STRING, wrap); }
    int32_t LinkUserScript(bool wrap) { return linkScript(TF_SCRIPT_FILE_USER, wrap); }

    // The browser recognisers also choose the client-side transform.
    void SetBrowserLevel(std::u16string_view msieToken) override;
    void DetectNetscape(std::u16string_view identification, int32_t version) override;
    void DetectOpera(std::u16string_view fromOpera) override;

    std::u16string baseFileName;        // the stem of every published file
    int32_t generation = 0;             // the page sequence's generation id, 0 none
    int32_t pageSequence = 0;
    bool newGeneration = false;
    bool styleRefresh = false;          // the page's style sheet is published anew
    bool templateBuild, nested, secondPass, xmlData;
    std::u16string parentObjectName;
    int32_t nesting;
    std::u16string clientObjectName;    // prefix of the element ids, name of the client object
    bool treeReset = false;
    const char16_t* selectedNode = nullptr;     // the run-time record's
    bool inlineResources = false;       // the style sheet and scripts go into the page
    bool inlineData = false;            // the XML data goes into the page
    TFXhtmlTransform transform;
    bool noCss = false, noScript = false;
    bool callBack = false;              // a call-back request whose style refresh comes from the XSL view
    bool perPageCss = false;            // the style sheet files carry the page number
    std::u16string cssResourceBase, cssPublishPath, xmlResourceBase, xmlPublishPath;
    std::u16string xsltResourceBase, xsltPublishPath, scriptResourceBase, scriptPublishPath;
    TFXhtmlPublishedFile css, secondCss, xml, xsl, controlScript, rowsScript;

    std::unique_ptr<ZVXmlService> service;
    std::unique_ptr<TFXHTML10> writer;  // made after the service, gone before it

private:
    int32_t linkScript(TFScriptFile file, bool wrap);
    void readResourceSettings(const TFXhtmlGenRequest& request);
    void advancePageSequence(TFHtmlGenRuntime* runtime, bool startsNumbered);
    void nameFiles(TFHtmlGenRuntime* runtime);
    TFPublishCallback publish_;
    bool sessionSpecific_ = false;   // cssgen sessionSpecific
};
