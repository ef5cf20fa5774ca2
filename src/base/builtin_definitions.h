/*
 * The engine's built-in report definitions by entry name (the source and key lists
 * of its dialogs), compiled in from resources/definitions at build time (the
 * generated table). They form the library that the host settings' "typ" path
 * names unless the settings name another.
 */
#pragma once
#include <cstddef>

struct TFBuiltinDefinition {
    const char* name;   // the entry name, lower case
    const char* text;   // the definition text (ASCII)
};

extern const TFBuiltinDefinition tfBuiltinDefinitions[];
extern const size_t tfBuiltinDefinitionCount;

// The library name under which the built-in definitions are found.
constexpr const char16_t* TF_BUILTIN_DEFINITION_LIBRARY = u"zvvm110.dll";

// The text of the built-in definition `entry` (compared ignoring case), or null.
const char* tfBuiltinDefinitionText(const char16_t* entry);
