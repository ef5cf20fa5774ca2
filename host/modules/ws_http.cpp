/*
 * The HTTP module of the web-service runtime (libzvwshttp.so): one exchange through
 * libcurl, opened by ws_http.cpp at the first exchange. Certificates and host names
 * are always verified, no redirect is followed, and only http and https are spoken.
 */
#include <curl/curl.h>

#include "host/ws/ws_http.h"

namespace {

size_t keep(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

bool started() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

}  // namespace

extern "C" bool zvwsHttpModuleExchange(const ZVWSHttpRequest* request, ZVWSHttpResponse* response) {
    if (!started()) {
        response->error = "The HTTP library cannot be started.";
        return false;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response->error = "The HTTP library cannot be started.";
        return false;
    }
    curl_slist* headers = nullptr;
    std::string action;
    if (request->post) {
        headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
        action = "SOAPAction: \"" + request->soapAction + "\"";
        headers = curl_slist_append(headers, action.c_str());
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request->body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request->body.size()));
    }
    // No "Expect: 100-continue" wait before the body.
    headers = curl_slist_append(headers, "Expect:");
    for (const std::string& header : request->headers) headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request->timeoutMs));
    if (!request->caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request->caFile.c_str());
    // The proxy is only the one given: none from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, request->proxy.c_str());
    if (!request->proxyUser.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request->proxyUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request->proxyPassword.c_str());
    }
    if (!request->user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request->user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request->password.c_str());
        // Preemptive: Basic alone is sent at once; otherwise the server's challenge
        // picks among the safe methods.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, request->preemptive ? CURLAUTH_BASIC : CURLAUTH_ANY);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response->body);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response->status);
    } else {
        response->timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response->error = response->timedOut ? "The request exceeded its time limit of " +
                                                   std::to_string(request->timeoutMs) + " ms."
                                             : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return code == CURLE_OK;
}
