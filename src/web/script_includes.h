/*
 * The script library files a page loads: their URLs joined from the report's
 * resource base, each written into the page once, and the client object name the
 * page's script and element names are made of.
 */
#pragma once
#include <cstdint>
#include <set>
#include <string>

class TFHTML32;

// The URL of `path` under `base`: the base, "/" when neither side has one, and the
// path; the path alone when there is no base (null or empty) or the path holds
// "//". Answers the empty text for a null or empty path.
std::u16string tfJoinUrl(const char16_t* base, const char16_t* path);

// A name usable as a script identifier, an element id and a class-name prefix:
// every character other than a letter, a digit or "_" becomes "_", and a name
// beginning with a digit gets "_" before it ("my-report" gives "my_report").
std::u16string tfScriptObjectName(const char16_t* name);

// The script files of one page: each URL is written once.
class TFScriptIncludes {
public:
    // Writes a script element loading `path` under `base` through the writer, unless
    // this page has loaded it already. In mode 1 the script element that is open is
    // closed first and an empty one opened again after. Answers 0, or 0x80000000
    // (nothing written) when no file is set.
    int32_t Write(TFHTML32& writer, const char16_t* base, const char16_t* path, int32_t mode);

private:
    std::set<std::u16string> written_;
};
