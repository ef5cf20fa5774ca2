// The writable settings store: any key, name and value text reads back as written
// (the file's own marks inside them included), keys are made and deleted, a store
// that is not attached or cannot be written answers false and changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/shr/settings_store.h"

namespace {

// Each test works on a store file in a directory of its own, named after the process id. The store
// calls take no handle, so the path attached in SetUp decides which file they reach, and attaching
// an empty path in TearDown lets go of it. The tests write through the store and read back through
// it, and look at the raw bytes only to show that a refused write left the file alone.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tf_store_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "store.ini").string();
        zvshrSettingsStoreAttach(path);
    }
    void TearDown() override {
        zvshrSettingsStoreAttach("");
        // A test that stopped early may have left the directory read-only, and remove_all needs
        // write permission to empty it.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    std::string fileText() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, EveryTextRoundTrips) {
    const std::u16string texts[] = {
        u"RetrieveArg\\Staff",  u"[x]=y", u"100%", u"two\r\nlines", u"Grüße 東京", u"", u"%41", u"a;b",
    };
    // Eight keys with eight values make 64 writes. Each key keeps the one name "0", so seven of
    // its eight writes replace an earlier value.
    for (const std::u16string& key : texts)
        for (const std::u16string& value : texts) {
            ASSERT_TRUE(zvshrStoreWrite(key, u"0", value));
            EXPECT_EQ(zvshrStoreRead(key, u"0"), value);
        }
    EXPECT_TRUE(zvshrStoreWrite(u"k", u"=name=", u"v"));
    EXPECT_EQ(zvshrStoreRead(u"k", u"=name="), u"v");
    EXPECT_FALSE(zvshrStoreRead(u"k", u"other").has_value());
}

TEST_F(SettingsStoreTest, KeysAreMadeAndDeleted) {
    EXPECT_FALSE(zvshrStoreOpenKey(u"a", false));
    EXPECT_TRUE(zvshrStoreOpenKey(u"a", true));
    EXPECT_TRUE(zvshrStoreOpenKey(u"a", false));
    EXPECT_TRUE(zvshrStoreWrite(u"b", u"1", u"one"));
    EXPECT_TRUE(zvshrStoreDeleteKey(u"a"));
    // Deleting a key that was never made counts as success.
    EXPECT_TRUE(zvshrStoreDeleteKey(u"missing"));
    EXPECT_FALSE(zvshrStoreOpenKey(u"a", false));
    EXPECT_EQ(zvshrStoreRead(u"b", u"1"), u"one");
}

TEST_F(SettingsStoreTest, NoStoreOrAnUnwritableOneChangesNothing) {
    ASSERT_TRUE(zvshrStoreWrite(u"k", u"0", u"kept"));
    const std::string before = fileText();
    // Only the directory loses its write permission, not the file, so the refusals below come from
    // the directory's mode.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(dir.c_str(), W_OK) != 0) {   // a privileged user writes anyway
        EXPECT_FALSE(zvshrStoreWrite(u"k", u"0", u"lost"));
        EXPECT_FALSE(zvshrStoreDeleteKey(u"k"));
        EXPECT_EQ(fileText(), before);
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    zvshrSettingsStoreAttach("");
    EXPECT_FALSE(zvshrSettingsStoreAttached());
    EXPECT_FALSE(zvshrStoreOpenKey(u"k", false));
    EXPECT_FALSE(zvshrStoreWrite(u"k", u"0", u"x"));
    EXPECT_FALSE(zvshrStoreRead(u"k", u"0").has_value());
}

} // namespace
