/*
 * A control window whose creation parameter is no report names the library entry
 * that holds its definition in its window text: "LIBRARY(ENTRY)". The library name
 * "tfo" stands for the library of the host's report definitions and "typ" for the
 * library of its types; the host settings give both paths (section "Tabula Form",
 * keys "TfoLibrary" and "TypLibrary"). Any other name is the library's path itself.
 * A path that reads as the built-in library (the "typ" default, any case) finds
 * the engine's built-in definitions, compiled when the window is made.
 */
#pragma once
#include <string>

struct TFReportRecord;

struct TFWindowTextEntry {
    std::u16string library;   // the text before the first "(" (all of it without one)
    std::u16string entry;     // between "(" and the next ")" or the end; empty without "("
};

// Splits a window text (null reads as empty) into library and entry names.
TFWindowTextEntry tfParseWindowTextEntry(const char16_t* text);
// The path of a library name: the settings' path for exactly "tfo" or "typ" (the
// comparison keeps case), the name itself for every other.
std::u16string tfWindowTextLibraryPath(const std::u16string& library);
// Loads the report the window text names, or null when it names none that loads.
TFReportRecord* tfLoadWindowTextEntry(const char16_t* text);
