// Control windows for the tests: a compiled report, an owner window that keeps every
// event it hears (the code, the argument words and the size of a resize event) and
// answers what the test asks, and the control window made with tfCreateWindow.
// Every window, GDI object and device context a test makes must be gone at its end.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_events.h"
#include "tf_window.h"

namespace controltest {

struct HeardEvent {
    uint16_t code;
    std::vector<uintptr_t> words;   // the eight argument words while the event ran
};

// What the owner window heard, and how it answers (the return code through tfSetRC;
// a hook runs first and may answer instead).
struct OwnerState {
    std::vector<HeardEvent> heard;
    int32_t answer = 0;
    std::function<bool(uint16_t code, HWND control)> hook;
};
OwnerState& owner();

constexpr const char16_t* kReport =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=id_obj)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"80\" tabsequence=20)\r\n";

// kReport measured in pixels: its rows are 20 pixels high (kReport's own 20 report
// units are a few pixels on the screen).
inline std::u16string pixelReport() {
    return u"release 11;\r\ntabulaform(units=1)\r\n" + std::u16string(kReport).substr(13);
}

// A data block of `count` rows for kReport's two columns (1 "r1", 2 "r2", ...): forty
// rows of pixelReport fill more than a 200-pixel view, so the view can keep a scroll
// position.
inline std::u16string dataRows(int count) {
    std::string data = "data(";
    for (int i = 1; i <= count; ++i)
        data += (i > 1 ? ", " : "") + std::to_string(i) + ", \"r" + std::to_string(i) + "\"";
    data += ")\r\n";
    return std::u16string(data.begin(), data.end());
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A compiled report (failing the test when the text does not compile).
    TFReportRecord* compile(const std::u16string& definition = kReport);
    // The control window of the report as a child of the owner window (id 7).
    HWND makeControl(TFReportRecord* record, uint32_t style = 0, int width = 300, int height = 200);
    // The codes of the events heard so far.
    std::vector<uint16_t> heardCodes() const;

    HWND ownerWindow = nullptr;

private:
    int windowsBefore_ = 0;
    int gdiBefore_ = 0;
    int dcBefore_ = 0;
};

}  // namespace controltest
