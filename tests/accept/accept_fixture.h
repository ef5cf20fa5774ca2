// A window-less report with column objects for the acceptance tests: one row, an
// owner whose answers to the item-changed and item-error events are set per test,
// and the message boxes it was shown.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "rows/report_items.h"
#include "tabulaform.h"
#include "tf_accept.h"
#include "tf_datastore.h"
#include "tf_events.h"

// One event the owner heard, with its argument words read as they were sent.
struct HeardEvent {
    uint32_t code;
    uintptr_t row;
    std::u16string name;
    bool hasText;
    std::u16string text;
    uintptr_t column;
};

class AcceptReport {
public:
    // The table text and the column objects (each "column(...)" on a line of its own).
    AcceptReport(const std::u16string& table, const std::u16string& objects);
    ~AcceptReport();
    AcceptReport(const AcceptReport&) = delete;
    AcceptReport& operator=(const AcceptReport&) = delete;

    TFReportRecord* get() const { return record_; }
    // Destroys the report now (as an owner may inside an event).
    void destroy();
    // Accepts the text for the item of row 1 (null: the null value).
    int32_t accept(int32_t column, const char16_t* text) { return DS_AcceptText(record_, 1, column, text); }
    // The item's text; "<null>" for null.
    std::u16string item(int32_t column, int32_t row = 1) const;
    void setItem(int32_t column, const char16_t* text) { tfReportSetItemFromText(record_, 1, column, text); }

    std::map<uint32_t, int32_t> answers;   // event code -> the owner's answer
    std::function<void()> during;           // run by the owner inside each event
    std::vector<HeardEvent> events;
    std::vector<std::u16string> boxes;     // message boxes as "title: text"

private:
    static intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t);
    TFReportRecord* record_ = nullptr;
    PFPromptHandler previous_;
};

// The text of a test's expectation in failure messages.
inline std::string u8(const std::u16string& s) { return zvshrUtf16ToUtf8(s); }
