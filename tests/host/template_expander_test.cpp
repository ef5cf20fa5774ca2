/*
 * The template expander: sections found by name, lines and inline pieces kept or
 * dropped by conditions asked with a pointer into the template, placeholders asked
 * one character at a time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/shr/template_expander.h"
#include "host/shr/wstr.h"

namespace {

// Answers conditions by the name's letters and digits, upper-cased, and records
// every question.
class RecordingArgs : public ZVTemplateArgs {
public:
    // Keys must be upper-case letters and digits, since GetCondition folds the name before the
    // lookup. A name that is not listed answers false.
    std::map<std::u16string, bool> conditions;
    // A code missing here is answered with null, which is how the unknown placeholder row of the
    // syntax table comes about.
    std::map<char16_t, std::u16string> values;
    std::vector<std::u16string> asked;
    std::u16string codes;

    // The pointer leads into the running template, so no terminator follows the name. The loop
    // must stop by itself at the first character that is no ASCII letter or digit: from
    // NOT4GLWEB$N.dataForm it takes NOT4GLWEB.
    int32_t GetCondition(const char16_t* name) override {
        std::u16string n;
        for (const char16_t* c = name; (*c >= u'a' && *c <= u'z') || (*c >= u'A' && *c <= u'Z') ||
                                       (*c >= u'0' && *c <= u'9');
             ++c)
            n.push_back(*c >= u'a' && *c <= u'z' ? char16_t(*c - 32) : *c);
        // Recorded before the lookup, so names without a listed answer are kept too.
        asked.push_back(n);
        auto it = conditions.find(n);
        return it != conditions.end() && it->second;
    }
    const char16_t* GetArgument(char16_t code) override {
        codes.push_back(code);
        auto it = values.find(code);
        // The pointer refers to the string held in the map, so values must not change while an
        // expansion may still read it.
        return it == values.end() ? nullptr : it->second.c_str();
    }
};

// The result is appended to out, which comes in by value so that a test can start from a filled
// buffer. The template is forgotten by the same address it was expanded from, while that buffer is
// still alive.
std::u16string expand(const std::u16string& templ, const char16_t* section, RecordingArgs& args,
                      std::u16string out = u"") {
    ZVTemplateExpander* e = zvshrTemplateExpanderCreate();
    e->ExpandSection(templ.c_str(), section, &out, &args);
    zvshrTemplateExpanderDestroy(e);
    zvshrTemplateForget(templ.c_str());
    return out;
}

// One row of the syntax table. The conditions follow the upper-case rule of RecordingArgs, and an
// empty map makes every condition false.
struct Case {
    const char* what;
    std::u16string templ;
    const char16_t* section;
    std::map<std::u16string, bool> conditions;
    std::u16string expected;
};

TEST(TemplateExpander, SyntaxTable) {
    // In the dropped #ifdef row CLIENTEVENTS is true, yet y(); is missing from the result, because
    // the enclosing INPUTFORM is false. In the row with the block across lines, a and d end up
    // joined, since the line break inside the dropped piece goes with it.
    const Case cases[] = {
        {"text on the name's line", u"// comment\n#s One first line\nsecond\n#es\n", u"One", {},
         u"first line\nsecond\n"},
        {"text on the next line", u"\n#s Two\nbody\n#es\n#s Other\nx\n#es\n", u"Two", {}, u"body\n"},
        {"the rest of the #es line is dropped", u"#s A\nkeep\n#es trailing words\n#s B\nb\n#es", u"A", {},
         u"keep\n"},
        {"a section ending on its own line", u"#s A one#es\n", u"A", {}, u"one"},
        {"#ifdef kept, an inline #if inside dropped",
         u"#s A\n  #ifdef INPUTFORM\nx = 1;#if CLIENTEVENTS y();#eif\n  #endif rest\nz\n#es", u"A",
         {{u"INPUTFORM", true}}, u"x = 1;\nz\n"},
        {"#ifdef dropped with what it holds",
         u"#s A\n#ifdef INPUTFORM\nx = 1;#if CLIENTEVENTS y();#eif\n#endif\nz\n#es", u"A",
         {{u"CLIENTEVENTS", true}}, u"z\n"},
        {"the inline name ends at the first non-alphanumeric",
         u"#s A\n#if NOT4GLWEB$N.dataForm = document.$N_dataForm;#eif\n#es", u"A", {{u"NOT4GLWEB", true}},
         u"o.dataForm = document.o_dataForm;\n"},
        {"an inline block across lines", u"#s A\na#if X b\nc#eifd\n#es", u"A", {}, u"ad\n"},
        {"$$ and $#", u"#s A\n$$x $#y\n#es", u"A", {}, u"$x #y\n"},
        {"an unknown placeholder gives nothing", u"#s A\n[$Z]\n#es", u"A", {}, u"[]\n"},
        {"a directive-like word stays text", u"#s A\ncolor:#ifx #esc;\n#es", u"A", {}, u"color:#ifx #esc;\n"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so conditions and recorded questions do not carry over to the next
        // one.
        RecordingArgs args;
        args.conditions = c.conditions;
        args.values[u'N'] = u"o";
        EXPECT_EQ(expand(c.templ, c.section, args), c.expected) << c.what;
    }
}

TEST(TemplateExpander, ConditionsAreAskedWithPointersIntoTheTemplate) {
    // The second name ends at a semicolon, which belongs to the kept text and not to the name.
    const std::u16string templ = u"#s A\n#ifdef clientEvents\nx\n#endif\n#if notXmlWeb;y#eif\n#es";
    std::vector<const char16_t*> pointers;
    class Args : public ZVTemplateArgs {
    public:
        std::vector<const char16_t*>* seen;
        int32_t GetCondition(const char16_t* name) override {
            seen->push_back(name);
            // Every condition holds, so both pieces are kept and both names must be asked.
            return 1;
        }
    } args;
    args.seen = &pointers;
    std::u16string out;
    ZVTemplateExpander* e = zvshrTemplateExpanderCreate();
    e->ExpandSection(templ.c_str(), u"A", &out, &args);
    zvshrTemplateExpanderDestroy(e);
    zvshrTemplateForget(templ.c_str());
    // The checks below index the vector, so a wrong count has to end the test here.
    ASSERT_EQ(pointers.size(), 2u);
    // Compares addresses, not text: a copy of the name with equal characters would fail.
    EXPECT_EQ(pointers[0], templ.c_str() + templ.find(u"clientEvents"));
    EXPECT_EQ(pointers[1], templ.c_str() + templ.find(u"notXmlWeb"));
    EXPECT_EQ(out, u"x\n;y\n");
}

TEST(TemplateExpander, UnknownSectionAppendsNothingAndKeepsTheBuffer) {
    RecordingArgs args;
    const std::u16string templ = u"#s A\na\n#es\n";
    // The buffer comes back exactly as it was handed in, without even a line break added.
    EXPECT_EQ(expand(templ, u"Missing", args, u"held"), u"held");
    EXPECT_EQ(expand(templ, u"A", args, u"held:"), u"held:a\n");
    EXPECT_TRUE(args.asked.empty());
}

TEST(TemplateExpander, PlaceholdersAreAskedOneCharacterAtATimeAndOnlyWhenKept) {
    RecordingArgs args;
    args.values = {{u'R', u"12"}, {u'G', u"obj"}};
    // NO is not listed and therefore false, so its inline piece is dropped and $C inside it never
    // reaches GetArgument. The recorded codes are G and then R, in template order.
    EXPECT_EQ(expand(u"#s A\n$G[$R]#if NO $C#eif\n#es", u"A", args), u"obj[12]\n");
    EXPECT_EQ(args.codes, u"GR");
}

TEST(TemplateExpander, ExpandWritesEverySectionInOrder) {
    RecordingArgs args;
    const std::u16string templ = u"#s A a#es\n// between\n#s B b#es\n";
    std::u16string out;
    ZVTemplateExpander* e = zvshrTemplateExpanderCreate();
    // Expand takes no section name. The comment line between the two sections belongs to neither
    // and leaves nothing in the output.
    e->Expand(templ.c_str(), &out, &args);
    zvshrTemplateExpanderDestroy(e);
    zvshrTemplateForget(templ.c_str());
    EXPECT_EQ(out, u"ab");
}

}  // namespace
