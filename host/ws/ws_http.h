/*
 * The HTTP exchange of the web-service runtime: one request (a SOAP POST or the GET
 * of a WSDL) sent through the HTTP module (libzvwshttp.so, over libcurl), which is
 * opened at the first exchange so that a program that never calls a service never
 * loads it. Certificates are always verified and no redirect is followed.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ZVWSHttpRequest {
    std::string url;
    bool post = true;
    std::string body;                      // UTF-8
    std::string soapAction;                // sent quoted as the SOAPAction header (POST)
    std::vector<std::string> headers;      // "Name: value", checked already
    std::string user, password;            // Basic credentials when user is not empty
    bool preemptive = false;               // sent with the first request, not after a challenge
    std::string caFile;                    // trusted certificates; empty: the system's
    std::string proxy;                     // "host:port"; empty: none
    std::string proxyUser, proxyPassword;
    int32_t timeoutMs = 30000;
};

struct ZVWSHttpResponse {
    long status = 0;                       // 0 when no answer came
    std::string body;
    std::string error;                     // why no answer came (empty when one did)
    bool timedOut = false;
};

// Sends the request; false when no answer came (response.error says why), including
// when the HTTP module cannot be loaded.
bool zvwsHttpExchange(const ZVWSHttpRequest& request, ZVWSHttpResponse* response);

// Whether credentials may go to this URL: over https, or over plain http only to a
// loopback host (127.0.0.0/8, ::1, "localhost"), decided from the URL alone.
bool zvwsCredentialsAllowed(const std::string& url);

// A URL as it may be shown: its user name and password left out.
std::string zvwsShownUrl(const std::string& url);

// Whether a header name is an HTTP token and neither name nor value holds CR or LF.
bool zvwsHeaderAllowed(const std::u16string& name, const std::u16string& value);

// The module's entry.
inline constexpr char16_t kZvWSHttpModule[] = u"libzvwshttp.so";
inline constexpr char kZvWSHttpEntry[] = "zvwsHttpModuleExchange";
using ZVWSHttpEntry = bool (*)(const ZVWSHttpRequest* request, ZVWSHttpResponse* response);
extern "C" bool zvwsHttpModuleExchange(const ZVWSHttpRequest* request, ZVWSHttpResponse* response);
