/*
 * The names and places of the files an XHTML page publishes beside itself (style
 * sheets, XML data, XSL style sheet, scripts): the stem made of the report's
 * definition name, the numbered names of a page sequence, and each file's URL and
 * path from the resource base and publish path of its kind.
 *
 * The stem is one file-name component whatever the definition name holds, so that no
 * file is written or deleted outside its publish path; numbered files carry the
 * generation id and the page sequence apart ("%ld_%ld"), so that the pages of two
 * generations never share a name.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The definition name as one file-name component ("/", "\" and leading dots become
// "_"); "webTF" for a report without one.
std::u16string tfXhtmlFileStem(std::u16string_view definitionName);

// The number of a page's numbered files: generation id and page sequence.
std::u16string tfXhtmlFileNumber(int32_t generation, int32_t sequence);

// The names after the stem of a page's files.
struct TFXhtmlFileNames {
    std::u16string css, secondCss, xml, xsl, rowsScript, controlScript;
};
// `page` is the page's file number, `generation` the generation's own ("%ld"). The
// style sheets and the XSL style sheet carry the page number with per-page CSS, the
// generation's with session-specific CSS, none otherwise; the XML data and the rows
// script always carry the page number. The control script is named by the object
// when the report object resolves its own resources.
TFXhtmlFileNames tfXhtmlFileNames(bool perPageCss, bool sessionSpecific, bool wdXsl, std::u16string_view page,
                                  std::u16string_view generation, std::u16string_view objectName,
                                  bool objectResolves);

// One published file: its URL and path, both empty when the file is carried in the
// page (no publish path: the page holds the resource itself).
struct TFXhtmlPublishedFile {
    std::u16string href, path;
    bool inPage = false;
};
// A publish path that is no existing directory and whose last component holds a "."
// names a file: its folder is the publish path and its name before the last "." the
// stem. A publish path that does not exist is made (one level). Without a resource
// base the URL is the file URL of the path ("file://" and the absolute path,
// percent-encoded).
TFXhtmlPublishedFile tfXhtmlBuildFilePaths(std::u16string_view resourceBase, std::u16string_view publishPath,
                                           std::u16string_view stem, std::u16string_view fileName);

// 0 when the path is an existing directory, or is none yet and `create` makes it (one
// level); 1 otherwise.
int tfXhtmlCheckDirectory(const std::u16string& path, bool create);

// The object name a page built as a template takes from the report's window title
// when the report has no definition name: the title's last blank-separated word;
// empty for an empty title and for the untitled preview's.
std::u16string tfXhtmlTitleObjectName(std::u16string_view title);
// The prefix of the page's element ids: "tf" for the host control's own
// "objWebTabulaformControl" prefix, else the object name.
std::u16string tfXhtmlClientObjectName(std::u16string_view objectName);
