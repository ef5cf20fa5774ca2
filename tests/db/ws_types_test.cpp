/*
 * The web-service type table, the parameter-list and fragment readers, the service
 * date-time reader and the conversion of returned variants into item values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/ws_types.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "model/table_block.h"
#include "platform/automation.h"

namespace {

TEST(WSTypes, TypeNamesReadAsTheirBaseIgnoringCase) {
    struct Case {
        const char16_t* name;
        uint8_t column;
        int32_t code;
    } cases[] = {
        {u"system.int32", TF_COL_LONG, TF_WS_INT32},
        {u"System.Nullable`1[System.Int32]", TF_COL_LONG, TF_WS_INT32},
        {u"System.Nullable`1[System.DateTime][]", TF_COL_DATETIME, TF_WS_DATETIME},
        {u"System.String[]", TF_COL_CHAR, TF_WS_STRING},
        {u"System.Byte[]", 0, 0},
        {u"System.Nullable`1[System.Byte][]", 0, 0},
        {u"ns.Staff", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tfWSColumnTypeOf(c.name), c.column) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(tfWSTypeCodeOf(c.name), c.code);
    }
}

TEST(WSTypes, ParameterListsGiveIndexAndTypeCode) {
    const char16_t* list = u"System.Int32:a,System.String:b";
    EXPECT_EQ(tfWSParamIndex(u"b", list), 1);
    EXPECT_EQ(tfWSParamIndex(u"c", list), 2);
    EXPECT_EQ(tfWSParamIndex(u"a", u"nocolon"), 0);
    // The first entry whose name starts the name asked for gives the type.
    EXPECT_EQ(tfWSParamTypeCode(u"ab", u"System.String:a,System.Int32:ab"), TF_WS_STRING);
    EXPECT_EQ(tfWSParamTypeCode(u"z", list), -1);
    // A nullable type name is taken whole, not cut to a short buffer.
    EXPECT_EQ(tfWSParamTypeCode(u"a", u"System.Nullable`1[System.Int32]:a"), TF_WS_INT32);
    EXPECT_EQ(tfWSParamCount(list), 2);
}

TEST(WSTypes, FragmentsAreFoundByPosition) {
    const char16_t* definition =
        u"<method name='M'><param name='a' type='System.Int32' dir='in' ArrayDim='0'/>"
        u"<param name='result' type='ns.Staff[]' dir='inout' ArrayDim='1'/>"
        u"<param name='b' type='System.String' dir='in' ArrayDim='0'/>"
        u"<return name='r' type='System.String' ArrayDim='0'/></method>";
    auto second = tfWSParamFragment(definition, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(tfWSParamName(*second), u"result");
    EXPECT_TRUE(tfWSParamIsArray(*second));
    EXPECT_TRUE(tfWSParamIsInOut(*second));
    auto result = tfWSParamFragment(definition, -1);
    ASSERT_TRUE(result);
    EXPECT_EQ(tfWSParamName(*result), u"r");
    EXPECT_FALSE(tfWSParamIsArray(*result));
    EXPECT_FALSE(tfWSParamFragment(definition, 3));
    // A fragment never closed is none.
    EXPECT_FALSE(tfWSParamFragment(u"<param name='a' type='x'", 0));
    // Long names are kept whole.
    const std::u16string longName(80, u'n');
    EXPECT_EQ(tfWSParamName(u"<param name='" + longName + u"'/>"), longName);
}

TEST(WSTypes, StructureTextsGiveAColumnPerField) {
    const auto staff = tfWSStructureFetchList(
        u"Staff(System.Nullable`1[System.Int32] id,System.String name,System.Decimal salary,System.DateTime hired)");
    ASSERT_TRUE(staff.has_value());
    ASSERT_EQ(staff->size(), 4u);
    struct Column {
        std::u16string name;
        uint8_t type;
        uint32_t width;
        uint8_t places;
    } expected[] = {{u"id", TF_COL_LONG, 4, 0}, {u"name", TF_COL_CHAR, 65, 0}, {u"salary", TF_COL_DECIMAL, 16, 2},
                    {u"hired", TF_COL_DATETIME, 12, 0}};
    for (size_t i = 0; i < staff->size(); ++i) {
        EXPECT_EQ((*staff)[i].name, expected[i].name);   // the closing ")" is no part of the last name
        EXPECT_EQ((*staff)[i].type, expected[i].type);
        EXPECT_EQ((*staff)[i].width, expected[i].width);
        EXPECT_EQ((*staff)[i].places, expected[i].places);
    }
    // No structure, no field, a field without its name or type, a type no column takes.
    for (const char16_t* none : {static_cast<const char16_t*>(nullptr), u"Staff", u"Staff()",
                                 u"Staff(System.Int32 id,System.String)", u"Staff( id)",
                                 u"Staff(System.Int32 id,System.Byte[] photo)", u"Staff(System.Object o)"})
        EXPECT_FALSE(tfWSStructureFetchList(none).has_value());
}

TEST(WSTypes, DateTimesReadAsWrittenWithoutZoneShift) {
    TFDateTime t;
    tfParseWSDateTime(&t, u"2024-08-11T13:45:30.1234567+02:00");
    EXPECT_EQ(t.year, 124);
    EXPECT_EQ(t.month, 7);
    EXPECT_EQ(t.day, 11);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 45);
    EXPECT_EQ(t.second, 30);
    EXPECT_EQ(t.microseconds, 123456u);
    tfParseWSDateTime(&t, u"2024-08-11T13:45:30.5Z");
    EXPECT_EQ(t.microseconds, 500000u);
    tfParseWSDateTime(&t, u"2024-08-11");
    EXPECT_EQ(t.day, 11);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    tfParseWSDateTime(&t, u"");
    EXPECT_EQ(t.year, TF_DATE_NULL_YEAR);
    EXPECT_EQ(t.hour, TF_TIME_NULL_HOUR);
}

TEST(WSTypes, VariantsBecomeValuesOnlyForTheirColumnType) {
    ZVHeap* heap = zvshrHeapCreate(0);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"12.5");
    auto* decimal = static_cast<TFDecimal*>(tfWSItemValueFromVariant(heap, 0, text, TF_COL_DECIMAL));
    ASSERT_NE(decimal, nullptr);
    TFDecimal expected;
    zvshrDecimalFromText(&expected, u"12.5");
    EXPECT_EQ(std::memcmp(decimal, &expected, sizeof expected), 0);
    EXPECT_EQ(tfWSItemValueFromVariant(heap, 0, text, TF_COL_LONG), nullptr);

    VARIANT flag;
    VariantInit(&flag);
    flag.vt = VT_BOOL;
    flag.boolVal = VARIANT_TRUE;
    auto* one = static_cast<int32_t*>(tfWSItemValueFromVariant(heap, 0, flag, TF_COL_LONG));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(*one, 1);
    // By reference: the value is read through the pointer.
    int32_t number = -7;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_I4 | VT_BYREF;
    byRef.plVal = &number;
    auto* seven = static_cast<int32_t*>(tfWSItemValueFromVariant(heap, 0, byRef, TF_COL_LONG));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(*seven, -7);
    VARIANT none;
    VariantInit(&none);
    none.vt = VT_NULL;
    EXPECT_EQ(tfWSItemValueFromVariant(heap, 0, none, TF_COL_CHAR), nullptr);
    VariantClear(&text);
    zvshrHeapDestroy(heap);
}

}  // namespace
