/*
 * The help of the graph pages through the host's system library: the topic with
 * the host context when the library is there, a message without it, nothing
 * shown when it lacks the help function.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graph/ui/dialog_help.h"
#include "host/shr/module_registry.h"
#include "platform/prompt.h"

namespace {

struct Asked {
    uintptr_t context;
    uintptr_t topic;
};
// recordHelp is handed over as a bare function pointer with no room for a fixture pointer, so the
// calls it sees have to land in a namespace variable. SetUp empties it so that no test counts the
// calls of another.
std::vector<Asked> asked;

int32_t recordHelp(uintptr_t context, uintptr_t topic) {
    asked.push_back({context, topic});
    // A result other than 0 lets a test tell an answer passed through from the 0 of both failing
    // paths.
    return 7;
}

struct GraphDialogHelp : ::testing::Test {
    void SetUp() override {
        asked.clear();
        pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(p);
            return IDOK;
        });
    }
    // The handler captures this fixture, so it must go before the fixture does. The module has to
    // go too, or the test that expects no library would find the one an earlier test registered.
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        zvshrUnregisterModule(u"zvsys110.dll");
    }
    std::vector<PFPrompt> prompts;
};

TEST_F(GraphDialogHelp, TheTopicGoesToTheHostsHelpWithItsContext) {
    const ZVShrModuleEntry entries[] = {
        {"ZV_HelpForDialogEx", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&recordHelp))}};
    zvshrRegisterModule(u"zvsys110.dll", nullptr, 0, entries, 1);
    int context = 0;
    for (int32_t topic : {BGR_HELP_GRAPH_PAGE, BGR_HELP_AXIS_PAGE, BGR_HELP_TEXT_PAGE})
        EXPECT_EQ(BGRShowDialogHelp(&context, topic), 7);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].context, reinterpret_cast<uintptr_t>(&context)) << "the whole 64-bit context";
    EXPECT_EQ(asked[0].topic, 171u);
    EXPECT_EQ(asked[1].topic, 174u);
    EXPECT_EQ(asked[2].topic, 312u);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(GraphDialogHelp, WithoutTheLibraryAMessageSaysSo) {
    EXPECT_EQ(BGRShowDialogHelp(nullptr, BGR_HELP_GRAPH_PAGE), 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, u"Error loading ZVSYS.DLL");
    EXPECT_EQ(prompts[0].title, u"Library Load");
    EXPECT_EQ(prompts[0].owner, nullptr);
}

TEST_F(GraphDialogHelp, ALibraryWithoutTheFunctionShowsNothing) {
    // The library is registered with an empty function table, so it is found but the lookup of the
    // function fails. That answers 0 without the prompt a library that cannot be loaded brings.
    zvshrRegisterModule(u"zvsys110.dll", nullptr, 0, nullptr, 0);
    EXPECT_EQ(BGRShowDialogHelp(nullptr, BGR_HELP_TEXT_PAGE), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(prompts.empty());
}

} // namespace
