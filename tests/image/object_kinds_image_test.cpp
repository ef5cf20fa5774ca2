// Every layout object kind in a compiled image: saved into a report library and
// loaded again it writes the same definition, also from an image in the other byte
// order, and the blob columns come back presented by their objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"
#include "tests/image/image_support.h"
#include "tf_library.h"

namespace fs = std::filesystem;
using imagetest::Report;

namespace {

// Runs two definition files through a library and through a byte-swapped image in memory, then
// compares the written text, the image bytes and the column presenters with the original report. A
// third test spoils one object's column number in the record and expects the load to refuse the
// image. Reports are compiled from the files anew in each test, so a change to a record stays
// within its test.
const char* const kFiles[] = {TF_TEST_DATA "/objects/shapes.tfs", TF_TEST_DATA "/objects/presenters.tfs"};

TEST(ObjectKindsImage, EveryKindComesBackFromALibraryWritingTheSameText) {
    std::string templ = (fs::temp_directory_path() / "tfkindsXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::u16string library = zvshrUtf8ToUtf16((fs::path(templ) / "kinds.tfl").string());
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        Report original(imagetest::readDefinition(file));
        ASSERT_NE(original.get(), nullptr) << original.error();
        ASSERT_EQ(tfSaveLibrary(original.get(), library.c_str(), u"kinds.tfo"), 1);
        // Asked for as "kinds", the entry saved as "kinds.tfo" is found by the added extension.
        // Both files use the same entry, so the second save replaces the first.
        const char16_t* libraries[] = {library.c_str()};
        Report loaded(tfLoadLibrary(libraries, 1, u"kinds", nullptr));
        ASSERT_NE(loaded.get(), nullptr);
        EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(imagetest::written(original.get())));
    }
    fs::remove_all(templ);
}

TEST(ObjectKindsImage, AnImageInTheOtherByteOrderLoadsTheSameObjects) {
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        Report original(imagetest::readDefinition(file));
        ASSERT_NE(original.get(), nullptr) << original.error();
        const imagetest::SavedImage image = imagetest::saveImage(original.get());
        const std::vector<uint8_t> swapped = imagetest::inOtherByteOrder(image);
        // Without a real difference the test would only repeat the load in the native byte order.
        ASSERT_NE(swapped, image.bytes);
        Report loaded(tfLoadMemory(swapped.data(), swapped.size()));
        ASSERT_NE(loaded.get(), nullptr);
        // The loaded report saves in the native order again, so equal bytes show that each stored
        // value was turned back correctly.
        EXPECT_EQ(imagetest::saveImage(loaded.get()).bytes, image.bytes);
        EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(imagetest::written(original.get())));
        EXPECT_EQ(loaded->state2, original->state2);
        // Starts at 1, leaving out descriptor 0.
        for (uint16_t c = 1; c < original->table->descriptorCount; ++c) {
            const TFObjectRecord* presenter = loaded->table->columns[c].presenter;
            EXPECT_EQ(presenter != nullptr, original->table->columns[c].presenter != nullptr) << c;
            if (presenter) {
                // The presenter must be an object of the loaded report's own detail band, not
                // merely non-null.
                EXPECT_EQ(presenter->band, loaded->detailBand) << c;
            }
        }
    }
}

TEST(ObjectKindsImage, AnInkPictureWhoseColumnIsNoBlobColumnIsRefused) {
    Report original(imagetest::readDefinition(TF_TEST_DATA "/objects/presenters.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    // The cast holds only while the ink picture is the last detail object in the file; the kind is
    // asserted before columnId is written.
    auto* ink = reinterpret_cast<TFInkPicRecord*>(original->detailBand->lastObject);
    ASSERT_EQ(ink->header.kind, TF_OBJ_INKPIC);
    ink->columnId = 1;   // a long column
    // Saving accepts the wrong column number; it is the load that refuses it.
    const imagetest::SavedImage image = imagetest::saveImage(original.get());
    EXPECT_EQ(tfLoadMemory(image.bytes.data(), image.bytes.size()), nullptr);
    ink->columnId = 3;
}

} // namespace
