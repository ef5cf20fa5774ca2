/*
 * The update site of a report record: its data source, the host's transaction given
 * with tfSetTrans, its heap, title and prompt setting, its last database error, and
 * the update events sent to the owner through the event sender when the owner asked
 * for them.
 */
#pragma once
#include "update/update_site.h"

struct TFReportRecord;

class TFReportUpdateSite : public TFUpdateSite {
public:
    explicit TFReportUpdateSite(TFReportRecord* record) : record_(record) {}

    uint8_t sourceKind() const override;
    const char16_t* const* storedSettings() const override { return nullptr; }
    ZVDbiTransaction* hostTransaction() const override;
    ZVHeap* heap() const override;
    uint32_t eventMask() const override;
    int notify(int event, int32_t code, const char16_t* message) override;
    bool promptsAllowed() const override;
    const char16_t* title() const override;
    void checkAlive(int code) override;
    void setLastError(int32_t code, const char16_t* text) override;

    int updateStart() override;
    int statement(int type, std::u16string& text, int buffer, uint32_t row) override;
    void counts(uint32_t inserted, uint32_t updated, uint32_t deleted) override;
    bool dbError(int32_t code, const char16_t* message, const char16_t* text, int buffer, uint32_t row,
                 int* answer) override;

private:
    TFReportRecord* record_;
};

// During the statement event of an update of the record: replaces the statement text
// that will be sent and answers true; false when no such event runs.
bool tfReplaceUpdateStatement(const TFReportRecord* record, const char16_t* text);
