/*
 * Child reports kept in a library for the tests that show nested reports: each test
 * gets a library file of its own in the scratch directory, its entries compiled from
 * definition texts, the file removed when the library goes.
 */
#pragma once
#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <string>

#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_library.h"

namespace nestedtest {

class ChildLibrary {
public:
    // One per test, named after it: the tests of every program may run side by side.
    ChildLibrary() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = zvshrUtf8ToUtf16(::testing::TempDir() + "children_" + test->test_suite_name() + "_" + test->name() +
                                 ".tfl");
        // The report keeps library names lower-cased.
        for (char16_t& c : path_) c = char16_t(std::towlower(c));
        std::filesystem::remove(zvshrUtf16ToUtf8(path_.c_str()));
    }
    ~ChildLibrary() { std::filesystem::remove(zvshrUtf16ToUtf8(path_.c_str())); }
    ChildLibrary(const ChildLibrary&) = delete;
    ChildLibrary& operator=(const ChildLibrary&) = delete;

    // The definition (its whole text) compiled and kept as the entry a "dataobject="
    // name without an extension finds.
    void add(const char16_t* name, const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSaveLibrary(record, path_.c_str(), (std::u16string(name) + u".tfo").c_str()), 1);
        tfFree(record);
    }
    // The report looks for its children in this library.
    void use(TFReportRecord* record) const {
        const char16_t* names[] = {path_.c_str()};
        ASSERT_EQ(tfSetLibrary(record, names, 1), 0);
    }
    const std::u16string& path() const { return path_; }

private:
    std::u16string path_;
};

}  // namespace nestedtest
