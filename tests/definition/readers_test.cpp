// Readers of definition and Modify values: what each accepts, what it refuses, and
// that a refused token stays in place for the error position.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"

namespace {

class ReadersTest : public ::testing::Test {
protected:
    void SetUp() override { heap = zvshrHeapCreate(0); }
    void TearDown() override {
        if (lexer) zvshrLexDestroy(lexer);
        zvshrHeapDestroy(heap);
    }

    TFParseContext* parse(const char16_t* text) {
        if (lexer) zvshrLexDestroy(lexer);
        source = text;
        lexer = zvshrLexCreate(heap, 0, source.c_str());
        pctx = TFParseContext{};
        pctx.heap = heap;
        pctx.lexer = lexer;
        return &pctx;
    }

    TFModifyContext* modify(const char16_t* text) {
        parse(text);
        mctx = TFModifyContext{};
        mctx.heap = heap;
        mctx.lexer = lexer;
        return &mctx;
    }

    ZVHeap* heap = nullptr;
    ZVLexer* lexer = nullptr;
    std::u16string source;
    TFParseContext pctx{};
    TFModifyContext mctx{};
};

TEST_F(ReadersTest, ParseLong) {
    struct Case {
        const char16_t* text;
        int result;
        int32_t value;
        int nextColumn;   // where the lexer stands afterwards
    };
    const Case cases[] = {
        {u"12 x", 0, 12, 4},
        {u"(12) x", 0, 12, 6},
        {u"-12 x", 0, -12, 5},
        {u"+12 x", 0, 12, 5},
        {u"( -7 ) x", 0, -7, 8},
        {u"2147483647", 0, 2147483647, 11},
        {u"-2147483648", 0, INT32_MIN, 12},
        {u"2147483648", 1, 0, 1},
        {u"4294967297", 1, 0, 1},
        {u"- x", 1, 0, 3},
        {u"*5 x", 1, 0, 1},
        {u"(5 x", 1, 0, 4},
        {u"(*5)", 1, 0, 2},
        {u"=-5", 1, 0, 1},
        {u"1.5", 1, 0, 1},
        {u"\"12\"", 1, 0, 1},
    };
    for (const Case& c : cases) {
        TFParseContext* ctx = parse(c.text);
        int32_t value = 0;
        EXPECT_EQ(tfParseLong(ctx, &value), c.result) << std::string(c.text, c.text + source.size());
        if (c.result == 0) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(zvshrLexColumn(lexer), c.nextColumn) << std::string(c.text, c.text + source.size());
    }
    int32_t value = 0;
    EXPECT_EQ(tfParseNumberToken(parse(u"-3"), &value), 1) << "the number token alone takes no sign";
    EXPECT_EQ(tfParseNumberToken(parse(u"30"), &value), 0);
    EXPECT_EQ(value, 30);
}

TEST_F(ReadersTest, WordsStringsBooleansAndPunctuation) {
    TFParseContext* ctx = parse(u"Title=\"A ~\"b~\"\" , yes No maybe 5");
    int err = 1;
    char16_t* word = tfParseLowerWord(ctx, &err);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(std::u16string(word), u"title");
    EXPECT_EQ(tfParseComma(ctx), 0) << "an operator other than the comma is given back";
    EXPECT_EQ(tfParseEquals(ctx), 1);
    EXPECT_EQ(tfParseEquals(ctx), 0);
    char16_t* text = tfParseString(ctx);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"A \"b\"");
    EXPECT_EQ(tfParseString(ctx), nullptr);
    EXPECT_EQ(tfParseComma(ctx), 1);
    err = 0;
    EXPECT_EQ(tfParseBoolean(ctx, &err), 1);
    EXPECT_EQ(tfParseBoolean(ctx, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tfParseBoolean(ctx, &err), 0);
    EXPECT_EQ(err, 1) << "maybe is no boolean";
    EXPECT_EQ(zvshrLexColumn(lexer), 26) << "and stays in place";
    char16_t* maybe = tfParseLowerWord(ctx, &err);
    ASSERT_NE(maybe, nullptr);
    EXPECT_EQ(std::u16string(maybe), u"maybe");
    EXPECT_EQ(tfParseLowerWord(ctx, &err), nullptr);
    EXPECT_EQ(err, 1);
}

TEST_F(ReadersTest, ModifyValuesMayBeQuoted) {
    struct Case {
        const char16_t* text;
        int result;
        int32_t value;
    };
    const Case cases[] = {
        {u"12", 1, 12},           {u"-12", 1, -12},       {u"\"12\"", 1, 12},   {u"\"-12\"", 1, -12},
        {u"\"+12\"", 1, 12},      {u"- \"12\"", 1, -12},  {u"\"1 2\"", 0, 0},  {u"\"12a\"", 0, 0},
        {u"\"\"", 0, 0},          {u"\"+\"", 0, 0},       {u"x", 0, 0},        {u"4294967297", 0, 0},
        {u"\"4294967297\"", 0, 0}, {u"*12", 0, 0}, {u"<12", 0, 0},
    };
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(tfModifyParseLong(modify(c.text), &value), c.result) << int(&c - cases);
        if (c.result) {
            EXPECT_EQ(value, c.value) << int(&c - cases);
        }
    }

    TFModifyContext* ctx = modify(u"'Yes' no \"other\" = | < \"s\"");
    int err = 0;
    EXPECT_EQ(tfModifyParseBoolean(ctx, &err), 1);
    EXPECT_EQ(tfModifyParseBoolean(ctx, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tfModifyParseBoolean(ctx, &err), 0);
    EXPECT_EQ(err, 1);
    char16_t* other = tfParseStringInModify(ctx);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(std::u16string(other), u"other");
    EXPECT_EQ(tfModifyParseOperator(ctx, u"|"), 0);
    EXPECT_EQ(tfModifyParseEquals(ctx), 1);
    EXPECT_EQ(tfModifyParseOperator(ctx, u"|"), 1);
    EXPECT_EQ(tfModifyParseOperator(ctx, u"<="), 0) << "compared exactly";
    EXPECT_EQ(tfModifyParseOperator(ctx, u"<"), 1);
    EXPECT_NE(tfParseStringInModify(ctx), nullptr);
}

} // namespace
