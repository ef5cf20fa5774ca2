// Settings files and regional settings: lookup of the host file, reads with defaults
// and the 255-character cut, on-words, values set by the process, the [intl] snapshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

namespace fs = std::filesystem;

// Points the host settings at a file of the test's own and undoes everything after.
class SettingsFile : public ::testing::Test {
protected:
    // The directory name holds the process id and the test's name, so tests running side by side
    // don't share files. The host file itself is not created here: until a test writes it, the
    // variable names a file that doesn't exist. The reload drops what an earlier test left in the
    // settings.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_settings_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        path = (dir / "host.ini").string();
        setenv("ZV_SETTINGS_FILE", path.c_str(), 1);
        zvshrReloadSettings();
    }
    void TearDown() override {
        // The variable goes before the reload, so that the settings no longer point into the
        // directory about to be removed. Values set by the process survive a reload and need a
        // clear of their own.
        unsetenv("ZV_SETTINGS_FILE");
        zvshrClearProfileStrings();
        zvshrReloadSettings();
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    // The host file's content is kept between reads, so a test sees new bytes only after the
    // reload. A test that wants the stale content calls write alone.
    void writeHost(const std::string& bytes) {
        write("host.ini", bytes);
        zvshrReloadSettings();
    }
    // The buffer is one character longer than the capacity passed on, and filled with '#', so a
    // write past the end shows in the last place. The returned count must equal the length of the
    // terminated text. With a capacity of 0 there is no room for a terminator, so that check is
    // left out.
    std::u16string read(const char16_t* section, const char16_t* key, const char16_t* def, size_t capacity = 300) {
        std::u16string buf(capacity + 1, u'#');
        size_t n = zvshrGetProfileString(section, key, def, buf.data(), capacity);
        EXPECT_EQ(buf[capacity], u'#') << "wrote past the capacity";
        if (capacity == 0) return {};
        EXPECT_EQ(n, wcslen(buf.c_str()));
        return buf.substr(0, n);
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFile, ReadsSectionsAndKeysIgnoringCase) {
    // The text mixes both line endings, both comment marks, blanks around names and values, a key
    // given twice and a section given twice in different case.
    writeHost(
        "; a comment\n"
        "orphan=before any section\n"
        "[DataStore Behavior]\r\n"
        "  HTMLGenOnKeyPress =  no  \r\n"
        "htmlgenonkeypress=YES\n"
        "# another comment\n"
        "Quoted=\"  padded  \"\n"
        "Single='x'\n"
        "Empty=\n"
        "NoEquals\n"
        "[tabula form]\n"
        "RTL_NoAlignment=Yes\n"
        "[Tabula Form]\n"
        "useDefaultKeyboardLayout=yes\n"
        "[ZV]\n"
        "ZVESCAPEMENTMODE=12abc\n"
        "Negative=-7\n");
    EXPECT_EQ(read(u"datastore behavior", u"HTMLGENONKEYPRESS", u"d"), u"no") << "the first occurrence wins";
    EXPECT_EQ(read(u"DataStore Behavior", u"Quoted", u"d"), u"  padded  ");
    EXPECT_EQ(read(u"DataStore Behavior", u"Single", u"d"), u"x");
    EXPECT_EQ(read(u"DataStore Behavior", u"Empty", u"d"), u"");
    // A line without an equals sign is no entry, and a key above the first section belongs to
    // none, so both give the default.
    EXPECT_EQ(read(u"DataStore Behavior", u"NoEquals", u"d"), u"d");
    EXPECT_EQ(read(u"DataStore Behavior", u"orphan", u"d"), u"d");
    EXPECT_EQ(read(u"Tabula Form", u"RTL_NoAlignment", u"NO"), u"Yes") << "sections of one name merge";
    EXPECT_EQ(read(u"tabula form", u"useDefaultKeyboardLayout", u"NO"), u"yes");
    // A number is read up to the first character that doesn't fit: "12abc" gives 12.
    EXPECT_EQ(zvshrGetProfileInt(u"ZV", u"ZVESCAPEMENTMODE", 5), 12);
    EXPECT_EQ(zvshrGetProfileInt(u"ZV", u"Negative", 5), -7);
    EXPECT_EQ(zvshrGetProfileInt(u"ZV", u"Missing", 5), 5);
    // The default is for a missing key only. Text that is present but doesn't start with a number
    // gives 0, not 5.
    EXPECT_EQ(zvshrGetProfileInt(u"DataStore Behavior", u"Quoted", 5), 0);
}

TEST_F(SettingsFile, MissingKeysGiveTheDefaultCutTo255) {
    std::u16string longDefault(300, u'd');
    // The cut applies to the default as well: 300 characters go in and 255 come back, although the
    // buffer has room for 300.
    EXPECT_EQ(read(u"Graph", u"FontName", longDefault.c_str()), longDefault.substr(0, 255));
    // A null default reads as empty text, while a null section or key gives the default.
    EXPECT_EQ(read(u"Graph", u"FontName", nullptr), u"");
    EXPECT_EQ(read(nullptr, u"FontName", u"dflt"), u"dflt");
    EXPECT_EQ(read(u"Graph", nullptr, u"dflt"), u"dflt");
    writeHost("[Graph]\nFontName=" + std::string(400, 'v') + "\n");
    EXPECT_EQ(read(u"Graph", u"FontName", u"d"), std::u16string(255, u'v'));
    // The caller's capacity cuts further and the text stays terminated.
    EXPECT_EQ(read(u"Graph", u"FontName", u"d", 8), std::u16string(7, u'v'));
    // A capacity of 1 holds just the terminator, and with 0 nothing may be written at all.
    EXPECT_EQ(read(u"Graph", u"FontName", u"d", 1), u"");
    EXPECT_EQ(read(u"Graph", u"FontName", u"d", 0), u"");
}

TEST_F(SettingsFile, NoFileMeansEveryDefault) {
    // The file named by the variable does not exist.
    EXPECT_EQ(read(u"DataStore Behavior", u"HTMLGenOnKeyPress", u"YES"), u"YES");
    EXPECT_EQ(zvshrGetProfileInt(u"intl", u"iCurrDigits", 2), 2);
}

TEST_F(SettingsFile, FileEncodings) {
    // The UTF-8 byte order mark stands directly before the section line. If it were taken as text,
    // "[intl]" would not be recognised and the read would give "$".
    writeHost("\xEF\xBB\xBF[intl]\nsCurrency=\xE2\x82\xAC\n");
    EXPECT_EQ(read(u"intl", u"sCurrency", u"$"), u"\u20AC");
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : std::u16string(u"[intl]\r\nsCurrency=\u00A3\r\n")) {
        // Low byte first, as the FF FE mark announces: the pound sign U+00A3 becomes A3 00.
        utf16.push_back(char(c & 0xFF));
        utf16.push_back(char(c >> 8));
    }
    writeHost(utf16);
    EXPECT_EQ(read(u"intl", u"sCurrency", u"$"), u"\u00A3");
}

TEST_F(SettingsFile, ProcessValuesWinUntilRemoved) {
    writeHost("[intl]\nsDecimal=,\n");
    EXPECT_EQ(read(u"intl", u"sDecimal", u"."), u",");
    uint64_t before = zvshrSettingsGeneration();
    zvshrSetProfileString(u"INTL", u"SDECIMAL", u";");
    // A set has to raise the generation, which lets a holder of older settings notice the change.
    EXPECT_GT(zvshrSettingsGeneration(), before);
    EXPECT_EQ(read(u"intl", u"sDecimal", u"."), u";");
    zvshrReloadSettings();
    EXPECT_EQ(read(u"intl", u"sDecimal", u"."), u";") << "a reload keeps what the process set";
    // Null takes away the process's value, and the file's comma shows through again.
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    EXPECT_EQ(read(u"intl", u"sDecimal", u"."), u",");
    zvshrSetProfileString(u"intl", u"sNew", u"x");
    // The section lists the process's entries ahead of the file's: sNew first, then sDecimal with
    // its comma.
    auto section = zvshrGetProfileSection(u"Intl");
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[0].first, u"sNew");
    EXPECT_EQ(section[1].second, u",");
    zvshrClearProfileStrings();
    EXPECT_EQ(read(u"intl", u"sNew", u"gone"), u"gone");
}

TEST_F(SettingsFile, NamedFilesAreReadAfreshAtEachCall) {
    std::u16string named = zvshrUtf8ToUtf16((dir / "app.ini").string());
    char16_t buf[256];
    // The count leaves out the terminator: 4 for "none" here, 6 for "Orders" below.
    EXPECT_EQ(zvshrGetPrivateProfileString(u"app", u"name", u"none", buf, 256, named.c_str()), 4u);
    EXPECT_EQ(std::u16string(buf), u"none");
    write("app.ini", "[App]\nName=Orders\nCount=42\n");
    // No reload stands between the write and this read, so the file must be opened again for the
    // call.
    EXPECT_EQ(zvshrGetPrivateProfileString(u"app", u"name", u"none", buf, 256, named.c_str()), 6u);
    EXPECT_EQ(std::u16string(buf), u"Orders");
    EXPECT_EQ(zvshrGetPrivateProfileInt(u"app", u"count", 0, named.c_str()), 42);
    EXPECT_EQ(zvshrGetPrivateProfileInt(u"app", u"other", -1, named.c_str()), -1);
    EXPECT_EQ(zvshrGetPrivateProfileString(u"app", u"name", u"none", buf, 256, nullptr), 4u);
    // /dev/zero never ends, so a reader that went on to the end of the file would not return.
    EXPECT_EQ(zvshrGetPrivateProfileString(u"app", u"name", u"none", buf, 256, u"/dev/zero"), 4u)
        << "a device reads as an empty file";
    EXPECT_EQ(zvshrGetPrivateProfileString(u"app", u"name", u"none", buf, 256,
                                           zvshrUtf8ToUtf16(dir.string()).c_str()), 4u);
    // The host settings are not a named file's.
    EXPECT_EQ(read(u"App", u"Name", u"host"), u"host");
}

TEST(Settings, OnWords) {
    struct Case {
        const char16_t* text;
        bool on;
    };
    // The whole text must be one of YES, TRUE or 1, in upper or lower case. Nothing is trimmed or
    // read as a number, so "YES " and "01" are off, and so is null.
    const Case cases[] = {{u"YES", true},  {u"yes", true}, {u"yEs", true}, {u"TRUE", true}, {u"true", true},
                          {u"1", true},    {u"Y", false},  {u"on", false}, {u"", false},    {u"01", false},
                          {u"YES ", false}, {u"NO", false}, {u"FALSE", false}, {nullptr, false}};
    for (const Case& c : cases) EXPECT_EQ(zvshrProfileIsOn(c.text), c.on) << (c.text ? zvshrUtf16ToUtf8(c.text) : "null");
}

TEST(Settings, FileLocation) {
    const char* saved[3];
    const char* names[3] = {"ZV_SETTINGS_FILE", "XDG_CONFIG_HOME", "HOME"};
    std::string keep[3];
    // The values are copied because a later setenv or unsetenv may invalidate what getenv
    // returned. Afterwards the saved pointers only tell whether a variable was set.
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        if (saved[i]) keep[i] = saved[i];
    }
    setenv("HOME", "/home/u", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("ZV_SETTINGS_FILE", "/etc/tf.ini", 1);
    EXPECT_EQ(zvshrSettingsFilePath(), "/etc/tf.ini");
    // An empty variable counts as unset, and the search goes on to XDG_CONFIG_HOME and then to
    // HOME. With none of them the path is empty.
    setenv("ZV_SETTINGS_FILE", "", 1);
    EXPECT_EQ(zvshrSettingsFilePath(), "/cfg/tabulaform/tabulaform.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(zvshrSettingsFilePath(), "/home/u/.config/tabulaform/tabulaform.ini");
    unsetenv("HOME");
    EXPECT_EQ(zvshrSettingsFilePath(), "");
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST_F(SettingsFile, RegionalDefaultsWithoutSettings) {
    // No host file was written, so these are the built-in values.
    auto r = zvshrRegionalSettings();
    EXPECT_EQ(r->decimal, u".");
    EXPECT_EQ(r->thousand, u",");
    EXPECT_EQ(r->time, u":");
    EXPECT_EQ(r->date, u"/");
    EXPECT_EQ(r->shortDate, u"m/d/yyyy");
    EXPECT_EQ(r->longDate, u"dddd, mmmm d, yyyy");
    EXPECT_EQ(r->timeFormat, u"hh:mm:ss");
    EXPECT_EQ(r->currency, u"$");
    EXPECT_EQ(r->currencyDigits, 2);
    // A caller's own default holds for a key the settings lack.
    char16_t buf[100];
    zvshrGetIntlString(nullptr, u"sLongDate", u"mmmm d, yyyy", buf, 100);
    EXPECT_EQ(std::u16string(buf), u"mmmm d, yyyy");
    EXPECT_EQ(zvshrGetIntlInt(nullptr, u"iNegCurr", 3), 3);
}

TEST_F(SettingsFile, RegionalSettingsFollowTheFileAndTheSetter) {
    // The empty and out-of-range values are deliberate: some mean something when empty, others
    // fall back to the default.
    writeHost("[intl]\nsDecimal=,\nsThousand=\nsShortDate=\niCurrDigits=3\niCurrency=9\nsList=;\n");
    auto r = zvshrRegionalSettings();
    EXPECT_EQ(r->decimalChar(), u',');
    EXPECT_EQ(r->thousandChar(), 0) << "an empty thousands separator means no grouping";
    EXPECT_EQ(r->shortDate, u"m/d/yyyy") << "an empty date format keeps the default";
    EXPECT_EQ(r->currencyDigits, 3);
    EXPECT_EQ(r->currencyPosition, 0) << "out of range";
    char16_t buf[10];
    EXPECT_EQ(zvshrGetIntlString(nullptr, u"SLIST", u",", buf, 10), 1u);
    EXPECT_EQ(std::u16string(buf), u";");
    // The default is not used for a key that is present, so the count is 0. The snapshot treats
    // the same empty date format differently and keeps its own default.
    EXPECT_EQ(zvshrGetIntlString(r.get(), u"sShortDate", u"mm/dd/yyyy", buf, 10), 0u) << "present but empty";

    // A set shows in the next snapshot without a reload.
    zvshrSetProfileString(u"intl", u"sCurrency", u"EUR");
    auto changed = zvshrRegionalSettings();
    EXPECT_EQ(changed->currency, u"EUR");
    EXPECT_EQ(r->currency, u"$") << "an earlier snapshot stays as it was";

    // Plain write changes the file on disk but doesn't reload.
    write("host.ini", "[intl]\nsDecimal=.\n");
    EXPECT_EQ(zvshrRegionalSettings()->decimalChar(), u',') << "the file is kept until a reload";
    zvshrReloadRegionalSettings();
    EXPECT_EQ(zvshrRegionalSettings()->decimalChar(), u'.');
    // The currency was set by the process and is not in the file, so it must outlive the reload.
    EXPECT_EQ(zvshrRegionalSettings()->currency, u"EUR");
}

}  // namespace
