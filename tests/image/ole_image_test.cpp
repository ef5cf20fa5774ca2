// OLE objects in compiled images: the stored data of each object travel in the
// binary blocks after the numbered ones, found by the object's binary index, in
// either byte order; images without binary blocks load as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_blob.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/ole_object.h"
#include "platform/little_endian.h"
#include "tabulaform.h"
#include "tests/image/image_support.h"
#include "tf_library.h"

using imagetest::Report;

namespace {

std::u16string definition(const std::u16string& objects) {
    return u"release 11;\r\ntabulaform(units=1)\r\nheader(height=40)\r\ndetail(height=60)\r\n"
           u"table(column=(type=long name=id dbname=\"t.id\"))\r\n" + objects;
}

TFOleRecord* oleNamed(TFReportRecord* record, const char16_t* name) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_OLE && std::u16string(o->name) == name) return reinterpret_cast<TFOleRecord*>(o);
    return nullptr;
}

std::string dataOf(const TFOleRecord* ole) {
    if (!ole || !ole->binaryData) return "<none>";
    return std::string(reinterpret_cast<const char*>(tfBlobBytes(ole->binaryData)), tfBlobSize(ole->binaryData));
}

void appendWord(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[4];
    pfPutU32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

TEST(OleImage, TheObjectTakesTheBinaryBlockOfItsIndexInEitherByteOrder) {
    Report original(definition(u"ole(name=pic band=detail x=\"1\" y=\"2\" height=\"50\" width=\"80\" binaryindex=2)\r\n"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    imagetest::SavedImage image = imagetest::saveImage(original.get());
    // An image without binary blocks loads; the object then has no data.
    Report plain(tfLoadMemory(image.bytes.data(), image.bytes.size()));
    ASSERT_NE(plain.get(), nullptr);
    EXPECT_EQ(dataOf(oleNamed(plain.get(), u"pic")), "<none>");

    appendWord(image.bytes, 3);
    for (const std::string block : {"first", "second", "third"}) {
        appendWord(image.bytes, uint32_t(block.size()));
        image.bytes.insert(image.bytes.end(), block.begin(), block.end());
    }
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "other byte order" : "same byte order");
        const std::vector<uint8_t> bytes = swapped ? imagetest::inOtherByteOrder(image) : image.bytes;
        Report loaded(tfLoadMemory(bytes.data(), bytes.size()));
        ASSERT_NE(loaded.get(), nullptr);
        TFOleRecord* ole = oleNamed(loaded.get(), u"pic");
        EXPECT_EQ(dataOf(ole), "second");
        EXPECT_EQ(ole->report, loaded.get());
        EXPECT_TRUE(loaded->oleFlags & TF_REPORT_OLE_OBJECTS);
    }
    // A binary part cut short is a damaged image.
    image.bytes.pop_back();
    EXPECT_EQ(tfLoadMemory(image.bytes.data(), image.bytes.size()), nullptr);
}

// Data given to an object without a binary index take the next free index, so they
// come back from the saved image (they would be lost under index 0).
TEST(OleImage, SavedDataComeBackAndAnObjectWithoutIndexTakesTheNextFreeOne) {
    Report original(definition(
        u"ole(name=a band=detail x=\"1\" y=\"2\" height=\"50\" width=\"80\" binaryindex=3)\r\n"
        u"ole(name=b band=detail x=\"100\" y=\"2\" height=\"50\" width=\"80\")\r\n"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    tfOleSetBinaryData(original.get(), oleNamed(original.get(), u"a"), "alpha", 5);
    tfOleSetBinaryData(original.get(), oleNamed(original.get(), u"b"), "beta", 4);
    EXPECT_EQ(oleNamed(original.get(), u"b")->binaryIndex, 4);
    const imagetest::SavedImage image = imagetest::saveImage(original.get());
    Report loaded(tfLoadMemory(image.bytes.data(), image.bytes.size()));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(dataOf(oleNamed(loaded.get(), u"a")), "alpha");
    EXPECT_EQ(dataOf(oleNamed(loaded.get(), u"b")), "beta");
    const std::u16string text = imagetest::written(loaded.get());
    EXPECT_NE(text.find(u"binaryindex=4 "), std::u16string::npos);
}

}  // namespace
