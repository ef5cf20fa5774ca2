/*
 * The names and places of an XHTML page's published files (see xhtml_files.h).
 */
#include "xhtml/xhtml_files.h"

#include <filesystem>
#include <system_error>

#include "host/shr/wstr.h"
#include "web/markup_escapes.h"

namespace {

namespace fs = std::filesystem;

// Digits and a minus sign are plain ASCII, so copying byte by byte into UTF-16 is exact.
std::u16string decimal(long value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// The absolute path as a file URL, each component percent-encoded.
std::u16string fileUrl(const std::u16string& path) {
    // With an error code fs::absolute reports failure instead of throwing for it, and the path is
    // then used as it was given.
    std::error_code error;
    const fs::path absolute = fs::absolute(zvshrUtf16ToUtf8(path), error);
    const std::u16string text = zvshrUtf8ToUtf16(error ? zvshrUtf16ToUtf8(path) : absolute.string());
    std::u16string url = u"file://";
    size_t start = 0;
    while (start <= text.size()) {
        // The slashes are added outside the encoder so that they stay separators. "/a b/c" is cut
        // into "", "a b" and "c"; after the last part start passes the end of the text and the
        // loop stops.
        const size_t slash = std::min(text.find(u'/', start), text.size());
        tfAppendUrlEncoded(url, std::u16string_view(text).substr(start, slash - start));
        if (slash < text.size()) url += u'/';
        start = slash + 1;
    }
    return url;
}

}  // namespace

std::u16string tfXhtmlFileStem(std::u16string_view definitionName) {
    if (definitionName.empty()) return u"webTF";
    std::u16string stem(definitionName);
    bool leading = true;
    for (char16_t& c : stem) {
        // Tested before c is rewritten, so a run of dots is followed to its end and dots further
        // on are kept: "../a.b" becomes "___a.b".
        leading = leading && c == u'.';
        if (c == u'/' || c == u'\\' || leading) c = u'_';
    }
    return stem;
}

std::u16string tfXhtmlFileNumber(int32_t generation, int32_t sequence) {
    return decimal(generation) + u"_" + decimal(sequence);
}

TFXhtmlFileNames tfXhtmlFileNames(bool perPageCss, bool sessionSpecific, bool wdXsl, std::u16string_view page,
                                  std::u16string_view generation, std::u16string_view objectName,
                                  bool objectResolves) {
    // Per-page CSS outranks session-specific CSS. With page "7_2" and generation "7" the first
    // style sheet is "7_2.css", else "7.css", and with neither flag just ".css", which the caller
    // puts after the stem. The second sheet has a "2" in front, as the XSL name does with wdXsl.
    const std::u16string number = perPageCss ? std::u16string(page)
                                  : sessionSpecific ? std::u16string(generation)
                                                    : std::u16string();
    TFXhtmlFileNames names;
    names.css = number + u".css";
    names.secondCss = u"2" + number + u".css";
    names.xml = std::u16string(page) + u".xml";
    names.xsl = (wdXsl ? u"2" : u"") + number + u".xsl";
    names.rowsScript = u"_rows" + std::u16string(page) + u".js";
    if (objectResolves) names.controlScript = u"_control_" + std::u16string(objectName) + u"_" + std::u16string(generation) + u".js";
    else if (sessionSpecific) names.controlScript = u"_control" + std::u16string(generation) + u".js";
    else names.controlScript = u"_control.js";
    return names;
}

int tfXhtmlCheckDirectory(const std::u16string& path, bool create) {
    std::error_code error;
    const fs::path p(zvshrUtf16ToUtf8(path));
    const fs::file_status status = fs::status(p, error);
    // fs::status follows links, so a link to a directory counts as a directory. Something that
    // exists but is no directory gives 1 even with create.
    if (fs::exists(status)) return fs::is_directory(status) ? 0 : 1;
    if (!create) return 1;
    fs::create_directory(p, error);
    return 0;
}

TFXhtmlPublishedFile tfXhtmlBuildFilePaths(std::u16string_view resourceBase, std::u16string_view publishPath,
                                           std::u16string_view stemGiven, std::u16string_view fileName) {
    TFXhtmlPublishedFile file;
    if (publishPath.empty()) {
        file.inPage = true;
        return file;
    }
    std::u16string path(publishPath), stem(stemGiven);
    // Asked without creating, so that an existing folder with a dot in its name is used as a
    // folder and not taken for a file name.
    if (tfXhtmlCheckDirectory(path, false) != 0) {
        const size_t slash = path.rfind(u'/');
        const std::u16string last = slash == std::u16string::npos ? path : path.substr(slash + 1);
        if (const size_t dot = last.rfind(u'.'); dot != std::u16string::npos) {
            path = slash == std::u16string::npos ? u"" : path.substr(0, slash + 1);
            // "/pub/sales.v2.html" gives folder "/pub/" and stem "sales.v2". A name such as ".css"
            // leaves nothing before the dot, so the stem falls back to "webTF".
            stem = tfXhtmlFileStem(last.substr(0, dot));
        }
    }
    // The path is empty here when the publish path was a bare file name such as "sales.html"; the
    // file then goes to the current directory and there is no folder to check.
    if (!path.empty() && tfXhtmlCheckDirectory(path, true) != 0) {
        // The path names something that is no folder: nothing goes there.
        file.inPage = true;
        return file;
    }
    if (!path.empty() && path.back() != u'/') path += u'/';
    file.path = path + stem + std::u16string(fileName);
    if (resourceBase.empty()) {
        file.href = fileUrl(file.path);
    } else {
        // The base is used as it stands, with a slash added only if it lacks one: "/res" with stem
        // "webTF" and "7.css" gives "/res/webTF7.css".
        file.href = resourceBase;
        if (file.href.back() != u'/') file.href += u'/';
        file.href += stem + std::u16string(fileName);
    }
    return file;
}

std::u16string tfXhtmlTitleObjectName(std::u16string_view title) {
    if (title.empty() || title == u"Preview - (untitled)") return u"";
    // "Report - orders" gives "orders". A title that ends in a blank gives an empty name, which
    // leaves the caller to find another.
    const size_t blank = title.rfind(u' ');
    return std::u16string(blank == std::u16string_view::npos ? title : title.substr(blank + 1));
}

std::u16string tfXhtmlClientObjectName(std::u16string_view objectName) {
    constexpr std::u16string_view kControl = u"objWebTabulaformControl";
    // Only the prefix is replaced, so "objWebTabulaformControl1" becomes "tf1" and the bare prefix
    // becomes "tf".
    if (objectName.substr(0, kControl.size()) == kControl) return u"tf" + std::u16string(objectName.substr(kControl.size()));
    return std::u16string(objectName);
}
