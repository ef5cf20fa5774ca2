/*
 * Texts handed to the host's XML document service: its strings are reference
 * counted and compared by text, and the engine makes one from its own UTF-16 text
 * where a text leaves the engine for that service.
 */
#pragma once

#include "host/shr/xml_document.h"

// Stores in *holder a new host string of `text` (null for a null text, or when the
// service cannot make one) and answers the holder. What the holder held before is
// not released; the new string belongs to the caller, who releases it.
ZVXmlString** tfWideStringToHostString(ZVXmlString** holder, const char16_t* text);
