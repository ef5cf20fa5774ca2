/*
 * The connection settings a host hands to a web-service report (the
 * SetWebServiceConnection operation): each text a pointer, null when not given, in
 * which case the report keeps what it had.
 */
#pragma once
#include <cstdint>

struct TFWSConnection {
    const char16_t* url;            // the endpoint in place of the one the proxy names
    int32_t preemptive;             // 1: Basic credentials sent with the first request
    const char16_t* user;
    const char16_t* password;
    const char16_t* headerName;     // one extra request header
    const char16_t* headerValue;
    const char16_t* certificates;   // a file of trusted certificates
    const char16_t* proxyHost;
    uint16_t proxyPort;             // 0: none given
    const char16_t* proxyUser;
    const char16_t* proxyPassword;
    int32_t timeoutMs;              // the time limit of a request; 0: 30 seconds
};
