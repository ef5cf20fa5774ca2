/*
 * Encodings, code pages and file names of the XML outputs: the default encoding
 * generated declarations name, whether the ANSI code page has two-byte characters,
 * whether a text leaves code page 1252, the code page of a font's character set, and
 * the name of the XML Schema or DTD file that goes with a data file.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ZVXmlString;

// The encoding generated declarations name and default templates are saved in.
inline constexpr char16_t kTfXmlDefaultEncoding[] = u"UTF-16LE";

// The ANSI code page of this system's settings.
inline constexpr int32_t kTfAnsiCodePage = 1252;

// Whether the ANSI code page's largest character takes two bytes.
bool tfIsDoubleByteAnsiCodePage();

// Whether the text holds a character code page 1252 cannot; false for a null text.
bool tfHasCharsOutside1252(const char16_t* text);

// The ANSI code page of a font's character set (204 gives 1251); 0 for a set
// that has none.
int32_t tfCodePageOfCharset(int32_t charset);

// The file name with the extension of its last component replaced: ".xsd" for kind
// 1, ".dtd" for kind 2, none for another kind. "/" and "\" separate components, and
// a name whose last component has no "." gets the extension added.
std::u16string tfXmlSchemaFileName(std::u16string_view fileName, int kind);

// Whether a scratch document can be made with the name as its root element.
bool tfXmlTryCreateDocument(std::u16string_view name);
