/*
 * The host's web-service library against the loopback staff service: the generator
 * makes the proxy from the live WSDL, and the runtime engine calls the methods,
 * builds and parses envelopes, reports faults, HTTP statuses and time limits, and
 * keeps credentials and headers to their rules.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <fstream>

#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "host/ws/ws_http.h"
#include "host/ws/ws_proxy.h"
#include "host/ws/ws_runtime.h"
#include "tests/tools/scratch_dir.h"
#include "tests/ws/staff_server.h"

namespace {

// Asks for the length first, with a null buffer, then fetches the characters into a string one
// unit longer. That extra unit takes the terminator and is popped at the end: a length of 7 gives
// 8 units and a string of 7.
std::u16string text(int32_t (*get)(int32_t, char16_t*), int32_t index) {
    std::u16string out(size_t(get(index, nullptr)) + 1, u'\0');
    get(index, out.data());
    out.pop_back();
    return out;
}

// The same two-call pattern as in text(), written out because this getter takes no index.
std::u16string lastError() {
    std::u16string out(size_t(wsnet_getLastError(nullptr)) + 1, u'\0');
    wsnet_getLastError(out.data());
    out.pop_back();
    return out;
}

// The generator tests leave the engine null; the others set it through open() or directly, and
// TearDown releases it. The helpers with ASSERT lines return void because those macros end the
// function with a plain return.
class WSRuntime : public testtools::ScratchDirTest {
protected:
    WSRuntime() : ScratchDirTest("ws-runtime-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        // Borrowed from staffServer() and not freed here; the reset below keeps one test's
        // requests out of the next.
        server = &wstest::staffServer();
        ASSERT_GT(server->port, 0);
        server->reset();
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a fatal failure too, so the engine may still be null
        // here. It is released while the scratch folder with its proxy file still exists.
        if (engine) engine->ops->Release(engine);
        ScratchDirTest::TearDown();
    }

    // Generates the proxy from the live WSDL into the scratch folder.
    void generate() {
        // The folder given here is where the bare file name passed to wsnet_GenerateCSCode ends
        // up.
        wsnet_init(zvshrUtf8ToUtf16(dir.string()).c_str());
        wsnet_setWSDLLocation((server->url16() + u"?wsdl").c_str());
        ASSERT_EQ(wsnet_GenerateCSCode(u"staff.tfws", 1), 0) << zvshrUtf16ToUtf8(lastError());
    }
    // An engine on the proxy with the method selected.
    void open(const std::u16string& method) {
        generate();
        // Stored in the member before the first check, since exception() reads through it and
        // TearDown must release it even when a later step fails. Loading, creating and selecting
        // build on each other in this order.
        engine = GetWSEngine();
        const ZVWSEngineOps& ops = *engine->ops;
        ASSERT_EQ(ops.LoadAssembly(engine, path("staff.tfws").c_str()), 0) << exception();
        ASSERT_EQ(ops.CreateObject(engine, u"urn:tabulaform:staff.StaffService"), 0) << exception();
        ASSERT_EQ(ops.SelectMethod(engine, (u"<method name='" + method + u"'>").c_str()), 0) << exception();
    }
    // Needs an engine: the pointer is followed without a check.
    std::string exception() {
        std::u16string out(size_t(engine->ops->LastException(engine, nullptr)) + 1, u'\0');
        engine->ops->LastException(engine, out.data());
        out.pop_back();
        return zvshrUtf16ToUtf8(out);
    }
    // Position -1 is the return value, 0 and up are parameters. A result that is not a string
    // comes back as its type number, so a null value reads "(vt 1)" and the comparison that fails
    // shows what arrived. The text is copied before VariantClear frees it.
    std::u16string stringResult(int32_t position) {
        VARIANT v;
        engine->ops->GetResult(engine, &v, position);
        std::u16string out = v.vt == VT_BSTR ? std::u16string(v.bstrVal) : u"(vt " + zvshrUtf8ToUtf16(std::to_string(v.vt)) + u")";
        VariantClear(&v);
        return out;
    }

    const wstest::StaffServer* server = nullptr;
    ZVWSEngine* engine = nullptr;
};

TEST_F(WSRuntime, GeneratorDescribesTheMethodsOfTheWsdl) {
    generate();
    ASSERT_TRUE(std::filesystem::exists(dir / "staff.tfws"));
    EXPECT_EQ(text(wsnet_GetProxyName, 0), u"urn:tabulaform:staff.StaffService");
    // Keyed by name, so the order of the methods in the WSDL does not matter. A method that is
    // absent reads as an empty text and fails its comparison.
    std::map<std::u16string, std::u16string> definitions;
    for (int32_t m = 0; m < wsnet_GetMethodCount(); ++m)
        definitions[text(wsnet_GetMethodName, m)] = text(wsnet_GetMethodDefinition, m);
    EXPECT_EQ(definitions[u"GetName"],
              u"<method name='GetName'><param name='id' type='System.Nullable`1[System.Int32]' dir='in' "
              u"ArrayDim='0'/><return name='GetNameResult' type='System.Nullable`1[System.String]' "
              u"ArrayDim='0'/></method>");
    // An array shows twice, as [] after the element type and as ArrayDim 1. A structure's type
    // carries the namespace in front, while its own definition further down starts with the bare
    // name.
    EXPECT_EQ(definitions[u"GetStaff"],
              u"<method name='GetStaff'><param name='minsalary' type='System.Nullable`1[System.Decimal]' dir='in' "
              u"ArrayDim='0'/><return name='GetStaffResult' type='urn:tabulaform:staff.Staff[]' "
              u"ArrayDim='1'/></method>");
    // A method that returns nothing has no return element; its inout parameter carries the answer.
    EXPECT_EQ(definitions[u"Touch"],
              u"<method name='Touch'><param name='stamp' type='System.Nullable`1[System.String]' dir='inout' "
              u"ArrayDim='0'/></method>");
    EXPECT_NE(definitions[u"GetIds"].find(u"type='System.Nullable`1[System.Int32][]' ArrayDim='1'"),
              std::u16string::npos);
    // Structure definitions are asked for by method index, so the index has to be looked up by
    // name first.
    int32_t getStaff = -1;
    for (int32_t m = 0; m < wsnet_GetMethodCount(); ++m)
        if (text(wsnet_GetMethodName, m) == u"GetStaff") getStaff = m;
    ASSERT_EQ(wsnet_GetMethodStructureDefinitionCount(getStaff), 1);
    std::u16string structure(size_t(wsnet_GetMethodStructureDefinition(getStaff, 0, nullptr)) + 1, u'\0');
    wsnet_GetMethodStructureDefinition(getStaff, 0, structure.data());
    structure.pop_back();
    EXPECT_EQ(structure, u"Staff(System.Nullable`1[System.Int32] id,System.Nullable`1[System.String] name,"
                         u"System.Nullable`1[System.Decimal] salary,System.Nullable`1[System.DateTime] hired)");
}

TEST_F(WSRuntime, GeneratorFailuresSayWhy) {
    wsnet_init(zvshrUtf8ToUtf16(dir.string()).c_str());
    wsnet_setWSDLLocation((server->url16() + u"missing.wsdl").c_str());
    // The service answers a GET of another path with its own status; the text names it.
    EXPECT_NE(wsnet_GenerateCSCode(u"a.tfws", 1), 0);
    EXPECT_NE(lastError().find(u"HTTP status"), std::u16string::npos) << zvshrUtf16ToUtf8(lastError());

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the generator opens it.
    std::ofstream(dir / "broken.wsdl") << "<definitions><unclosed>";
    wsnet_setWSDLLocation(path("broken.wsdl").c_str());
    EXPECT_NE(wsnet_GenerateCSCode(u"b.tfws", 1), 0);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the parser's detail free.
    EXPECT_EQ(lastError().rfind(u"The WSDL does not parse", 0), 0u) << zvshrUtf16ToUtf8(lastError());

    // Well-formed, so it gets past the parser and is refused for its rpc style and encoded body
    // instead.
    std::ofstream(dir / "rpc.wsdl")
        << "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:s='http://schemas.xmlsoap.org/wsdl/soap/'"
           " xmlns:t='urn:t' targetNamespace='urn:t'>"
           "<message name='In'><part name='a' type='xsd:int'/></message>"
           "<portType name='P'><operation name='Op'><input message='t:In'/></operation></portType>"
           "<binding name='B' type='t:P'><s:binding style='rpc'/><operation name='Op'><s:operation soapAction='x'/>"
           "<input><s:body use='encoded'/></input></operation></binding>"
           "<service name='S'><port name='p' binding='t:B'><s:address location='http://127.0.0.1:1/'/></port>"
           "</service></definitions>";
    wsnet_setWSDLLocation(path("rpc.wsdl").c_str());
    EXPECT_NE(wsnet_GenerateCSCode(u"c.tfws", 1), 0);
    EXPECT_NE(lastError().find(u"only document/literal"), std::u16string::npos) << zvshrUtf16ToUtf8(lastError());
    // A refused WSDL must leave no proxy behind that a later load could pick up.
    EXPECT_FALSE(std::filesystem::exists(dir / "c.tfws"));
}

TEST_F(WSRuntime, TextsTravelEscapedBothWays) {
    open(u"GetName");
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 7), 0);
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    EXPECT_EQ(stringResult(-1), u"na<me>&7");
    // The argument was consumed: unset and nillable, it goes as nil, and no row matches.
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    EXPECT_EQ(stringResult(-1), u"(vt 1)");
}

TEST_F(WSRuntime, ArraysAndStructuresComeAsVariants) {
    open(u"GetIds");
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    // A null buffer only asks for the count; the second call fills the elements. The integers own
    // no memory, so they are not cleared afterwards.
    const int32_t n = engine->ops->GetResultArray(engine, -1, nullptr);
    ASSERT_EQ(n, 5);
    std::vector<VARIANT> ids(5);
    engine->ops->GetResultArray(engine, -1, ids.data());
    EXPECT_EQ(ids[0].vt, VT_I4);
    EXPECT_EQ(ids[0].lVal, 7);
    EXPECT_EQ(ids[4].lVal, 11);

    // Another method can be selected on the same engine without loading the proxy again.
    ASSERT_EQ(engine->ops->SelectMethod(engine, u"<method name='GetStaff'>"), 0) << exception();
    ASSERT_EQ(engine->ops->SetDecimal(engine, 0, u"1000"), 0);
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    const int32_t count = engine->ops->GetStructArray(engine, -1, 16, nullptr);
    ASSERT_EQ(count, 3);
    std::vector<ZVWSStructElement> table(static_cast<size_t>(count));
    // Each element needs an array from the caller before the filling call. It is made with one
    // entry, yet four are read below, so the engine is expected to resize it to the number of
    // fields.
    SAFEARRAYBOUND one{1, 0};
    for (auto& e : table) e.fields = SafeArrayCreate(VT_VARIANT, 1, &one);
    ASSERT_EQ(engine->ops->GetStructArray(engine, -1, 16, table.data()), 3);
    std::vector<std::u16string> first;
    for (int32_t f = 0; f < 4; ++f) {
        VARIANT v;
        ASSERT_EQ(SafeArrayGetElement(table[0].fields, &f, &v), S_OK);
        // The decimal and the date arrive as strings, which keeps the trailing zero of 1234.50;
        // only the id is read as a number.
        first.push_back(v.vt == VT_BSTR ? std::u16string(v.bstrVal) : zvshrUtf8ToUtf16(std::to_string(v.lVal)));
        VariantClear(&v);
    }
    EXPECT_EQ(first, (std::vector<std::u16string>{u"7", u"na<me>&7", u"1234.50", u"2024-03-04T10:11:12"}));
    for (auto& e : table) SafeArrayDestroy(e.fields);

    ASSERT_EQ(engine->ops->SelectMethod(engine, u"<method name='GetOne'>"), 0) << exception();
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 8), 0);
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    // A single structure comes through the array call as well, one element per field, so index 1
    // is the name.
    ASSERT_EQ(engine->ops->GetResultArray(engine, -1, nullptr), 4);
    std::vector<VARIANT> fields(4);
    engine->ops->GetResultArray(engine, -1, fields.data());
    EXPECT_EQ(std::u16string(fields[1].bstrVal), u"é");
    for (auto& v : fields) VariantClear(&v);

    ASSERT_EQ(engine->ops->SelectMethod(engine, u"<method name='Touch'>"), 0) << exception();
    ASSERT_EQ(engine->ops->SetString(engine, 0, u"s"), 0);
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    // The inout parameter is read back at its own position, 0.
    EXPECT_EQ(stringResult(0), u"s+");
}

TEST_F(WSRuntime, FaultsStatusesAndTimeLimitsFail) {
    open(u"DeleteStaff");
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 99), 0);
    EXPECT_LT(engine->ops->Invoke(engine), 0);
    EXPECT_EQ(exception(), "Client: no staff 99");

    ASSERT_EQ(engine->ops->SelectMethod(engine, u"<method name='Slow'>"), 0);
    // Invoke has to give up on the limit of 200, long before the 2000 passed to Slow; the bound of
    // one second tells the two apart.
    ASSERT_EQ(engine->ops->SetTimeout(engine, 200), 0);
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 2000), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_LT(engine->ops->Invoke(engine), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(exception().find("time limit"), std::string::npos) << exception();

    // The short limit is replaced so that the next failure comes from the status and not from the
    // time. The argument is set again because a call consumes it.
    ASSERT_EQ(engine->ops->SetTimeout(engine, 0), 0);
    ASSERT_EQ(engine->ops->SetEndpoint(engine, (server->url16() + u"nothing/here").c_str()), 0);
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 1), 0);
    EXPECT_LT(engine->ops->Invoke(engine), 0);
    EXPECT_NE(exception().find("HTTP status"), std::string::npos) << exception();
}

TEST_F(WSRuntime, CredentialsAndHeadersKeepToTheirRules) {
    open(u"GetName");
    ASSERT_EQ(engine->ops->SetCredentials(engine, u"ann", u"s3cret", 1), 0);
    ASSERT_EQ(engine->ops->SetHeader(engine, u"X-A", u"b"), 0);
    ASSERT_EQ(engine->ops->SetInt32(engine, 0, 7), 0);
    ASSERT_EQ(engine->ops->Invoke(engine), 0) << exception();
    // "ann:s3cret" in Basic form reached the loopback service with the header.
    const std::string log = server->requests();
    // Cuts out the last line of the log. The search starts before the final line feed: in "a\nb\n"
    // it starts at 2, finds 1, and the text from 2 is "b\n". With a single line nothing is found,
    // and npos + 1 wraps to 0.
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "Basic YW5uOnMzY3JldA==\tb\t\"GetName\"\n");
    // A line break in a value would start a header of its own, and a space is not allowed in a
    // header name.
    EXPECT_NE(engine->ops->SetHeader(engine, u"X-A", u"b\r\nX-B: c"), 0);
    EXPECT_NE(engine->ops->SetHeader(engine, u"X A", u"b"), 0);

    // Credentials for another host over plain http are never sent.
    ASSERT_EQ(engine->ops->SetEndpoint(engine, u"http://ann:pw@192.0.2.1:9/"), 0);
    // The endpoint itself is accepted; the refusal comes with the call. Its message must show
    // neither the password that was set nor the one inside the URL.
    EXPECT_LT(engine->ops->Invoke(engine), 0);
    EXPECT_NE(exception().find("nothing was sent"), std::string::npos);
    EXPECT_EQ(exception().find("s3cret"), std::string::npos);
    EXPECT_EQ(exception().find("ann:pw"), std::string::npos) << exception();

    // https may go to any host, plain http only to loopback. The refused rows cover a host name
    // that merely begins like a loopback address, user information before the host, and another
    // scheme even on loopback.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.invalid/s", true}, {"http://127.0.0.1:8/", true},    {"http://127.1.2.3/", true},
        {"http://localhost/", true},         {"HTTP://[::1]:8/", true},        {"http://example.invalid/", false},
        {"http://127.0.0.1.example/", false}, {"http://u@128.0.0.1/", false}, {"ftp://127.0.0.1/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(zvwsCredentialsAllowed(c.url), c.allowed) << c.url;
}

}  // namespace

namespace {

// A duration result fills its number column with seconds; a duration of years or
// months, which have no fixed length, or a text outside the form, gives no value.
TEST_F(WSRuntime, DurationsComeAsSeconds) {
    // No service takes part: the proxy is built by hand, and answers go straight to
    // zvwsReadAnswer, so the endpoint is never called.
    ZVWSProxy proxy;
    proxy.nameSpace = u"urn:t";
    proxy.className = u"Clock";
    proxy.endpoint = u"http://127.0.0.1:9/";
    ZVWSMethod method;
    method.name = u"Lapse";
    method.responseElement = u"LapseResponse";
    method.hasReturn = true;
    method.result.name = u"LapseResult";
    method.result.type = u"System.TimeSpan";
    method.result.xmlType = u"duration";
    method.result.dir = u"out";
    proxy.methods.push_back(method);
    // Returns the error text, so an empty one means the file was written.
    ASSERT_EQ(zvwsWriteProxy(proxy, path("clock.tfws")), u"");
    engine = GetWSEngine();
    const ZVWSEngineOps& ops = *engine->ops;
    ASSERT_EQ(ops.LoadAssembly(engine, path("clock.tfws").c_str()), 0) << exception();
    ASSERT_EQ(ops.CreateObject(engine, u"urn:t.Clock"), 0) << exception();
    ASSERT_EQ(ops.SelectMethod(engine, u"<method name='Lapse'>"), 0) << exception();
    // P1DT2H3M4.5S is 86400 + 7200 + 180 + 4.5 = 93784.5. Among the refused forms are a T with
    // nothing after it, a fraction on minutes, units out of order and hours without the T.
    const struct {
        const char* text;
        bool number;
        double seconds;
    } cases[] = {
        {"PT90S", true, 90},          {"P1DT2H3M4.5S", true, 93784.5}, {"-PT1M", true, -60},
        {"P2D", true, 172800},        {"P1Y", false, 0},               {"P1M", false, 0},
        {"PT", false, 0},             {"P", false, 0},                 {"PT1.5M", false, 0},
        {"PT1S2M", false, 0},         {"90", false, 0},                {"P1H", false, 0},
    };
    for (const auto& c : cases) {
        const std::string answer =
            std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<LapseResponse xmlns=\"urn:t\"><LapseResult>") +
            c.text + "</LapseResult></LapseResponse></soap:Body></soap:Envelope>";
        // An unusable duration does not fail the reading: the answer is accepted and the result is
        // null.
        ASSERT_EQ(zvwsReadAnswer(engine, answer), 0) << exception();
        VARIANT v;
        ops.GetResult(engine, &v, -1);
        EXPECT_EQ(v.vt, c.number ? VT_R8 : VT_NULL) << c.text;
        // The type is checked again because EXPECT_EQ does not stop the test, and dblVal has a
        // meaning only for VT_R8.
        if (c.number && v.vt == VT_R8) {
            EXPECT_DOUBLE_EQ(v.dblVal, c.seconds) << c.text;
        }
        VariantClear(&v);
    }
}

}  // namespace
