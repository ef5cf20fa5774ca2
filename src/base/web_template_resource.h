/*
 * The client run-time of generated web pages, compiled in from resources/web at
 * build time (the generated table) as the UTF-16 text of a template (a byte-order
 * mark, then sections of script), and its registration as the module's "TEMPLATE"
 * 400 resource, where the page writers and the script file writer find it.
 */
#pragma once
#include <cstddef>

extern const char16_t tfWebTemplateText[];
extern const size_t tfWebTemplateSize;   // in bytes, with the terminator

constexpr int TF_WEB_TEMPLATE_ID = 400;

// Registers the text as resource "TEMPLATE" 400 of the engine's module, once.
void tfRegisterWebTemplateResource();
// The template text after its byte-order mark, found as a resource of the engine's
// module; null when the resource cannot be found, loaded or locked.
const char16_t* tfWebTemplate();
