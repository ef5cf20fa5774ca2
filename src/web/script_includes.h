/*
 * The texts the generation arguments make of the report's settings: the address of
 * a script library file under the resource base, and the client object name the
 * page's script and element names are made of.
 */
#pragma once
#include <cstdint>
#include <string>

// The URL of `path` under `base`: the base, "/" when neither side has one, and the
// path; the path alone when there is no base (null or empty) or the path holds
// "//". Answers the empty text for a null or empty path.
std::u16string tfJoinUrl(const char16_t* base, const char16_t* path);

// A name usable as a script identifier, an element id and a class-name prefix:
// every character other than a letter, a digit or "_" becomes "_", and a name
// beginning with a digit gets "_" before it ("my-report" gives "my_report").
std::u16string tfScriptObjectName(const char16_t* name);
