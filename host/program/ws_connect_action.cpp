/*
 * The --ws-connect action (ws_connect_action.h).
 */
#include "host/program/ws_connect_action.h"

#include <fstream>
#include <sstream>

#include "host/program/action_args.h"
#include "host/program/answer_queue.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_http.h"
#include "tf_semantic_functions.h"
#include "tf_ws_connection.h"

namespace tabulaform {
namespace {

// The first line of a file (a password), without its line end.
bool readSecret(const std::u16string& path, std::u16string& out) {
    // Binary mode hands over the bytes as they stand, so a carriage return at the end of the line
    // is still there for the check below. An empty file opens well and gives an empty secret with
    // true; false means the file did not open.
    std::ifstream in(zvshrUtf16ToUtf8(path), std::ios::binary);
    if (!in) return false;
    std::string line;
    std::getline(in, line);
    // getline drops the line feed but not a carriage return before it: "abc\r\n" comes back as
    // "abc\r" and leaves here as "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out = zvshrUtf8ToUtf16(line);
    return true;
}

// Takes plain decimal digits: an empty text, a sign, a blank or more than ten characters (leading
// zeros counted) is refused. `out` is written only on success, so a caller's value survives a
// refusal.
bool readNumber(const std::u16string& text, long max, long& out) {
    if (text.empty() || text.size() > 10) return false;
    long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    if (value > max) return false;
    out = value;
    return true;
}

} // namespace

// Reads the one argument into local strings, points a TFWSConnection at them and hands it to the
// report. Any bad field returns before the report is touched, so settings are passed on whole or
// not at all. `args` must hold at least one entry.
ActionOutcome wsConnectAction(HostSession& session, const std::vector<std::string>& args) {
    std::string error;
    // The argument goes through the reader of prompt answers with ";ok" put behind it: "url=x" is
    // parsed as "url=x;ok".
    std::optional<PromptAnswer> parsed = readPromptAnswer(zvshrUtf8ToUtf16(args[0]) + u";ok", error);
    if (!parsed) return failedAction("--ws-connect: " + error, true);
    // These strings own the text that `settings` points into, so they must stay in scope,
    // unchanged, until SetWebServiceConnection has returned.
    std::u16string url, user, password, headerName, headerValue, caFile, proxy, proxyUser, proxyPassword;
    // The flags tell a field given empty from one not given: "user=" passes a pointer to an empty
    // string, no user field passes null.
    bool hasUrl = false, hasUser = false, hasPassword = false, hasHeader = false, hasCa = false, hasProxy = false,
         hasProxyUser = false, hasProxyPassword = false;
    // Zeroed first, so a field that is not given leaves preemptive, proxyPort and timeoutMs at 0.
    TFWSConnection settings{};
    // A field given twice keeps its last value, except the header, where a second one is refused.
    for (const auto& [field, value] : parsed->fields) {
        long number = 0;
        if (field == u"url") {
            url = value, hasUrl = true;
        } else if (field == u"user") {
            user = value, hasUser = true;
        } else if (field == u"password-file") {
            if (!readSecret(value, password)) return failedAction(u"--ws-connect: cannot read " + value);
            hasPassword = true;
        } else if (field == u"preemptive") {
            if (value != u"yes" && value != u"no") return failedAction("--ws-connect: preemptive is yes or no", true);
            settings.preemptive = value == u"yes" ? 1 : 0;
        } else if (field == u"header") {
            if (hasHeader) return failedAction("--ws-connect: one header only reaches the service", true);
            // Splits at the first colon, so "X-Key: a:b" gives the name "X-Key" and the value
            // "a:b" once leading blanks are gone. Without a colon the whole text becomes the name,
            // which lets the refusal below quote it.
            const size_t colon = value.find(u':');
            headerName = value.substr(0, colon);
            headerValue = colon == std::u16string::npos ? u"" : value.substr(colon + 1);
            while (!headerValue.empty() && headerValue.front() == u' ') headerValue.erase(0, 1);
            if (colon == std::u16string::npos || !zvwsHeaderAllowed(headerName, headerValue))
                return failedAction(u"--ws-connect: the header " + headerName +
                                        u" is refused: NAME: VALUE, the name a token, no line break",
                                    true);
            hasHeader = true;
        } else if (field == u"cafile") {
            caFile = value, hasCa = true;
        } else if (field == u"proxy") {
            proxy = value, hasProxy = true;
        } else if (field == u"proxy-port") {
            if (!readNumber(value, 65535, number)) return failedAction("--ws-connect: proxy-port is a port", true);
            // The limit of 65535 given to readNumber makes this narrowing lossless.
            settings.proxyPort = uint16_t(number);
        } else if (field == u"proxy-user") {
            proxyUser = value, hasProxyUser = true;
        } else if (field == u"proxy-password-file") {
            if (!readSecret(value, proxyPassword)) return failedAction(u"--ws-connect: cannot read " + value);
            hasProxyPassword = true;
        } else if (field == u"timeout") {
            if (!readNumber(value, 0x7FFFFFFF, number))
                return failedAction("--ws-connect: timeout is a number of milliseconds", true);
            settings.timeoutMs = int32_t(number);
        } else {
            return failedAction("--ws-connect: unknown field " + zvshrUtf16ToUtf8(field), true);
        }
    }
    // Pointers are taken only now, after the loop, because assigning to a string may move its
    // characters.
    settings.url = hasUrl ? url.c_str() : nullptr;
    settings.user = hasUser ? user.c_str() : nullptr;
    settings.password = hasPassword ? password.c_str() : nullptr;
    settings.headerName = hasHeader ? headerName.c_str() : nullptr;
    settings.headerValue = hasHeader ? headerValue.c_str() : nullptr;
    settings.certificates = hasCa ? caFile.c_str() : nullptr;
    settings.proxyHost = hasProxy ? proxy.c_str() : nullptr;
    settings.proxyUser = hasProxyUser ? proxyUser.c_str() : nullptr;
    settings.proxyPassword = hasProxyPassword ? proxyPassword.c_str() : nullptr;
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    int32_t result = 0;
    // Two answers come back: the return value tells whether the operation ran (1), `result` how it
    // went.
    const int32_t ran = semantic->table->SetWebServiceConnection(semantic, session.record, &settings, &result);
    // Released before the answers are looked at, so that success and failure both pass through it.
    semantic->table->Release(semantic);
    if (ran != 1 || result != 0) {
        ActionOutcome outcome;
        outcome.ok = false;
        // An operation that did not run answers -1; one that ran hands on its own code, so ran 1
        // with result 5 answers 5.
        outcome.answer = ran != 1 ? -1 : result;
        return outcome;
    }
    return ActionOutcome{};
}

} // namespace tabulaform
