/*
 * The modules of the host's optional services: each module file, the entry the host
 * libraries look up in it, and that entry's type. A service opens its module through
 * the module registry (LoadLibraryW and GetProcAddress) when it is first used.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/shr/module_registry.h"

// The entry of the module file, of its type; the module is loaded at the first call
// that finds it. Null when the module cannot be loaded or has no such entry
// (zvshrModuleFailure says why). A service keeps the answer for its later uses.
template <class Entry>
Entry zvshrOptionalEntry(const char16_t* module, const char* entry) {
    return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryW(module), entry)));
}

class ZVXmlDom;
struct ZVXmlError;
class ZVDbiConnection;

// The PostScript interpreter: converts the PostScript file input into the PDF file
// output; true when it finished without an error.
inline constexpr char16_t kZvDistillModule[] = u"libzvdistill.so";
inline constexpr char kZvDistillEntry[] = "zvDistillRunInterpreter";
using ZVDistillEntry = bool (*)(const char* input, const char* output);
extern "C" bool zvDistillRunInterpreter(const char* input, const char* output);

// The XML parser: parses the text, or the file at path when path is not null, into
// the nodes of the DOM (xml_dom.h); 0, or ZV_XML_PARSE_ERROR with the errors in
// order, each with its source, line and column.
inline constexpr char16_t kZvXmlModule[] = u"libzvxmlparse.so";
inline constexpr char kZvXmlEntry[] = "zvshrXmlParseNodes";
using ZVXmlParseEntry = int (*)(const std::u16string* text, const std::u16string* path, ZVXmlDom* dom,
                                std::vector<ZVXmlError>* errors);
extern "C" int zvshrXmlParseNodes(const std::u16string* text, const std::u16string* path, ZVXmlDom* dom,
                                  std::vector<ZVXmlError>* errors);

// The PostgreSQL back end: a new connection, not yet connected.
inline constexpr char16_t kZvPostgresModule[] = u"libzvdbpg.so";
inline constexpr char kZvPostgresEntry[] = "zvdbiPostgresModuleConnection";
using ZVPostgresEntry = ZVDbiConnection* (*)();
extern "C" ZVDbiConnection* zvdbiPostgresModuleConnection();
