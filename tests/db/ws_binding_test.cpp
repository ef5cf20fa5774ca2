/*
 * The web-service binding and its method calls over a recording engine registered as
 * the runtime module, and the web-service error report.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/ws_binding.h"
#include "db/ws_error_report.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "tabulaform.h"
#include "tf_events.h"
#include "tf_ws_connection.h"

namespace {

// What the engine was asked, one line per operation; the operation that fails.
struct Recording {
    std::vector<std::string> ops;
    std::string failing;
    int engines = 0;
};
Recording* rec = nullptr;

std::string utf8(const char16_t* text) { return text ? zvshrUtf16ToUtf8(text) : std::string("(none)"); }

int32_t answer(const std::string& line) {
    rec->ops.push_back(line);
    return line.rfind(rec->failing, 0) == 0 && !rec->failing.empty() ? -3 : 0;
}

ZVWSEngineOps makeOps() {
    ZVWSEngineOps ops{};
    ops.Initialize = [](ZVWSEngine*) { return answer("0"); };
    ops.Release = [](ZVWSEngine* e) {
        delete e;
        return 0;
    };
    ops.LoadAssembly = [](ZVWSEngine*, const char16_t* t) { return answer("5 " + utf8(t)); };
    ops.CreateObject = [](ZVWSEngine*, const char16_t* t) { return answer("6 " + utf8(t)); };
    ops.SelectMethod = [](ZVWSEngine*, const char16_t* t) { return answer("7 " + utf8(t)); };
    ops.LastException = [](ZVWSEngine*, char16_t* buffer) {
        static const std::u16string text = u"faultcode: broken";
        if (buffer) std::copy(text.begin(), text.end() + 1, buffer);
        return int32_t(text.size());
    };
    ops.SetEndpoint = [](ZVWSEngine*, const char16_t* t) { return answer("74 " + utf8(t)); };
    ops.SetHeader = [](ZVWSEngine*, const char16_t* n, const char16_t* v) {
        return answer("70 " + utf8(n) + " " + utf8(v));
    };
    ops.SetCredentials = [](ZVWSEngine*, const char16_t* u, const char16_t* p, uint8_t f) {
        return answer("76 " + utf8(u) + " " + utf8(p) + " " + std::to_string(f));
    };
    ops.SetCertificates = [](ZVWSEngine*, const char16_t* t) { return answer("77 " + utf8(t)); };
    ops.SetProxy = [](ZVWSEngine*, int32_t* zero, const char16_t* h, const char16_t* port, int32_t* same,
                      const char16_t* u, const char16_t* p) {
        EXPECT_EQ(zero, same);
        EXPECT_EQ(*zero, 0);
        return answer("72 " + utf8(h) + " " + utf8(port) + " " + utf8(u) + " " + utf8(p));
    };
    ops.SetTimeout = [](ZVWSEngine*, int32_t ms) { return answer("73 " + std::to_string(ms)); };
    // An invocation the test makes fail throws, as a broken engine might.
    ops.Invoke = [](ZVWSEngine*) -> int32_t {
        if (answer("67") != 0) throw std::runtime_error("engine");
        return 0;
    };
    return ops;
}
const ZVWSEngineOps kOps = makeOps();

intptr_t getEngine() {
    ++rec->engines;
    return reinterpret_cast<intptr_t>(new ZVWSEngine{&kOps});
}

class WSBinding : public ::testing::Test {
protected:
    void SetUp() override {
        rec = &recording;
        const ZVShrModuleEntry entries[] = {{"GetWSEngine", reinterpret_cast<FARPROC>(&getEngine)}};
        ASSERT_TRUE(zvshrRegisterModule(kZvWSRuntimeModule, nullptr, 0, entries, 1));
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(u"release 11;\r\ndetail(height=20)\r\n"
                           u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n",
                           error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        source.assembly = const_cast<char16_t*>(u"staff.tfws");
        source.nameSpace = const_cast<char16_t*>(u"urn:staff");
        source.className = const_cast<char16_t*>(u"StaffService");
    }
    void TearDown() override {
        if (record) tfFree(record);
        zvshrUnregisterModule(kZvWSRuntimeModule);
        rec = nullptr;
    }

    Recording recording;
    TFReportRecord* record = nullptr;
    TFWebServiceSource source{};
};

TEST_F(WSBinding, PrepareHandsEverySettingInItsOrder) {
    TFWSMethodCall* call = tfWSBindingOf(record)->NewMethodCall(0);
    ASSERT_NE(call, nullptr);
    TFWSConnection host{};
    host.url = u"http://127.0.0.1:9/";
    host.preemptive = 1;
    host.user = u"u";
    host.password = u"p";
    host.headerName = u"X-A";
    host.headerValue = u"b";
    host.certificates = u"ca.pem";
    host.proxyHost = u"proxy";
    host.proxyPort = 25;
    host.timeoutMs = 200;
    call->ApplyConnection(host);
    ASSERT_EQ(call->EnsureEngine(), 0);
    ASSERT_EQ(call->Prepare(), 0);
    EXPECT_EQ(recording.ops, (std::vector<std::string>{"0", "74 http://127.0.0.1:9/", "70 X-A b", "76 u p 1",
                                                       "77 ca.pem", "72 proxy 25 (none) (none)", "73 200"}));
    // A port of 0 goes as "0"; a failing step stops the rest and keeps the fault text.
    host = {};
    host.proxyPort = 0;
    call->ApplyConnection(host);
    recording.ops.clear();
    recording.failing = "77";
    EXPECT_EQ(call->Prepare(), -3);
    EXPECT_EQ(recording.ops.back(), "77 ca.pem");
    ASSERT_TRUE(call->lastException());
    EXPECT_EQ(*call->lastException(), u"faultcode: broken");
    recording.failing.clear();
    recording.ops.clear();
    EXPECT_EQ(call->Prepare(), 0);
    EXPECT_EQ(recording.ops[4], "72 proxy 0 (none) (none)");
}

TEST_F(WSBinding, LoadingTwiceSendsProxyAndClassOnceUntilOneFails) {
    TFWSMethodCall* call = tfWSBindingOf(record)->NewMethodCall(0);
    ASSERT_EQ(tfLoadWSEngine(call, &source), 0);
    ASSERT_EQ(tfLoadWSEngine(call, &source), 0);
    EXPECT_EQ(recording.ops, (std::vector<std::string>{"0", "5 staff.tfws", "6 urn:staff.StaffService"}));
    EXPECT_EQ(recording.engines, 1);

    TFWSMethodCall* other = tfWSBindingOf(record)->NewMethodCall(1);
    recording.ops.clear();
    recording.failing = "6";
    EXPECT_EQ(tfLoadWSEngine(other, &source), -3);
    recording.failing.clear();
    recording.ops.clear();
    EXPECT_EQ(tfLoadWSEngine(other, &source), 0);
    EXPECT_EQ(recording.ops, (std::vector<std::string>{"6 urn:staff.StaffService"}));

    // No proxy file: the call is not readied.
    TFWebServiceSource none{};
    EXPECT_EQ(tfLoadWSEngine(other, &none), -17);
}

TEST_F(WSBinding, CallsOutsideTheFourSlotsAreNone) {
    TFWSBinding* binding = tfWSBindingOf(record);
    EXPECT_EQ(binding->NewMethodCall(4), nullptr);
    EXPECT_EQ(binding->NewMethodCall(-1), nullptr);
    EXPECT_EQ(tfWSOperation(binding, -1), nullptr);
    EXPECT_EQ(tfWSOperation(binding, 2), nullptr);
    TFWSMethodCall* made = binding->NewMethodCall(2);
    EXPECT_EQ(tfWSOperation(binding, 2), made);
}

TEST_F(WSBinding, WithoutTheRuntimeModuleNoEngineIsHad) {
    zvshrUnregisterModule(kZvWSRuntimeModule);
    TFWSBinding binding(record);
    TFWSMethodCall* call = binding.NewMethodCall(0);
    EXPECT_EQ(call->EnsureEngine(), -17);
    EXPECT_EQ(tfLoadWSEngine(call, &source), -17);
    EXPECT_EQ(call->Invoke(), -1);
}

TEST_F(WSBinding, AnEngineThatThrowsShowsItsBoxOnlyWhenPromptsAreAllowed) {
    TFWSMethodCall* call = tfWSBindingOf(record)->NewMethodCall(0);
    ASSERT_EQ(call->EnsureEngine(), 0);
    std::vector<PFPrompt> boxes;
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        boxes.push_back(p);
        return 1;
    });
    recording.failing = "67";
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(call->Invoke(), -1);
    EXPECT_TRUE(boxes.empty());
    record->state2 &= ~TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(call->Invoke(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Caught excption");
    EXPECT_EQ(boxes[0].title, u"WS Execption");
    pfSetPromptHandler(previous);
}

struct Shown {
    int events = 0;
};
Shown* shown = nullptr;
intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    if (uint16_t(first >> 16) != 0x601) return 0;
    ++shown->events;
    return 0;
}

TEST_F(WSBinding, ErrorReportsShowTheServiceWithoutCredentials) {
    std::vector<PFPrompt> boxes;
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        boxes.push_back(p);
        return 1;
    });
    Shown heard;
    shown = &heard;
    DS_SetNotifyFunc(record, notify);
    // Without the web-service error bit: no event, no box.
    EXPECT_EQ(tfReportWSError(record, u"Retrieve", 0, u"Primary", u"x", u"M", u"m"), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(heard.events, 0);

    tfSetEventFlags(nullptr, 0, 0x4000, record);
    struct Case {
        const char16_t* location;
        int32_t row;
        std::u16string expected;
    } cases[] = {
        {u"HTTP://x", 0, u"Operation: Retrieve\r\nBuffer: Primary\r\nWS Info: HTTP://x\r\nMethod: M\r\nError message: m"},
        {u"my.dll", 2,
         u"Operation: Retrieve\r\nRow: 2\r\nBuffer: Primary\r\nWS Info: Assembly:my.dll\r\nMethod: M\r\nError message: m"},
        {u"http://u:p@127.0.0.1/", 0,
         u"Operation: Retrieve\r\nBuffer: Primary\r\nWS Info: http://127.0.0.1/\r\nMethod: M\r\nError message: m"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        tfReportWSError(record, u"Retrieve", c.row, u"Primary", c.location, u"M", u"m");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.expected);
        EXPECT_EQ(boxes[0].title, u"Web Service Error");
    }
    EXPECT_EQ(heard.events, 3);
    // Long texts are cut between characters, never inside a pair.
    const std::u16string before =
        u"Operation: Retrieve\r\nBuffer: Primary\r\nWS Info: Assembly:x\r\nMethod: M\r\nError message: ";
    std::u16string fault(2100, u'a');
    fault[2046 - before.size()] = 0xD83D;
    fault[2047 - before.size()] = 0xDE00;
    boxes.clear();
    tfReportWSError(record, u"Retrieve", 0, u"Primary", u"x", u"M", fault.c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LE(boxes[0].text.size(), 2047u);
    EXPECT_NE(boxes[0].text.back(), char16_t(0xD83D));
    // No prompts: the event still goes, no box.
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    boxes.clear();
    tfReportWSError(record, u"Retrieve", 0, u"Primary", u"x", u"M", u"m");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(heard.events, 5);
    pfSetPromptHandler(previous);
    shown = nullptr;
}

}  // namespace
