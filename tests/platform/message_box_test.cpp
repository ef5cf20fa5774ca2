/*
 * Message boxes with an owner: the owner's top-level window is disabled while
 * the prompt is up and enabled again afterwards, and the prompt still goes
 * through the one prompt road.
 */
#include "window_fixture.h"

#include <stdexcept>

#include "platform/prompt.h"

using namespace pftest;

namespace {

// Each test installs its own prompt handler, which runs inside MessageBoxW and so can look at the
// windows while the box is up.
class MessageBoxOwner : public WindowTest {
protected:
    // Handlers here capture locals of the test body by reference, and those are gone by now, so
    // the handler is removed first.
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(MessageBoxOwner, TopLevelOfTheOwnerIsDisabledOnlyWhileThePromptIsUp) {
    HWND top = makeTop("top");
    HWND child = makeChild(top, "child", 10, 10, 50, 20);
    // With the child as owner the prompt still names the child, but the window disabled is its
    // top-level parent.
    for (HWND owner : {top, child}) {
        int calls = 0;
        pfSetPromptHandler([&](const PFPrompt& p) {
            ++calls;
            EXPECT_EQ(p.owner, owner);
            EXPECT_EQ(p.text, u"Save changes?");
            EXPECT_FALSE(IsWindowEnabled(top));
            EXPECT_TRUE(IsWindowEnabled(child));  // only the top-level window is disabled
            return IDNO;
        });
        EXPECT_EQ(MessageBoxW(owner, u"Save changes?", u"Report", MB_YESNO), IDNO);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(IsWindowEnabled(top));
    }
    DestroyWindow(top);
}

TEST_F(MessageBoxOwner, AnOwnerDisabledBeforeStaysDisabled) {
    HWND top = makeTop("top");
    // The box has to restore the state it found; enabling the owner unconditionally afterwards
    // would fail here.
    EnableWindow(top, FALSE);
    pfSetPromptHandler([](const PFPrompt&) { return IDOK; });
    EXPECT_EQ(MessageBoxW(top, u"text", u"title", MB_OK), IDOK);
    EXPECT_FALSE(IsWindowEnabled(top));
    DestroyWindow(top);
}

TEST_F(MessageBoxOwner, OwnerIsEnabledAgainWhenTheHandlerThrows) {
    HWND top = makeTop("top");
    // The return type is spelled out because a body that only throws would be deduced as void.
    pfSetPromptHandler([](const PFPrompt&) -> int { throw std::runtime_error("no answer"); });
    EXPECT_THROW(MessageBoxW(top, u"text", u"title", MB_OK), std::runtime_error);
    EXPECT_TRUE(IsWindowEnabled(top));
    DestroyWindow(top);
}

TEST_F(MessageBoxOwner, OwnerDestroyedDuringThePromptIsNoFault) {
    HWND top = makeTop("top");
    pfSetPromptHandler([&](const PFPrompt&) {
        // The owner disappears while the box still has to enable it again, so that step meets a
        // dead handle.
        DestroyWindow(top);
        return IDOK;
    });
    EXPECT_EQ(MessageBoxW(top, u"text", u"title", MB_OK), IDOK);
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(MessageBoxOwner, WithoutOwnerOrWithAStaleOneNothingIsDisabled) {
    HWND top = makeTop("top");
    HWND gone = makeTop("gone");
    // A destroyed handle has to act like no owner at all: the prompt is still answered, and the
    // unrelated window stays enabled.
    DestroyWindow(gone);
    pfSetPromptHandler([&](const PFPrompt&) {
        EXPECT_TRUE(IsWindowEnabled(top));
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"title", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxW(gone, u"text", u"title", MB_OKCANCEL), IDCANCEL);
    DestroyWindow(top);
}

} // namespace
