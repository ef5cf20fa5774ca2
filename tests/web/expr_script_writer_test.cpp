// The translator of expressions into client script: the exact statements of
// references, guards, IF, literals and functions, what fails as a whole, and the
// sections a translation says it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/expr_node.h"
#include "host/shr/wstr.h"
#include "tests/web/script_fixture.h"
#include "web/script/expr_script_writer.h"

namespace {

// Compiles expression sources, passes them to TFExprScriptWriter and compares the client script
// they yield with expected text, down to temporaries, indentation and line ends. The helper
// translate carries a Case from source to script: ScriptReport compiles it under attributeKind,
// then the writer produces statements that assign to a variable called result. The last test skips
// compiling and gives the writer nodes built by hand. Changing how temporaries are numbered or
// lines are laid out therefore changes the expected strings here.
struct Case {
    const char* what;
    std::u16string source;
    int attributeKind;
    int resultKind;
    bool javaScript40;
    const char* expected;   // null: the translation fails
};

// A source that does not compile gives "(no compile)", distinct from the "(failed)" of a null
// translation, so a mistyped source cannot pass as an expected failure. The script is copied into
// a std::string while the writer still exists. Pass needed to collect the section names; null
// leaves them out.
std::string translate(ScriptReport& report, const Case& c, std::vector<const char16_t*>* needed = nullptr) {
    TFAttrValue* v = report.Compile(c.source, c.attributeKind);
    if (!v) return "(no compile)";
    TFExprScriptWriter writer(c.javaScript40);
    const char16_t* text = writer.Translate(c.resultKind, v, u"result", needed);
    return text ? zvshrUtf16ToUtf8(text) : "(failed)";
}

TEST(ExprScriptWriter, TheStatementsOfEachForm) {
    // In the expected scripts index 0 of a row holds its marks and the columns follow from 1: name
    // 1, n 2, x 3, d 4. Each reference takes its own temporary, even to the same column, as the
    // two uses of name show. Temporaries share one counter whatever their prefix, so temp0 is
    // followed by bool_temp1. The result kind decides the null branch: kind 0 gives false, kinds 1
    // and 2 give null. Dates are built with year - 1900 and month - 1, and month() and year() add
    // those offsets back.
    const Case cases[] = {
        {"a bare column: its temporary, then the guarded result", u"n", 35, 2, true,
         "    /* n */\r\n"
         "    var temp0 = exprCtx.tf.rows[exprCtx.row][2];\r\n"
         "    if (temp0 == null)\r\n"
         "        result = null;\r\n"
         "    else\r\n"
         "        result = temp0;\r\n"},
        {"a nullable comparison is false when null", u"n > 1", 34, 0, true,
         "    /* n > 1 */\r\n"
         "    var temp0 = exprCtx.tf.rows[exprCtx.row][2];\r\n"
         "    var bool_temp1;\r\n"
         "    if (temp0 == null)\r\n"
         "        bool_temp1 = false;\r\n"
         "    else\r\n"
         "        bool_temp1 = (temp0 > 1);\r\n"
         "    result = bool_temp1;\r\n"},
        {"a text and a number", u"\"a\" + 1", 37, 1, true, "    /* \"a\" + 1 */\r\n    result = (\"a\" + 1);\r\n"},
        {"month, year and a date of parts", u"month(date(2005, 3, 1)) + year(date(2005, 3, 1))", 35, 2, true,
         "    /* month(date(2005, 3, 1)) + year(date(2005, 3, 1)) */\r\n"
         "    result = (((new TF_DateClass(2005 - 1900, 3 - 1, 1)).mon + 1) + "
         "((new TF_DateClass(2005 - 1900, 3 - 1, 1)).year + 1900));\r\n"},
        {"pages across are 1", u"pageacross() + pagecountacross()", 35, 2, true,
         "    /* pageacross() + pagecountacross() */\r\n    result = (1 + 1);\r\n"},
        {"number literals read back exactly with a point", u"0.1 + 1e300 + 1.5", 35, 2, true,
         "    /* 0.1 + 1e300 + 1.5 */\r\n    result = ((0.1 + 1e+300) + 1.5);\r\n"},
        {"MATCH without the newer script level fails", u"match(name, \"^a\")", 34, 0, false, nullptr},
        {"LIKE without the newer script level fails", u"name like \"a%\"", 34, 0, false, nullptr},
        {"an unknown result kind fails", u"n", 35, 7, true, nullptr},
        {"a source that would end the comment or the script", u"\"*/ </script>\"", 37, 1, true,
         "    /* \"*\\/ <\\/script>\" */\r\n    result = \"*/ \\x3C/script\\x3E\";\r\n"},
        {"positions count from 1", u"pos(name, \"b\", 5) + lastpos(name, \"b\")", 35, 2, true,
         "    /* pos(name, \"b\", 5) + lastpos(name, \"b\") */\r\n"
         "    var temp0 = exprCtx.tf.rows[exprCtx.row][1];\r\n"
         "    var temp1 = exprCtx.tf.rows[exprCtx.row][1];\r\n"
         "    if (temp0 == null || temp1 == null)\r\n"
         "        result = null;\r\n"
         "    else\r\n"
         "        result = (TF_Pos(temp0, \"b\", 5) + TF_LastPos(temp1, \"b\"));\r\n"},
        {"a number's text without a format is its general form", u"string(x)", 37, 1, true,
         "    /* string(x) */\r\n"
         "    var temp0 = exprCtx.tf.rows[exprCtx.row][3];\r\n"
         "    if (temp0 == null)\r\n"
         "        result = null;\r\n"
         "    else\r\n"
         "        result = TF_FormatNumber(\"[GENERAL]\", temp0);\r\n"},
        {"the text of a null date is null whatever the format", u"string(d, \"yyyy;'none'\")", 37, 1, true,
         "    /* string(d, \"yyyy;'none'\") */\r\n"
         "    var temp0 = exprCtx.tf.rows[exprCtx.row][4];\r\n"
         "    var temp1;\r\n"
         "    if (temp0 == null)\r\n"
         "        temp1 = null;\r\n"
         "    else\r\n"
         "        temp1 = temp0;\r\n"
         "    if (temp1 == null)\r\n"
         "        result = null;\r\n"
         "    else\r\n"
         "        result = TF_FormatDate(\"yyyy;\\'none\\'\", temp1);\r\n"},
        {"row marks", u"isrowmodified() and not isrownew()", 34, 0, true,
         "    /* isrowmodified() and not isrownew() */\r\n"
         "    result = ((exprCtx.tf.rows[exprCtx.row][0].modified) && "
         "(!(exprCtx.tf.rows[exprCtx.row][0].isNew)));\r\n"},
    };
    for (const Case& c : cases) {
        // A new report for each case, so nothing compiled for one source can affect the next.
        ScriptReport report;
        const std::string got = translate(report, c);
        // A null expected text stands for "(failed)", which keeps the failing cases in the same
        // table as the others.
        EXPECT_EQ(got, c.expected ? c.expected : "(failed)") << c.what;
    }
}

// A null n makes the whole test false, even when x equals 1, because the guard covers the list's
// elements as well as the value searched for. The 1 passed to TF_In is the list's literal element,
// not a count.
TEST(ExprScriptWriter, InWithANullableElementIsGuardedByIt) {
    ScriptReport report;
    // The description and expected text are left empty because translate reads neither.
    const std::string got = translate(report, {"", u"x in (1, n)", 34, 0, true, ""});
    EXPECT_EQ(got,
              "    /* x in (1, n) */\r\n"
              "    var temp0 = exprCtx.tf.rows[exprCtx.row][3];\r\n"
              "    var temp1 = exprCtx.tf.rows[exprCtx.row][2];\r\n"
              "    if (temp0 == null || temp1 == null)\r\n"
              "        result = false;\r\n"
              "    else\r\n"
              "        result = TF_In(temp0,1,temp1);\r\n");
}

// The nine references to n use temp0 to temp8, so the outer IF gets number 9 and the inner one
// number 10, written as A. Nine is the smallest count of references that puts the two names on
// either side of the change to letters.
TEST(ExprScriptWriter, NestedIfsGetHexadecimalNames) {
    ScriptReport report;
    std::vector<const char16_t*> needed;
    const std::string got = translate(
        report, {"", u"n + n + n + n + n + n + n + n + n + if(1 > 0, if(2 > 1, 1, day(d)), 3)", 35, 2, true, ""}, &needed);
    EXPECT_NE(got.find("var cond_temp9;"), std::string::npos) << got;
    EXPECT_NE(got.find("var cond_tempA;"), std::string::npos) << got;
    // The inner IF assigns its first value to its own variable, which shows that it is written as
    // statements and not folded away, although 2 > 1 is constant.
    EXPECT_NE(got.find("cond_tempA = 1;"), std::string::npos) << got;
    ASSERT_FALSE(needed.empty());
    // The section is needed because of day(d), although that branch is not chosen when the script
    // runs. Wrapping the name in a string compares the characters and not the pointers.
    EXPECT_EQ(std::u16string(needed[0]), u"DatetimeManagement");
}

// Opcodes no function of the language reaches, each alone in its context.
TEST(ExprScriptWriter, UnknownOpcodesByContext) {
    // Opcode 400 gives a marker comment and a default result for kinds 0, 1 and 5: false for kind
    // 0, null for the other two. Under kind 2 it fails as a whole. Opcode 186 fails even under
    // kind 0, so a failing opcode is told apart from an unknown one.
    TFExprNode unknown{400, 0, 0};
    TFExprNode host{186, 0, 0};
    struct {
        int kind;
        const TFExprNode* node;
        const char* expected;
    } cases[] = {
        {0, &unknown, "    /* BAD EXPR SOURCE, SHOULD BE A STATEMENT!!! */\r\n    result = false;\r\n"},
        {1, &unknown, "    /* BAD EXPR SOURCE, SHOULD BE A STATEMENT!!! */\r\n    result = null;\r\n"},
        {5, &unknown, "    /* BAD EXPR SOURCE, SHOULD BE A STATEMENT!!! */\r\n    result = null;\r\n"},
        {2, &unknown, "(failed)"},
        {0, &host, "(failed)"},
    };
    for (const auto& c : cases) {
        TFExprScriptWriter writer(true);
        // The bare node takes the place of a compiled value, so no report is needed, and the null
        // says that no section names are collected.
        const char16_t* text = writer.Translate(c.kind, c.node, u"result", nullptr);
        EXPECT_EQ(text ? zvshrUtf16ToUtf8(text) : "(failed)", c.expected) << c.kind;
    }
}

}  // namespace
