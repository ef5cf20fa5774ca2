// The references of a column key group's copies rewritten against each other: a
// column reference of a template column becomes the column its copy shows, once; a
// name of a template object its copy's name; shared values are left to the copy that
// owns them; an object without references is not kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "crosstab/crosstab_ref_tracker.h"
#include "definition/request_engine.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// Columns a, b, c and d; column objects a and c, a computed field k; and the copies a
// rebuild would make of them for a second group: a2 of a (showing column 3), c2 of c
// (column 4), k2 of k, and texts over the group.
constexpr const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=char(10) name=b dbname=\"b\")"
    u" column=(type=char(10) name=c dbname=\"c\") column=(type=char(10) name=d dbname=\"d\"))\r\n"
    u"column(band=detail id=1 name=a x=\"0\" y=\"0\" height=\"10\" width=\"10\" color=\"0~tif(a = 'x', 1, 0)\")\r\n"
    u"column(band=detail id=3 name=c x=\"20\" y=\"0\" height=\"10\" width=\"10\")\r\n"
    u"compute(band=detail name=k x=\"40\" y=\"0\" height=\"10\" width=\"10\" expression=\"a + c\")\r\n"
    u"column(band=detail id=3 name=a2 x=\"60\" y=\"0\" height=\"10\" width=\"10\" color=\"0~tif(a = 'y', 1, 0)\")\r\n"
    u"column(band=detail id=4 name=c2 x=\"80\" y=\"0\" height=\"10\" width=\"10\")\r\n"
    u"compute(band=detail name=k2 x=\"100\" y=\"0\" height=\"10\" width=\"10\" expression=\"a + c\")\r\n"
    u"text(band=detail name=t2 x=\"120\" y=\"0\" height=\"10\" width=\"10\" text=\"x~tk + a\")\r\n"
    u"text(band=detail name=s2 x=\"140\" y=\"0\" height=\"10\" width=\"10\" text=\"x~ta\")\r\n"
    u"text(band=detail name=plain2 x=\"160\" y=\"0\" height=\"10\" width=\"10\" text=\"plain\")\r\n";

std::vector<uint16_t> columnsRead(const TFAttrValue* value) {
    std::vector<const TFExprColumnRef*> refs;
    tfCollectExprColumnRefs(&refs, value ? value->expr : nullptr);
    std::vector<uint16_t> out;
    for (const TFExprColumnRef* ref : refs) out.push_back(ref->column);
    return out;
}

std::vector<std::string> namesRead(const TFAttrValue* value) {
    std::vector<const TFExprNamedRef*> refs;
    tfCollectExprNamedRefs(&refs, value ? value->expr : nullptr);
    std::vector<std::string> out;
    for (const TFExprNamedRef* ref : refs) out.push_back(zvshrUtf16ToUtf8(ref->name));
    return out;
}

TEST(CrosstabRefTracker, EachReferenceIsRewrittenOnceToTheCopyOfWhatItRead) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    ASSERT_EQ(tfSetUpWindowless(record), 1);
    auto object = [&](const char16_t* name) { return tfFindLayoutObject(record, name); };
    auto* s2 = reinterpret_cast<TFTextRecord*>(object(u"s2"));
    // The text s2 shares its expression with another copy: that copy looks at it.
    s2->text->shared = 1;
    const std::vector<TFTableColumn> definition(record->table->columns,
                                                record->table->columns + record->table->descriptorCount);

    TFCrosstabRefTracker tracker;
    tracker.Init(record, &definition);
    tracker.AddObject(object(u"t2"), nullptr);
    tracker.AddObject(object(u"s2"), nullptr);
    tracker.AddObject(object(u"plain2"), nullptr);
    EXPECT_EQ(tracker.count(), 1u) << "only t2 holds references of its own";
    tracker.AddObject(object(u"a2"), object(u"a"));
    tracker.AddObject(object(u"k2"), object(u"k"));
    // a's copy reads column 3 now; c's copy (column 4) must not move that reference
    // on, though column 3 is c in the definition.
    tracker.AddObject(object(u"c2"), object(u"c"));
    EXPECT_EQ(tracker.count(), 4u);

    auto* a2 = reinterpret_cast<TFColumnRecord*>(object(u"a2"));
    auto* t2 = reinterpret_cast<TFTextRecord*>(object(u"t2"));
    auto* k2 = reinterpret_cast<TFComputeRecord*>(object(u"k2"));
    EXPECT_EQ(columnsRead(a2->color), std::vector<uint16_t>{3}) << "its own colour reads the copy's column";
    EXPECT_EQ(columnsRead(t2->text), std::vector<uint16_t>{3});
    EXPECT_EQ(namesRead(t2->text), std::vector<std::string>{"k2"});
    EXPECT_EQ(columnsRead(s2->text), std::vector<uint16_t>{1}) << "a shared value is not looked at";
    EXPECT_EQ(columnsRead(k2->expression), (std::vector<uint16_t>{1, 3})) << "a computed field's own expression "
                                                                             "is the caller's to hand in";
    tracker.Free();
    EXPECT_EQ(tracker.count(), 0u);
    s2->text->shared = 0;
    DS_Destroy(record);
}

} // namespace
