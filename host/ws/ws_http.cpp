/*
 * The HTTP exchange over the HTTP module, and the checks made before anything is sent.
 */
#include "host/ws/ws_http.h"

#include <cctype>

#include "host/shr/optional_modules.h"
#include "host/shr/wstr.h"

namespace {

// Decides from a URL's own text where it leads, with no name lookup. The split helper yields the
// lower-cased scheme and host and the offsets around a user part, and the credentials check and
// the shown URL are both made from these. The header check stands alone. The exchange finds its
// entry in the HTTP module at the first call and hands the request over unchanged.
struct UrlParts {
    std::string scheme, host;
    size_t authorityStart = 0, authorityEnd = 0, userEnd = std::string::npos;
};

UrlParts split(const std::string& url) {
    UrlParts parts;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return parts;
    for (size_t i = 0; i < scheme; ++i) parts.scheme += char(std::tolower(static_cast<unsigned char>(url[i])));
    parts.authorityStart = scheme + 3;
    parts.authorityEnd = url.find_first_of("/?#", parts.authorityStart);
    if (parts.authorityEnd == std::string::npos) parts.authorityEnd = url.size();
    std::string authority = url.substr(parts.authorityStart, parts.authorityEnd - parts.authorityStart);
    // The last @ counts, so "a@b@host" names host; the authority was cut at the first /, ? or #
    // beforehand, so an @ in a path is not taken.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        parts.userEnd = parts.authorityStart + at + 1;
        authority = authority.substr(at + 1);
    }
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        parts.host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        parts.host = authority.substr(0, authority.find(':'));
    }
    for (char& c : parts.host) c = char(std::tolower(static_cast<unsigned char>(c)));
    return parts;
}

bool isLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 written as four decimal numbers.
    int parts = 0;
    size_t i = 0;
    // Going on when i equals the size lets a trailing dot reach the test for an empty part:
    // "127.0.0.1." fails, as do "127.1" with two parts and "127.example".
    while (i <= host.size()) {
        size_t j = i;
        int value = 0;
        while (j < host.size() && std::isdigit(static_cast<unsigned char>(host[j])) && j - i < 3)
            value = value * 10 + (host[j++] - '0');
        if (j == i || value > 255) return false;
        if (parts == 0 && value != 127) return false;
        ++parts;
        if (j == host.size()) break;
        if (host[j] != '.') return false;
        i = j + 1;
    }
    return parts == 4;
}

}  // namespace

bool zvwsCredentialsAllowed(const std::string& url) {
    const UrlParts parts = split(url);
    return parts.scheme == "https" || (parts.scheme == "http" && isLoopback(parts.host));
}

std::string zvwsShownUrl(const std::string& url) {
    const UrlParts parts = split(url);
    if (parts.userEnd == std::string::npos) return url;
    return url.substr(0, parts.authorityStart) + url.substr(parts.userEnd);
}

bool zvwsHeaderAllowed(const std::u16string& name, const std::u16string& value) {
    if (name.empty()) return false;
    // Refuses controls, space, DEL and anything beyond ASCII along with the separators.
    for (char16_t c : name)
        if (c > 126 || c <= 32 || std::u16string_view(u"()<>@,;:\\\"/[]?={}").find(c) != std::u16string_view::npos)
            return false;
    for (char16_t c : value)
        if (c == u'\r' || c == u'\n' || c == 0) return false;
    return true;
}

bool zvwsHttpExchange(const ZVWSHttpRequest& request, ZVWSHttpResponse* response) {
    // Looked up once per process; a failed lookup is kept as well, so later calls fail without
    // trying again.
    static const ZVWSHttpEntry exchange = zvshrOptionalEntry<ZVWSHttpEntry>(kZvWSHttpModule, kZvWSHttpEntry);
    if (exchange == nullptr) {
        response->error = "The HTTP module cannot be loaded: " + zvshrUtf16ToUtf8(zvshrModuleFailure());
        return false;
    }
    return exchange(&request, response);
}
