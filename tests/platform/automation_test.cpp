// The automation and transfer basics: counted strings, variants and safe arrays
// owning their copies, registered format names and classes, running objects and
// the ANSI conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/automation.h"
#include "platform/ole_transfer.h"

namespace {

// A BSTR points at its first character, and a byte count stands in the four bytes before it. This
// is why a plain array cannot stand in for one.
TEST(Automation, StringsCarryTheirLengthAndVariantsOwnTheirCopies) {
    BSTR text = SysAllocString(u"sheet");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<uint8_t*>(text) - 4, 4);
    // The prefix counts bytes, not characters: 5 characters of 2 bytes give 10.
    EXPECT_EQ(bytes, 10u);
    EXPECT_EQ(text[5], 0);
    // The counted length keeps the embedded null, where a search for the terminator would stop
    // after 1 character.
    BSTR embedded = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(embedded), 3u);
    SysFreeString(embedded);
    SysFreeString(nullptr);

    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = VT_BSTR;
    a.bstrVal = text;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_NE(b.bstrVal, a.bstrVal);
    EXPECT_EQ(std::u16string(b.bstrVal), u"sheet");
    // The variant took over `text` at the assignment above, so clearing it frees the string and no
    // SysFreeString follows.
    VariantClear(&a);
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_EQ(std::u16string(b.bstrVal), u"sheet");
    VariantClear(&b);
}

TEST(Automation, ASafeArrayKeepsCopiesWithinItsBounds) {
    // Three elements from lower bound 1, so the indexes run from 1 to 3.
    const SAFEARRAYBOUND bound{3, 1};
    EXPECT_EQ(SafeArrayCreate(VT_BSTR, 2, &bound), nullptr);
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    ASSERT_NE(array, nullptr);
    BSTR value = SysAllocString(u"cell");
    for (int32_t index : {1, 3}) EXPECT_EQ(SafeArrayPutElement(array, &index, &value), S_OK);
    SysFreeString(value);   // the array holds copies
    for (int32_t index : {0, 4}) EXPECT_EQ(SafeArrayPutElement(array, &index, &value), DISP_E_BADINDEX);
    int32_t index = 3;
    BSTR out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
    EXPECT_EQ(std::u16string(out), u"cell");
    SysFreeString(out);
    // Element 2 was never put, so reading it succeeds with a null string.
    index = 2;
    ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(OleTransfer, FormatNamesAndClassesAreRegistered) {
    const UINT rtf = RegisterClipboardFormatW(u"Rich Text Format");
    EXPECT_GE(rtf, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(u"RICH TEXT FORMAT"), rtf);
    EXPECT_NE(RegisterClipboardFormatW(u"Another Format"), rtf);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);

    const CLSID clsid = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // A non-null start value shows that the failed call clears the result.
    OLECHAR* progId = reinterpret_cast<OLECHAR*>(1);
    EXPECT_EQ(ProgIDFromCLSID(clsid, &progId), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(progId, nullptr);
    pfRegisterProgID(clsid, u"Tabulaform.Test.1");
    ASSERT_EQ(ProgIDFromCLSID(clsid, &progId), S_OK);
    EXPECT_EQ(std::u16string(progId), u"Tabulaform.Test.1");
    CoTaskMemFree(progId);
}

TEST(OleTransfer, TheAnsiConversionRefusesWhatTheCodePageLacks) {
    EXPECT_EQ(GetACP(), 1252u);
    char out[16] = {};
    // Code page 1252 has one byte for the accented letter (E9) and one for the euro sign (80), so
    // 6 characters give 6 bytes.
    ASSERT_EQ(pfWcstombs(out, u"caf\u00e9 \u20ac", sizeof out), 6u);
    EXPECT_EQ(std::string(out), "caf\xe9 \x80");
    // Without a destination the characters are just counted.
    EXPECT_EQ(pfWcstombs(nullptr, u"abc", 0), 3u);
    EXPECT_EQ(pfWcstombs(out, u"\u4e2d", sizeof out), size_t(-1));
}

}  // namespace
