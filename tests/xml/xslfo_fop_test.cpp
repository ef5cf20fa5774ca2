// PDF by the XSL-FO method through the real processor, for what only it can show: a
// picture named by an address is not fetched (the request would reach a loopback
// server of the test), the PDF is made all the same, and a report measured in
// pixels places an object at 96 pixels one inch right of the margin; an empty
// report gives a one-page PDF.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/report_printer.h"
#include "paint/print/pdf_output.h"
#include "platform/profile.h"
#include "tests/platform/printer_profile.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/web/compiled_report.h"

namespace {

namespace fs = std::filesystem;

// A loopback server that counts the connections it accepts.
class CountingServer {
public:
    // The zeroed address leaves the port at 0, so the system picks a free one and parallel runs do
    // not collide. The socket listens before the thread starts, so a connection made right after
    // construction waits in the queue.
    CountingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        // Reads back the port the system chose; without this port() would answer 0.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd wait{fd_, POLLIN, 0};
                // The limit of 100 milliseconds lets the loop look at stop_ again. A plain accept
                // would block with no client, and the destructor's join with it.
                if (poll(&wait, 1, 100) <= 0) continue;
                const int client = accept(fd_, nullptr, nullptr);
                if (client < 0) continue;
                ++connections_;
                // No reply is sent: the count alone tells that a request was attempted.
                close(client);
            }
        });
    }
    // The order matters: the thread polls fd_ until it ends, and a descriptor closed before the
    // join could be reused for another file. The join waits for about one poll at most.
    ~CountingServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int port_ = 0;
    // Atomic, as is the counter, because the server's thread and the test's thread share them
    // without a lock.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

class XslFoProcessorRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tabulaform-fopreal-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // A value inherited from the shell would otherwise decide which processor the tests run.
        unsetenv("ZV_FOP");
        setenv("ZV_FOP_SUPPRESSLOG", "1", 1);
    }
    void TearDown() override {
        unsetenv("ZV_FOP_SUPPRESSLOG");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(XslFoProcessorRun, AnAddressIsNotFetchedAndPixelsAreInches) {
    CountingServer server;
    // The port is known only at run time, so the address is put into the definition here; a fetch
    // of the picture would then raise this server's count.
    const std::u16string address = u"http://127.0.0.1:" + zvshrUtf8ToUtf16(std::to_string(server.port())) + u"/a.png";
    CompiledReport report(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
                          u"table(column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
                          u"column(band=detail id=1 x=\"96\" y=\"0\" width=\"200\" height=\"20\" font.face=\"Arial\" "
                          u"font.family=\"2\" font.height=\"-10\")\r\n"
                          u"bitmap(band=detail x=\"300\" y=\"0\" width=\"20\" height=\"20\" filename=\"" +
                          address + u"\")\r\nexport.pdf(method=1)\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"Marker"));
    const fs::path pdf = dir / "r.pdf";
    // The answer is the number of rows saved: 1 here and 0 for the empty report of the next test.
    EXPECT_EQ(tfSaveAsPdfFile(report.get(), zvshrUtf8ToUtf16(pdf.string())), 1)
        << (report.get()->pdfError ? zvshrUtf16ToUtf8(report.get()->pdfError) : "");
    EXPECT_EQ(server.connections(), 0);
    ASSERT_TRUE(fs::exists(pdf));
    // The margin is a quarter inch (18 points); 96 pixels one inch (72 points) more.
    const std::string box = testtools::run("pdftotext -bbox '" + pdf.string() + "' - | grep Marker");
    const size_t at = box.find("xMin=\"");
    ASSERT_NE(at, std::string::npos) << box;
    // The six characters of xMin=" are skipped, so atof starts at the number and stops at the
    // closing quote.
    EXPECT_NEAR(std::atof(box.c_str() + at + 6), 90.0, 1.0) << box;
}

TEST_F(XslFoProcessorRun, AnEmptyReportIsOnePage) {
    CompiledReport report(u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=300)\r\n"
                          u"table(column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
                          u"column(band=detail id=1 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"
                          u"export.pdf(method=1)\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    const fs::path pdf = dir / "empty.pdf";
    // Having no rows is a success that answers 0, not a failure, and the file is written all the
    // same.
    EXPECT_EQ(tfSaveAsPdfFile(report.get(), zvshrUtf8ToUtf16(pdf.string())), 0)
        << (report.get()->pdfError ? zvshrUtf16ToUtf8(report.get()->pdfError) : "");
    const std::string info = testtools::run("pdfinfo '" + pdf.string() + "' 2>&1");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // atoi passes over the blanks that pad the label from the number.
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), 1) << info;
}

// Two outputs come from one save: r.pdf, named by the caller, and printed.pdf, named in the
// printer's list entry. The page count is taken from the second, so it shows that the print took
// place.
TEST_F(XslFoProcessorRun, ThePrintFlagPrintsThePostScriptIntoAPdfPrintersFile) {
    const std::string printFile = (dir / "printed.pdf").string();
    const PFProfileReader previous =
        pftest::listPrinters({{u"PDF Printer", u"pdf," + zvshrUtf8ToUtf16(printFile)}});
    CompiledReport report(u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=300)\r\n"
                          u"table(column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
                          u"column(band=detail id=1 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"
                          u"export.pdf(method=1 xslfop.print=\"1\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"Printed"));
    tfReplaceRecordText(report.get(), report.get()->printerName, u"PDF Printer");
    const fs::path pdf = dir / "r.pdf";
    EXPECT_EQ(tfSaveAsPdfFile(report.get(), zvshrUtf8ToUtf16(pdf.string())), 1)
        << (report.get()->pdfError ? zvshrUtf16ToUtf8(report.get()->pdfError) : "");
    // The profile reader outlives the test, so it is put back before the checks below, which may
    // leave the function early.
    pfSetProfileReader(previous);
    const std::string info = testtools::run("pdfinfo '" + printFile + "' 2>&1");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), 1) << info;
}

}  // namespace
