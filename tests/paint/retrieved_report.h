// A report retrieved from a scratch SQLite database into its control window (a
// child of an owner that hears nothing), to be painted as a window is
// (painted_window.h). Every window the fixture makes is gone when it goes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/control/scratch_database.h"
#include "tests/paint/painted_window.h"
#include "tf_database.h"
#include "tf_window.h"

namespace painttest {

class RetrievedReport {
public:
    // The definition's text after "release 11;", over a database made by the schema,
    // in a control window given the size after the retrieve.
    RetrievedReport(const std::string& stem, const char* schema, const std::u16string& definition, int width = 400,
                    int height = 300)
        : database_(stem, schema) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = u"tfpaintowner";
        RegisterClassW(&cls);
        owner_ = CreateWindowExW(0, cls.lpszClassName, u"", WS_OVERLAPPED, 0, 0, width + 40, height + 40, nullptr,
                                 nullptr, nullptr, nullptr);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        const std::u16string text = u"release 11;\r\n" + definition;
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        if (!record_) {
            error_ = zvshrUtf16ToUtf8(error);
            return;
        }
        window_ = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, owner_, 7, nullptr, record_);
        if (!window_) {
            error_ = "no control window";
            return;
        }
        if (tfSetTrans(window_, database_.transaction()) != 0) error_ = "no transaction";
        else rows_ = tfRetrieve(window_, nullptr, 1);
        // Sized once the rows are there, as a host shows a report it has retrieved.
        MoveWindow(window_, 0, 0, width, height, TRUE);
    }
    ~RetrievedReport() {
        if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
    }
    RetrievedReport(const RetrievedReport&) = delete;
    RetrievedReport& operator=(const RetrievedReport&) = delete;

    bool ok() const { return error_.empty() && rows_ >= 0; }
    std::string error() const { return error_.empty() ? "retrieve answered " + std::to_string(rows_) : error_; }
    TFReportRecord* get() const { return record_; }
    HWND window() const { return window_; }
    int32_t rows() const { return rows_; }

private:
    controltest::ScratchDatabase database_;
    HWND owner_ = nullptr;
    HWND window_ = nullptr;
    TFReportRecord* record_ = nullptr;
    int32_t rows_ = -1;
    std::string error_;
};

} // namespace painttest
