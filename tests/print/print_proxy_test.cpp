// A window-less report printed through a proxy control: the proxy is a copy of the
// report (definition and rows), its print events reach the real report's notify
// function with the real report's window (none) and context, and the owner's
// answers reach the proxy's job. Nothing of the proxy is left afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/print_proxy.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tests/layout/layout_fixture.h"
#include "tests/platform/printer_profile.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore_window.h"
#include "tf_events.h"
#include "tf_window.h"

namespace {

using layouttest::Report;

struct Heard {
    uint16_t code;
    HWND__* window;
    uintptr_t arg0;
};
std::vector<Heard>* heard = nullptr;

intptr_t notify(HWND__* window, uint32_t, uintptr_t first, uintptr_t, uintptr_t context) {
    auto* record = reinterpret_cast<TFReportRecord*>(context);
    const uint16_t code = uint16_t(first >> 16);
    if (code == TFN_PRINTSTART || code == TFN_PRINTPAGE || code == TFN_PRINTEND)
        heard->push_back({code, window, record->eventArgs[0]});
    // Page 2 is skipped.
    if (code == TFN_PRINTPAGE && record->eventArgs[0] == 2) tfSetRC(nullptr, 1, record);
    return 0;
}

class PrintProxy : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pftest::listPrinters();
        pfClearPrintedDocuments();
        heard = &heard_;
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfClearPrintedDocuments();
        heard = nullptr;
    }
    std::vector<Heard> heard_;
    PFProfileReader previous_;
};

const std::u16string kFooter =
    u"footer(height=20)\r\ncompute(band=footer name=p x=\"0\" y=\"0\" height=\"16\" width=\"100\" "
    u"expression=\"'P' + string(page())\")\r\n";

TEST_F(PrintProxy, AWindowlessReportPrintsThroughACopyThatTellsItsOwner) {
    Report r(u"", u"height=100", layouttest::keys(25), kFooter);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->window, nullptr);
    ASSERT_TRUE(r->styleWord & TF_STYLE_WINDOWLESS);
    r->hostContext = reinterpret_cast<uintptr_t>(r.get());
    DS_SetNotifyFunc(r.get(), notify);
    tfSetEventFlags(nullptr, TF_EVMASK1_PRINTSTART | TF_EVMASK1_PRINTPAGE | TF_EVMASK1_PRINTEND, 0, r.get());
    const int windows = pfLiveWindowCount();

    EXPECT_EQ(tfPrintOrProxy(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    std::vector<int> printed;
    for (const std::string& page : pfPrintedDocuments()[0].pages) {
        const size_t at = page.find("DrawText(P");
        printed.push_back(at == std::string::npos ? 0 : std::atoi(page.c_str() + at + 10));
    }
    EXPECT_EQ(printed, (std::vector<int>{1, 3}));
    ASSERT_EQ(heard_.size(), 5u);
    EXPECT_EQ(heard_.front().code, TFN_PRINTSTART);
    EXPECT_EQ(heard_.front().arg0, 3u);
    EXPECT_EQ(heard_.back().code, TFN_PRINTEND);
    EXPECT_EQ(heard_.back().arg0, 2u);
    for (const Heard& h : heard_) EXPECT_EQ(h.window, nullptr) << h.code;
    // The proxy is gone, with its window and contexts; the real report is as it was.
    EXPECT_EQ(pfLiveWindowCount(), windows);
    EXPECT_EQ(pfLiveDCCount(), 0);
    EXPECT_EQ(DS_RowCount(r.get()), 25);
    EXPECT_EQ(r->returnCode, 0);
}

TEST_F(PrintProxy, WithoutAListenerOrForANestedChildThereIsNothingToTell) {
    Report r(u"", u"height=100", layouttest::keys(5), kFooter);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfPrintOrProxy(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].pages.size(), 1u);
    EXPECT_TRUE(heard_.empty());
    r->state2 |= TF_STATE2_NESTED_CHILD;
    EXPECT_EQ(tfPrintOrProxy(r.get(), false, nullptr), -1);
    r->state2 &= ~TF_STATE2_NESTED_CHILD;
    // A window that is no proxy answers 0 to the proxy's notify function.
    EXPECT_EQ(tfPrintProxyNotify(nullptr, 0, 0, 0, 0), 0);
}

// A DataStore that has a hidden window prints through it, with the host's print
// dialog: its events come from its own window, no proxy is made.
TEST_F(PrintProxy, ADataStoreWithAHiddenWindowPrintsDirectly) {
    const int32_t before = tfSetDataStoreHWndBehavior(1);
    const std::u16string text = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=100)\r\n"
                                u"table(column=(type=long name=g dbname=\"t.g\"))\r\n" +
                                kFooter + layouttest::dataBlock(layouttest::keys(5));
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
    HWND window = tfCreateWindowEx(0, u"zvtf110", u"", TF_STYLE_WINDOWLESS, 0, 0, 0, 0, nullptr, 0, nullptr, record);
    tfSetDataStoreHWndBehavior(before);
    ASSERT_TRUE(window);
    record->hostContext = reinterpret_cast<uintptr_t>(record);
    record->flags |= TF_RECORD_NO_WINDOW_MESSAGES;
    DS_SetNotifyFunc(record, notify);
    tfSetEventFlags(nullptr, TF_EVMASK1_PRINTSTART | TF_EVMASK1_PRINTEND, 0, record);
    int dialogs = 0;
    pfSetPromptHandler([&](const PFPrompt& p) {
        ++dialogs;
        return p.kind == PFPrompt::Dialog ? IDOK : -1;
    });
    const int windows = pfLiveWindowCount();
    EXPECT_EQ(tfPrintOrProxy(record, false, nullptr), 0);
    pfSetPromptHandler(nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pfPrintedDocuments().size(), 1u);
    ASSERT_EQ(heard_.size(), 2u);
    for (const Heard& h : heard_) EXPECT_EQ(h.window, window) << h.code;
    EXPECT_EQ(pfLiveWindowCount(), windows);
    DestroyWindow(window);
}

} // namespace
