/*
 * The WSDL reader of the proxy generator: a WSDL 1.1 document of a SOAP 1.1 service
 * in the document/literal style (wrapped or bare) made into a proxy. Only the
 * document itself is read: an import is not followed.
 */
#pragma once
#include <string>

#include "host/ws/ws_proxy.h"

// Reads the WSDL text into the proxy; an empty text, or why it cannot be used.
std::u16string zvwsReadWsdl(const std::u16string& text, ZVWSProxy* out);
