/*
 * The host's XML document service: reference-counted strings compared by text,
 * documents of nodes built, parsed and written (xml_dom.h, xml_writer.h), documents
 * parsed from a text or loaded from a file into a tree of elements (names,
 * attributes, texts) with the error of the last parse, trace writers, and the row
 * readers the data import walks a document with.
 *
 * Parsing is closed to the outside: no external entity, external DTD or network
 * resource is ever read (an external entity expands to nothing), and a limit on
 * entity expansions stops a document that would grow without bound. Answers are
 * 0 or positive for success and negative for failure (ZV_XML_*). The parser is the
 * module libzvxmlparse.so (over Xerces-C), opened when the service is first made.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_replace.h"

enum : int {
    ZV_XML_OK = 0,
    ZV_XML_FAILED = -1,         // an argument is missing, or the object is not in the state
    ZV_XML_PARSE_ERROR = -2,    // the text or file does not parse, or the file cannot be read
    ZV_XML_END = 1,             // a reader has no more rows
};

// Kinds of a document error: 1 the XML itself is wrong, 2 the source cannot be read.
enum : int { ZV_XML_ERROR_PARSE = 1, ZV_XML_ERROR_SOURCE = 2 };

// Row reader kinds.
enum : int { ZV_XML_READER_TEMPLATE_ITEMS = 2, ZV_XML_READER_PLAIN_ROWS = 3, ZV_XML_READER_TEMPLATE_ROWS = 4 };

// A reference-counted string; two compare equal by their texts.
class ZVXmlString {
public:
    static int Create(const char16_t* text, ZVXmlString** out);
    void AddRef() { ++references_; }
    void Release();
    const std::u16string& text() const { return text_; }
    bool operator==(const ZVXmlString& other) const { return text_ == other.text_; }
    // Below 0, 0 or above 0 as this text sorts before, equal to or after the other's
    // (by UTF-16 code units).
    int Compare(const ZVXmlString& other) const { return text_.compare(other.text_); }
    // New strings: `count` characters from `start` (stopping at the end; empty from
    // beyond it), this text followed by the other's, and this text in upper case
    // (the ASCII letters and those of Latin-1 that have one).
    int Substring(size_t start, size_t count, ZVXmlString** out) const;
    int Concat(const ZVXmlString& other, ZVXmlString** out) const;
    int UpperCase(ZVXmlString** out) const;
    // Where the other's text first stands from `from` on, or -1.
    long Find(size_t from, const ZVXmlString& other) const;

private:
    explicit ZVXmlString(const char16_t* text) : text_(text) {}
    std::u16string text_;
    long references_ = 1;
};

// The error of a document's last parse or load.
struct ZVXmlError {
    int kind = 0;                // ZV_XML_ERROR_*
    std::u16string message;      // what went wrong
    std::u16string source;       // the file or "text"
    int64_t line = 0, column = 0;   // 0 when not known
};

// An element of a parsed document.
struct ZVXmlElement {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;   // in document order
    std::u16string text;                          // the element's own character data
    std::vector<std::unique_ptr<ZVXmlElement>> children;   // child elements in document order
    const ZVXmlElement* parent = nullptr;
    // Frees the descendants from a list of its own, without a call per level.
    ~ZVXmlElement();
};

// A trace writer: lines of text in a UTF-8 file.
class ZVXmlTrace {
public:
    ZVXmlTrace() = default;
    ~ZVXmlTrace();
    ZVXmlTrace(const ZVXmlTrace&) = delete;
    ZVXmlTrace& operator=(const ZVXmlTrace&) = delete;
    // Mode 1 starts a new file that replaces the named one whole when the writer
    // goes (file_replace.h): an old file stays as it was until then, and for good
    // when a line could not be written. ZV_XML_FAILED when no new file can be made
    // beside it or the mode is another.
    int Open(int mode, const char16_t* path);
    int WriteText(const std::u16string& text);
    int EndLine();

private:
    std::unique_ptr<PFFileReplacement> file_;
};

class ZVXmlDocument {
public:
    ZVXmlDocument();
    ~ZVXmlDocument();
    ZVXmlDocument(const ZVXmlDocument&) = delete;
    ZVXmlDocument& operator=(const ZVXmlDocument&) = delete;

    void AttachTrace(ZVXmlTrace* trace) { trace_ = trace; }
    // Parses the text, or loads the file named by the string; replaces the tree.
    // ZV_XML_PARSE_ERROR with the error kept for LastError.
    int ParseText(const ZVXmlString* text);
    int LoadFile(const ZVXmlString* path);
    const ZVXmlError& LastError() const { return error_; }
    // The document element; null before a successful parse.
    const ZVXmlElement* Root() const { return root_.get(); }

private:
    int parse(const std::u16string& text, const std::u16string* path);
    std::unique_ptr<ZVXmlElement> root_;
    ZVXmlError error_;
    ZVXmlTrace* trace_ = nullptr;
};

// One value a row reader delivers.
struct ZVXmlItem {
    uint16_t column = 0;        // the report column, from 1
    std::u16string text;
    bool rowStart = false;      // the first item of a row
};

// One item of an import template: the row element (element name "__zvband", its
// path from the document element) or a value below it (its path from the row
// element, "@name" last for an attribute) and the report column it names.
struct ZVXmlTemplateItem {
    std::u16string elementName;
    std::u16string path;
    std::u16string columnName;   // may be empty
    int16_t column = 0;          // set by the caller: -1 row element, -2 duplicate, 0 unmatched
    uint16_t kind = 0;           // 1 for an attribute
};

// The name of the row element's item, and the attribute that marks it in a template.
inline constexpr char16_t kZvXmlBandItem[] = u"__zvband";

// Reads a document by kind:
// - 2 (template items): FillItems lists the items of the template document: the
//   element with __zvband="detail" is the row element, and every element text and
//   attribute value below it gives an item naming a column.
// - 3 (plain rows): the document element's child elements are rows, and the texts of
//   their child elements, in order, the items of columns 1, 2 ... up to the column
//   count.
// - 4 (template rows): with the items of UseItems, each element at the row element's
//   path is a row, and every item other than the row element gives the text at its
//   path (an empty text when the row has none), in list order.
class ZVXmlRowReader {
public:
    ZVXmlRowReader(const ZVXmlDocument* document, int kind) : document_(document), kind_(kind) {}
    void AttachTrace(ZVXmlTrace* trace) { trace_ = trace; }
    int SetColumnCount(int32_t count);
    // Kind 2: appends the template's items; ZV_XML_FAILED when it has no row element.
    int FillItems(std::vector<ZVXmlTemplateItem>& items);
    // Kind 4: the items rows are read by (kept by the caller while the reader reads).
    int UseItems(const std::vector<ZVXmlTemplateItem>* items);
    // Moves to the next row and gives its first item (null when the row has none).
    // ZV_XML_END when no row is left.
    int NextRow(const ZVXmlItem** item);
    // The item after the current one in the row, or null.
    const ZVXmlItem* NextItem();

private:
    const ZVXmlDocument* document_;
    int kind_;
    ZVXmlTrace* trace_ = nullptr;
    int32_t columnCount_ = 0;
    size_t nextRow_ = 0;
    std::vector<ZVXmlItem> items_;
    size_t current_ = 0;
    const std::vector<ZVXmlTemplateItem>* template_ = nullptr;
    std::vector<const ZVXmlElement*> rows_;   // kind 4, found at the first NextRow
    bool rowsFound_ = false;
};

class ZVXmlDom;

class ZVXmlService {
public:
    // A new empty document of the node tree (xml_dom.h).
    int CreateDom(std::unique_ptr<ZVXmlDom>* out);
    // 1 in *supported when the encoding can be written, else 0.
    int IsEncodingSupported(const ZVXmlString* encoding, int* supported);
    // The text written into the file in the encoding (a failed write keeps the old file).
    int WriteTextFile(const ZVXmlString* text, const ZVXmlString* path, const ZVXmlString* encoding);
    // The locale values are written in. Values reach the service as texts already
    // made, so the setting changes none of them.
    int SetLocale(int category, const ZVXmlString* locale);
    int CreateTrace(std::unique_ptr<ZVXmlTrace>* out);
    int CreateDocument(std::unique_ptr<ZVXmlDocument>* out);
    // A reader of the kind over the document; ZV_XML_FAILED for a kind not read here.
    int CreateReader(const ZVXmlDocument* document, int kind, std::unique_ptr<ZVXmlRowReader>* out);
};

// The channel through which the XML writers show the errors a person must see: the
// host program sets where they go, and while none is set nothing is shown (writers
// ask first, and go on either way).
using ZVXmlErrorSink = void (*)(const char16_t* title, const char16_t* text);
void zvshrXmlSetErrorSink(ZVXmlErrorSink sink);
bool zvshrXmlErrorChannelActive();
void zvshrXmlReportError(const char16_t* title, const char16_t* text);

// The service; ZV_XML_FAILED when the parser's module cannot be loaded
// (zvshrModuleFailure says why).
int zvshrXmlServiceCreate(std::unique_ptr<ZVXmlService>* out);

// The entity expansions a document may make before its parse fails.
constexpr unsigned kZvXmlEntityExpansionLimit = 1000;
// The deepest nesting of elements a document may have (the document element is
// level 1); a deeper one fails to parse.
constexpr size_t kZvXmlMaxDepth = 1000;
