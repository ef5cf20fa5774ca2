/*
 * Speed of the XHTML writer: TF_BENCH_XHTML_DIVS divisions (100,000 by default), each
 * with its common attributes over one of 20 distinct cell styles and a text, built
 * through TFXHTML10 and serialised, beside the same elements made directly with the
 * parser library's own DOM calls and serialised in the same run. The writer prints
 * its ratio to the direct build ("x_direct") and the keyed style rules of its rule
 * document ("style_rules", 20).
 */
#include <benchmark/benchmark.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "bench_fixture.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_writer.h"

namespace {

namespace X = xercesc;

int divCount() { return bench::sizeFromEnvironment("TF_BENCH_XHTML_DIVS", 100000); }

TFReportRecord* report() {
    static TFReportRecord* record = [] {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        return tfCompile(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                         u"table(column=(type=long name=id dbname=\"t.id\"))\r\n",
                         error, nullptr, 0);
    }();
    return record;
}

std::u16string idOf(int i) {
    const std::string s = "d" + std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

// The writer's page: its size in characters; the keyed rules counted into `rules`.
size_t writerPage(int divs, size_t* rules) {
    std::unique_ptr<ZVXmlService> service;
    zvshrXmlServiceCreate(&service);
    TFXHTML10 w(report(), service.get(), u"obj", false, u"tf_p", false, false, false, nullptr, nullptr);
    w.StartPageDocument(true, false, u"f");
    w.StartStyleSheet();
    TFCellStyle cell;
    for (int i = 0; i < divs; ++i) {
        tfInitCellRecord(&cell);
        cell.textColor = (i % 20) * 0x010101;
        cell.left = i % 500;
        cell.top = i / 500;
        const std::u16string id = idOf(i);
        w.WriteDivStart(nullptr, nullptr, &cell, nullptr, id.c_str());
        w.WriteText(u"text");
        w.WriteDivEnd();
    }
    TFTextBuffer out{report()->heap, 0, nullptr, 0, 0};
    w.GetOutput(&out, false);
    const size_t size = out.length;
    zvshrPoolFree(out.heap, out.text);
    *rules = 0;
    for (const ZVXmlNode* r = w.cssDocument()->root()->firstChild; r; r = r->next) *rules += r->attributeNode(u"key") != nullptr;
    return size;
}

// The same elements by the parser library's DOM: class, id and a text under a form.
size_t directPage(int divs) {
    X::DOMImplementation* impl = X::DOMImplementationRegistry::getDOMImplementation(u"LS");
    X::DOMDocument* doc = impl->createDocument(nullptr, u"form", nullptr);
    X::DOMElement* root = doc->getDocumentElement();
    for (const char16_t* a : {u"name", u"method", u"action", u"onsubmit"}) root->setAttribute(a, u"");
    for (int i = 0; i < divs; ++i) {
        X::DOMElement* div = doc->createElement(u"div");
        const std::u16string cls = u"tf_p" + idOf(i % 20);
        const std::u16string id = idOf(i);
        div->setAttribute(u"class", cls.c_str());
        div->setAttribute(u"id", id.c_str());
        div->appendChild(doc->createTextNode(u"text"));
        root->appendChild(div);
    }
    X::DOMLSSerializer* writer = impl->createLSSerializer();
    XMLCh* text = writer->writeToString(doc);
    const size_t size = std::char_traits<char16_t>::length(text);
    X::XMLString::release(&text);
    writer->release();
    doc->release();
    return size;
}

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_XhtmlWriter(benchmark::State& state) {
    X::XMLPlatformUtils::Initialize();
    const int divs = divCount();
    size_t rules = 0;
    double writer = 0, direct = 0;
    for (auto _ : state) {
        writer += secondsOf([&] { benchmark::DoNotOptimize(writerPage(divs, &rules)); });
        direct += secondsOf([&] { benchmark::DoNotOptimize(directPage(divs)); });
    }
    state.counters["x_direct"] = writer / direct;
    state.counters["style_rules"] = double(rules);
    X::XMLPlatformUtils::Terminate();
}
BENCHMARK(BM_XhtmlWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
