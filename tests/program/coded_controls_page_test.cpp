// Radio buttons and check boxes of a written interactive page, clicked in a browser:
// a radio button gives the data value of its code-table entry, a check box the
// column's on or off value (held as the column's type), and those values are what
// the page posts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/program/in_process_run.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/scratch_dir.h"

namespace {

// Text and number columns of each kind; the text check box's on value holds a quote
// and a tilde, which the page's script and the context must each carry.
const char* const kDefinition =
    "release 11;\r\ntabulaform(units=1 htmltf=yes)\r\nheader(height=28)\r\ndetail(height=40)\r\n"
    "table(column=(type=long name=id dbname=\"id\" key=yes)\r\n"
    " column=(type=char(10) name=grade dbname=\"grade\" values=\"Low\tL/Mid\tM/High\tH/\")\r\n"
    " column=(type=char(4) name=active dbname=\"active\")\r\n"
    " column=(type=number name=level dbname=\"level\" values=\"One\t1/Two\t2/\")\r\n"
    " column=(type=number name=flag dbname=\"flag\"))\r\n"
    "column(band=detail id=1 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=0)\r\n"
    "column(band=detail id=2 name=grade x=\"44\" y=\"0\" height=\"36\" width=\"200\" tabsequence=10"
    " radiobuttons.columns=3)\r\n"
    "column(band=detail id=3 name=active x=\"250\" y=\"0\" height=\"16\" width=\"80\" tabsequence=20"
    " checkbox.text=\"on\" checkbox.on=\"Y'~~\" checkbox.off=\"N\")\r\n"
    "column(band=detail id=4 name=level x=\"340\" y=\"0\" height=\"36\" width=\"120\" tabsequence=30"
    " radiobuttons.columns=2)\r\n"
    "column(band=detail id=5 name=flag x=\"470\" y=\"0\" height=\"16\" width=\"60\" tabsequence=40"
    " checkbox.text=\"f\" checkbox.on=\"1\" checkbox.off=\"0\")\r\n"
    "htmlgen(selfLink=\"page.cgi\" pageSize=\"10\" generateJavaScript=\"yes\")\r\n"
    "button(name=update band=header x=\"0\" y=\"2\" height=\"24\" width=\"60\" text=\"Update\" action=\"13\")\r\n";

// Clicks as a user does (the control takes the focus first, and leaves it after);
// reports the row's values after each step and what the page posts.
const char* const kDriver = R"(
var data = document.forms['htmltf_dataForm'], submit = document.forms['htmltf_submitForm'];
var posted = '';
submit.submit = function () { posted = submit.elements['htmltf_context'].value; };
function click(e) {
  e.dispatchEvent(new FocusEvent('focus'));
  e.click();
  e.dispatchEvent(new FocusEvent('blur'));
}
function values() { var r = htmltf.rows[0]; return JSON.stringify([r[2], r[3], r[4], r[5]]); }
var found = {before: values()};
click(data.elements['htmltf_grade_0'][2]);
click(data.elements['active_0']);
click(data.elements['htmltf_level_0'][1]);
click(data.elements['flag_0']);
found.on = values();
click(data.elements['flag_0']);
click(data.elements['flag_0']);
click(data.elements['active_0']);
found.off = values();
click(data.elements['active_0']);
data.elements['update'].click();
found.posted = posted;
tfReport(found);
)";

class CodedControlsPage : public testtools::ScratchDirTest {
protected:
    CodedControlsPage() : ScratchDirTest("tf_coded_controls_") {}
};

TEST_F(CodedControlsPage, ClicksGiveTheCodedValues) {
    const std::string report = (dir / "coded.tfs").string(), page = (dir / "page.html").string();
    std::ofstream(report, std::ios::binary) << kDefinition;
    const auto saved = programtest::runInProcess({report, "--insert", "0", "--set", "1", "id", "1", "--set", "1",
                                                  "grade", "L", "--set", "1", "active", "N", "--set", "1", "level",
                                                  "1", "--set", "1", "flag", "0", "--save-as", "html", page});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::string text = testtools::slurpFile(page);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    auto findings = testtools::runBrowserPages(dir, {{"page", "", kDriver, text}});
    auto& found = findings["page"];
    EXPECT_EQ(found["errors"], "");
    EXPECT_EQ(found["before"], R"(["L","N",1,0])");
    EXPECT_EQ(found["on"], R"(["H","Y'~",2,1])");
    EXPECT_EQ(found["off"], R"(["H","N",2,1])");
    EXPECT_NE(found["posted"].find("(2 0 'H')"), std::string::npos) << found["posted"];
    EXPECT_NE(found["posted"].find("(3 0 'Y~'~~')"), std::string::npos) << found["posted"];
    EXPECT_NE(found["posted"].find("(4 0 '2')"), std::string::npos) << found["posted"];
    EXPECT_NE(found["posted"].find("(5 0 '1')"), std::string::npos) << found["posted"];
}

}  // namespace
