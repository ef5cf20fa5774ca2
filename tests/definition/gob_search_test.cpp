// The search of layout objects over the bands: its band order and the kind filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/gob_search.h"
#include "tabulaform.h"

namespace {

const char16_t* kPlace = u" x=\"1\" y=\"2\" height=\"3\" width=\"4\" ";

// A report with one named text in every band the definition text can place objects
// in, written in an order other than the search's; the layer bands are added after.
std::u16string definition() {
    std::u16string text =
        u"release 11;\r\nheader(height=10)\r\nheader[2](height=10)\r\ndetail(height=20)\r\n"
        u"summary(height=10)\r\nfooter(height=10)\r\n"
        u"table(column=(type=char(10) name=a dbname=\"t.a\"))\r\n"
        u"group(level=1 header.height=10 trailer.height=10 by=(1))\r\n"
        u"group(level=2 header.height=10 trailer.height=10 by=(1))\r\n";
    struct Placed { const char16_t* band; const char16_t* name; };
    const Placed objects[] = {{u"trailer.2", u"g2_trailer"}, {u"summary", u"summary"}, {u"header.2", u"g2_header"},
                              {u"detail", u"detail"},        {u"header[2]", u"header2"}, {u"footer", u"footer"},
                              {u"trailer.1", u"g1_trailer"}, {u"header[1]", u"header1"}, {u"header.1", u"g1_header"}};
    for (const Placed& o : objects)
        text += u"text(band=" + std::u16string(o.band) + kPlace + u"text=\"t\" name=" + o.name + u")\r\n";
    return text + u"column(band=detail id=1" + kPlace + u"name=col)\r\n";
}

// A layer band holding one named object of the kind.
TFBandRecord* layer(TFReportRecord* record, const char16_t* name, uint16_t kind) {
    TFBandRecord* band = tfNewBandRecord(record->heap, 0, 0);
    auto* object = static_cast<TFObjectRecord*>(zvshrPoolAlloc(record->heap, sizeof(TFObjectRecord), 0));
    object->name = zvshrPoolStrDup(record->heap, name, 0);
    object->kind = kind;
    object->band = band;
    band->firstObject = band->lastObject = object;
    return band;
}

bool collect(TFReportRecord*, TFObjectRecord* object, void* argument) {
    static_cast<std::vector<std::string>*>(argument)->push_back(object->name ? zvshrUtf16ToUtf8(object->name) : "?");
    return false;
}

bool isNamed(TFReportRecord*, TFObjectRecord* object, void* argument) {
    return object->name && zvshrUtf16ToUtf8(object->name) == *static_cast<std::string*>(argument);
}

bool isNamedOrDetail(TFReportRecord* record, TFObjectRecord* object, void* argument) {
    return isNamed(record, object, argument) || (object->name && zvshrUtf16ToUtf8(object->name) == "detail");
}

TEST(GobSearch, VisitsTheBandsInTheirFixedOrder) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition().c_str(), error, nullptr, 0);
    ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
    record->foregroundBand = layer(record, u"front", TF_OBJ_TEXT);
    record->backgroundBand = layer(record, u"back", TF_OBJ_COLUMN);
    std::vector<std::string> seen;
    EXPECT_EQ(tfFindGob(record, &seen, collect, 0), nullptr);
    const std::vector<std::string> order = {"front",     "header1",    "header2",   "detail",     "col",
                                            "footer",    "summary",    "g1_header", "g1_trailer", "g2_header",
                                            "g2_trailer", "back"};
    ASSERT_EQ(seen.size(), order.size());
    EXPECT_EQ(seen, order);

    seen.clear();
    tfFindGob(record, &seen, collect, TF_OBJ_COLUMN);
    EXPECT_EQ(seen, (std::vector<std::string>{"col", "back"}));

    // Accepted in the foreground and in the detail band: the foreground one is found.
    std::string wanted = "front";
    EXPECT_EQ(tfFindGob(record, &wanted, isNamedOrDetail, 0), record->foregroundBand->firstObject);
    wanted = "detail";
    TFObjectRecord* found = tfFindGob(record, &wanted, isNamed, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->band, record->detailBand);
    tfFree(record);
}

}  // namespace
