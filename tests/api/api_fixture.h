// Reports for the function-table tests: a window-less DataStore compiled from a
// definition with its rows, the three table objects, and a record whose report
// object is taken away for the length of a call.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "model/report_record.h"
#include "tf_external_functions.h"
#include "tf_graph_functions.h"
#include "tf_semantic_functions.h"

namespace apitest {

constexpr const char16_t* kStaff =
    u"release 11;\r\ndetail(height=20)\r\nheader(height=30)\r\nsummary(height=12)\r\nfooter(height=8)\r\n"
    u"table(column=(type=long name=id dbname=\"staff.id\" key=yes update=yes)\r\n"
    u" column=(type=char(20) name=name dbname=\"staff.name\" update=yes)\r\n"
    u" column=(type=decimal(2) name=salary dbname=\"staff.salary\")\r\n"
    u" retrieve=\"select id, name, salary from staff\" update=\"staff\")\r\n"
    u"group(level=1 header.height=14 trailer.height=6 by=(\"id\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=id_obj)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"80\" tabsequence=32766 name=name_obj)\r\n"
    u"compute(band=detail x=\"140\" y=\"0\" height=\"16\" width=\"40\" expression=\"id * 2\" name=twice)\r\n"
    u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"40\" text=\"Id\" name=id_t)\r\n"
    u"data(1, \"Ann\", 10.5, 2, \"Bob\", 20.25, 3, \"Cy\", 30)\r\n";

class ApiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A window-less DataStore of the definition (failing the test when it does not
    // compile); freed at the end of the test.
    TFReportRecord* dataStore(const std::u16string& definition = kStaff);

    IZV_TF_SemanticFunctions* semantic = nullptr;
    IZV_TF_ExternalFunctions* external = nullptr;
    IZV_TF_GraphFunctions* graph = nullptr;

private:
    std::vector<TFReportRecord*> records_;
};

// Takes the record's report object away while it lives.
class WithoutReportObject {
public:
    explicit WithoutReportObject(TFReportRecord* record) : record_(record), kept_(record->reportObject) {
        record->reportObject = nullptr;
    }
    ~WithoutReportObject() { record_->reportObject = kept_; }

private:
    TFReportRecord* record_;
    TFTabulaform* kept_;
};

}  // namespace apitest
