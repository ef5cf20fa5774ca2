// A control object for driving a report's button actions without a window: it keeps
// every message the action sends to its control, answers the control's own messages
// as the control does, and answers chosen messages as a test asks.
#pragma once
#include <map>
#include <vector>

#include "control/control_object.h"
#include "control/private_messages.h"
#include "control/scroll_service.h"
#include "model/report_object.h"
#include "model/report_record.h"

namespace controltest {

class RecordingScroll : public TFScrollService {
public:
    RecordingScroll() : TFScrollService(nullptr) {}
    void ScrollToRow(int32_t row) override { rows.push_back(row); }
    std::vector<int32_t> rows;
};

class RecordingControl : public TFTabulaformCtrl {
public:
    explicit RecordingControl(TFReportRecord* record) {
        report = record->reportObject;
        scroll = &scrollService;
    }
    ~RecordingControl() override = default;

    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        sent.push_back(message);
        if (auto it = answers.find(message); it != answers.end()) return it->second;
        LRESULT answer = 0;
        if (tfHandlePrivateMessage(this, message, wParam, lParam, &answer)) return answer;
        return 0;
    }

    std::vector<UINT> sent;
    std::map<UINT, LRESULT> answers;
    RecordingScroll scrollService;
};

}  // namespace controltest
