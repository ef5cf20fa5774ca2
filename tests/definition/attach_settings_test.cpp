// The settings read at library attach: the web switches and their on-words, the
// right-to-left switch, the hidden-window rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/attach_settings.h"
#include "host/shr/settings.h"
#include "tf_datastore_window.h"

namespace {

// The switches are globals that keep their values until these readers run, so a changed setting
// shows only after this call.
void readSwitches() {
    tfReadDataStoreBehavior();
    tfReadRtlSetting();
}

// No settings file at all, and nothing the process set, around each test.
class AttachSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable must point at the missing file before the reload, or the reload would still
        // read the ordinary settings.
        setenv("ZV_SETTINGS_FILE", "/nonexistent/tf-attach-test.ini", 1);
        zvshrClearProfileStrings();
        zvshrReloadSettings();
    }
    void TearDown() override {
        // The overrides and the variable go first, then the reload, and only then are the switches
        // read again; otherwise they would carry this test's values into the next one.
        zvshrClearProfileStrings();
        unsetenv("ZV_SETTINGS_FILE");
        zvshrReloadSettings();
        readSwitches();
        // Put back by hand, because the hidden-window test changes this value directly through its
        // setter.
        tfDataStoreHasWindow = 1;
    }
};

TEST_F(AttachSettings, DefaultsWithoutAnySettings) {
    readSwitches();
    EXPECT_EQ(tfDecimalChar, u'.');
    EXPECT_EQ(tfThousandsChar, u',');
    EXPECT_EQ(tfDataStoreHasWindow, 1);
    // This is the one web switch that is on when nothing sets it.
    EXPECT_EQ(tfHtmlGenOnKeyPress, 1);
    EXPECT_EQ(tfHtmlThinBorder, 0);
    EXPECT_EQ(tfHtmlEnhancedGrid, 0);
    EXPECT_EQ(tfHtmlClipText, 0);
    EXPECT_EQ(tfHtmlDynamicEventHook, 0);
    EXPECT_EQ(tfRtlNoAlignment, 0);
}

TEST_F(AttachSettings, SwitchesFollowTheOnWords) {
    struct Case {
        const char16_t* value;
        int32_t on;
    };
    // The on-words are yes, true and 1, in upper or lower case; short forms such as "Y" and "on"
    // count as off. The empty value also turns HTMLGenOnKeyPress off, so a key set to nothing
    // differs from a missing key, which leaves that switch on.
    const Case cases[] = {{u"YES", 1}, {u"True", 1}, {u"1", 1}, {u"yes", 1},
                          {u"Y", 0},   {u"on", 0},   {u"", 0},  {u"NO", 0}};
    const char16_t* keys[] = {u"HTMLGenOnKeyPress", u"HTMLThinBorder", u"HTMLEnhancedGrid", u"HTMLClipText",
                              u"HTMLDynamicEventHook"};
    int32_t* switches[] = {&tfHtmlGenOnKeyPress, &tfHtmlThinBorder, &tfHtmlEnhancedGrid, &tfHtmlClipText,
                           &tfHtmlDynamicEventHook};
    for (const Case& c : cases) {
        for (const char16_t* key : keys) zvshrSetProfileString(u"DataStore Behavior", key, c.value);
        // The right-to-left switch lives in a section of its own, apart from the web switches.
        zvshrSetProfileString(u"Tabula Form", u"RTL_NoAlignment", c.value);
        readSwitches();
        for (int32_t* s : switches) EXPECT_EQ(*s, c.on);
        EXPECT_EQ(tfRtlNoAlignment, c.on);
    }
}

TEST_F(AttachSettings, HiddenWindowRuleAnswersThePreviousValue) {
    // The first answer relies on the rule being 1 at the start, the value TearDown leaves behind.
    EXPECT_EQ(tfSetDataStoreHWndBehavior(0), 1);
    EXPECT_EQ(tfDataStoreHasWindow, 0);
    EXPECT_EQ(tfSetDataStoreHWndBehavior(1), 0);
    EXPECT_EQ(tfDataStoreHasWindow, 1);
}

}  // namespace
