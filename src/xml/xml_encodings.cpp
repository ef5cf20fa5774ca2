/*
 * Encodings, code pages and file names of the XML outputs (see xml_encodings.h),
 * and the exported default encoding.
 */
#include "xml/xml_encodings.h"

#include <unicode/ucnv.h>

#include "host/shr/xml_document.h"
#include "platform/com.h"
#include "tf_data_templates.h"
#include "tf_export.h"
#include "xml/xml_adapter.h"

namespace {

// Answers questions about encodings, code pages and file names for the XML outputs. The character
// tests open an ICU converter for the call and close it before returning, so they share no state,
// and a converter that cannot be opened answers false. The ANSI converter's name is built from the
// code page number: 932 would give "windows-932".
std::string ansiConverterName() { return "windows-" + std::to_string(kTfAnsiCodePage); }

}  // namespace

bool tfIsDoubleByteAnsiCodePage() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(ansiConverterName().c_str(), &status);
    if (U_FAILURE(status) || !c) return false;
    // Exactly 2 is required: a converter with longer characters, such as one for UTF-8, does not
    // count as double-byte.
    const bool wide = ucnv_getMaxCharSize(c) == 2;
    ucnv_close(c);
    return wide;
}

bool tfHasCharsOutside1252(const char16_t* text) {
    if (!text) return false;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status) || !c) return false;
    // By default ICU substitutes a character it cannot map and reports success; stopping turns it
    // into an error the loop can see.
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char out[8];
    bool outside = false;
    for (const char16_t* p = text; *p && !outside; ++p) {
        // A surrogate pair is converted as one character: U+1F600 takes 2 units and is outside,
        // U+20AC takes 1 and is inside.
        size_t units = (*p >= 0xD800 && *p <= 0xDBFF && p[1]) ? 2 : 1;
        status = U_ZERO_ERROR;
        ucnv_fromUChars(c, out, sizeof out, p, int32_t(units), &status);
        outside = U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING;
        p += units - 1;
    }
    ucnv_close(c);
    return outside;
}

int32_t tfCodePageOfCharset(int32_t charset) {
    switch (charset) {
    case 0:
    case 1: return kTfAnsiCodePage;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    // 0 tells the caller that the charset has no code page here.
    default: return 0;
    }
}

std::u16string tfXmlSchemaFileName(std::u16string_view fileName, int kind) {
    const size_t component = fileName.find_last_of(u"/\\");
    const size_t dot = fileName.rfind(u'.');
    // The dot must follow the last separator: "out.v1/report" keeps its whole name and becomes
    // "out.v1/report.xsd" for kind 1.
    const bool extended = dot != std::u16string_view::npos && (component == std::u16string_view::npos || dot > component);
    std::u16string name(extended ? fileName.substr(0, dot) : fileName);
    if (kind == 1) name += u".xsd";
    else if (kind == 2) name += u".dtd";
    return name;
}

bool tfXmlTryCreateDocument(std::u16string_view name) {
    TFXML scratch;
    ZVXmlNode* root = nullptr;
    return SUCCEEDED(scratch.CreateDocument(u"", name, name, u"", u"", &root)) && root;
}

TF_EXPORT int32_t tfXMLGetDefaultEncoding(ZVXmlString** out) {
    if (!out) return E_POINTER;
    // The caller receives the new string's reference and has to release it.
    return ZVXmlString::Create(kTfXmlDefaultEncoding, out) < 0 ? E_FAIL : S_OK;
}
