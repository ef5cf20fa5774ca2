/*
 * The web-service proxies of a report, made from their WSDL by the host's proxy
 * generator when the definition is compiled: always in a running application, at
 * design time (the host's design library loaded) only when the host's setting asks.
 */
#pragma once

struct TFParseContext;

// Makes the proxy of the table's web-service source, then those of its delete, insert
// and update methods, in the current folder; the first failure's text (cut at a
// character to the error room) becomes the compile's error.
void tfGenerateWSAssemblyOnCompile(TFParseContext* ctx);
