/*
 * A report over table t (id, name, salary, qty) for the update tests: the rows are
 * read into its primary buffer as a retrieve leaves them, the test edits them through
 * the item operations, and an update site records the statements and events. The
 * database is read back through a second connection.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/update_site.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"

// The owner of a report as an update sees it: the host's transaction, the events
// recorded, answers given by the test.
class UpdateTestSite : public TFUpdateSite {
public:
    UpdateTestSite() : heap_(zvshrHeapCreate(0)) {}
    ~UpdateTestSite() override { zvshrHeapDestroy(heap_); }
    UpdateTestSite(const UpdateTestSite&) = delete;
    UpdateTestSite& operator=(const UpdateTestSite&) = delete;

    // Forgets what was recorded and the answers set.
    void reset() {
        startAnswer = 0;
        answerAt = 0;
        answer = 0;
        replacement.clear();
        onStatement = nullptr;
        statements.clear();
        types.clear();
        counted.clear();
        errorCode = lastCode = 0;
        errorMessage.clear();
        lastError.clear();
    }

    uint8_t sourceKind() const override { return 2; }
    const char16_t* const* storedSettings() const override { return settings; }
    ZVDbiTransaction* hostTransaction() const override { return host; }
    ZVHeap* heap() const override { return heap_; }
    uint32_t eventMask() const override { return 0x20000000; }
    int notify(int, int32_t, const char16_t*) override { return 0; }
    bool promptsAllowed() const override { return prompts; }
    const char16_t* title() const override { return u""; }
    void checkAlive(int) override {}
    void setLastError(int32_t code, const char16_t* text) override {
        lastCode = code;
        lastError = text ? text : u"";
    }
    int updateStart() override { return startAnswer; }
    int statement(int type, std::u16string& text, int buffer, uint32_t row) override {
        statements.push_back(zvshrUtf16ToUtf8(text));
        types.push_back(type);
        (void)buffer, (void)row;
        if (onStatement) onStatement();
        if (!replacement.empty() && statements.size() == 1) text = replacement;
        return statements.size() == answerAt ? answer : 0;
    }
    void counts(uint32_t i, uint32_t u, uint32_t d) override { counted = {int(i), int(u), int(d)}; }
    bool dbError(int32_t code, const char16_t* message, const char16_t*, int, uint32_t, int* ans) override {
        errorCode = code;
        errorMessage = zvshrUtf16ToUtf8(message);
        *ans = 1;
        return true;
    }

    const char16_t* const* settings = nullptr;
    bool prompts = false;
    ZVDbiTransaction* host = nullptr;
    int startAnswer = 0;
    size_t answerAt = 0;   // the statement (from 1) that gets `answer`
    int answer = 0;
    std::u16string replacement;            // replaces the first statement's text
    std::function<void()> onStatement;
    std::vector<std::string> statements;
    std::vector<int> types;
    std::vector<int> counted;
    int32_t errorCode = 0, lastCode = 0;
    std::string errorMessage;
    std::u16string lastError;

private:
    ZVHeap* heap_;
};

// The report over t. Extra table attributes (update where mode ...) follow the columns,
// and columns of the report alone (after the four of t) come before them; layout
// objects (computed fields ...) follow the table.
class UpdateReport {
public:
    explicit UpdateReport(const std::string& attributes = "update=\"t\"", const std::string& idAttrs = "",
                          const std::string& objects = "", const std::string& moreColumns = "") {
        const std::string text =
            "release 11;\r\ndetail(height=20)\r\ntable("
            "column=(type=long name=id dbname=\"t.id\" key=yes update=yes" + idAttrs + ") "
            "column=(type=char(20) name=name dbname=\"t.name\" update=yes) "
            "column=(type=number name=salary dbname=\"t.salary\" update=yes) "
            "column=(type=long name=qty dbname=\"t.qty\" update=yes) " + moreColumns +
            "retrieve=\"SELECT id, name, salary, qty FROM t ORDER BY id\" " + attributes + ")\r\n" + objects;
        const std::u16string wide = zvshrUtf8ToUtf16(text);
        record_ = tfCompile(wide.c_str(), error_, nullptr, 0);
        EXPECT_NE(record_, nullptr) << zvshrUtf16ToUtf8(error_);
        if (record_) tfTableRowsOf(record_);
    }
    ~UpdateReport() { tfFree(record_); }
    UpdateReport(const UpdateReport&) = delete;
    UpdateReport& operator=(const UpdateReport&) = delete;

    TFReportRecord* get() const { return record_; }
    TFTableBlock* table() const { return record_->table; }
    TFDataBuffer* buffer(int kind) const { return tfBufferByKind(table(), kind); }
    // Reads the rows of t into the primary buffer, as a retrieve does.
    void load(ZVDbiTransaction* t);
    // The primary rows as "id|name|salary|qty" texts.
    std::vector<std::string> rows(int kind = TF_BUFFER_PRIMARY) const;

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// The rows of t through the connection as "id|name|salary|qty" texts in id order.
std::vector<std::string> tableRows(ZVDbiTransaction* t);
