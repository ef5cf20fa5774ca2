/*
 * The one writer of the host's XML documents, and the encodings it writes in.
 *
 * Markup is escaped where it would break the document: "&", "<" and ">" in text;
 * "&", "<", '"', TAB, CR and LF in attribute values; a CDATA section is split at
 * "]]>", "--" in a comment is written "- -" (and a closing "-" gets a blank), "?>" in
 * a processing instruction's data "? >". A character XML 1.0 forbids (a C0 control
 * but TAB, CR and LF, U+FFFE, U+FFFF, a lone surrogate) is written U+FFFD; one the
 * encoding cannot hold becomes a character reference (in a CDATA section the
 * section is closed around it). The declaration names the encoding written and
 * leaves empty pseudo-attributes out; a document written in an encoding other than
 * UTF-8 gets one when it has none. The document type is written with its one
 * bracketed internal subset. With `indent`, element-only content is laid out one
 * child a line, two blanks a level; without it the tree is written as it stands.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct ZVXmlNode;

// Whether the encoding can be written: its name is one the converters know.
bool zvshrXmlEncodingSupported(std::u16string_view name);

// The document node's tree as text for the encoding (its repertoire kept by
// references). False for an encoding that cannot be written, or one that cannot
// hold a character of a name (a name holds no reference).
bool zvshrXmlWriteDocument(const ZVXmlNode* document, bool indent, std::u16string_view encoding,
                           std::u16string* out);

// The bytes of a text in the encoding: "UTF-16" with a little-endian byte-order
// mark, every other encoding without one; characters the encoding lacks become
// character references. False for an encoding that cannot be written.
bool zvshrXmlEncode(const std::u16string& text, std::u16string_view encoding, std::string* out);

// A text to write into a file in an encoding.
struct ZVXmlTextFile {
    std::u16string text;
    std::u16string path;
    std::u16string encoding;
};

// Writes the text in the encoding into the file through the file service (an old
// file stays when the write fails). ZV_XML_OK or ZV_XML_FAILED.
int zvshrXmlWriteTextFile(const std::u16string& text, const std::u16string& path, std::u16string_view encoding);
// Writes the texts into their files together: each file is replaced only when every
// text was encoded and written in full, so a failure keeps every old file (short of
// a rename that fails after an earlier one went through).
int zvshrXmlWriteTextFiles(const std::vector<ZVXmlTextFile>& files);
