// The rows of nested children in a report file: each parent row's children get back
// the rows saved for that row, keyed by the row's identifier when the rows carry their
// headers (a memory block) and by position otherwise, a stream stored under its name
// without underscores is still found, and two nested objects of different bands with
// the same number keep a stream each.
#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_retrieve.h"
#include "platform/storage.h"
#include "reportfile/memory_block.h"
#include "reportfile/tlr_operations.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "storage/storage_wrapper.h"
#include "tabulaform.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_datastore.h"
#include "tf_library.h"
#include "tf_report_file.h"

namespace {

const std::u16string kHead = u"release 11;\r\ndetail(height=20)\r\nsummary(height=60)\r\n";

const std::u16string kKid = kHead +
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=v dbname=\"v\"))\r\n"
    u"data(1, \"a\", 2, \"b\", 3, \"c\")\r\n";
const std::u16string kPal = kHead + u"table(column=(type=char(5) name=w dbname=\"w\"))\r\ndata(\"x\", \"y\")\r\n";

std::u16string nestedObject(const char16_t* band, const char16_t* dataObject) {
    return u"report(band=" + std::u16string(band) + u" x=\"0\" y=\"4\" height=\"40\" width=\"100\" dataobject=\"" +
           dataObject + u"\")\r\n";
}

// Five parent rows; the detail band's nested object shows "kid" (three rows of its
// own), the summary band's, numbered 1 in its band as well, shows "pal" (two rows).
const std::u16string kParent = kHead + u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3, 4, 5)\r\n" +
                               nestedObject(u"detail", u"kid") + nestedObject(u"summary", u"pal");

TFObjectRecord* nestedIn(const TFBandRecord* band) {
    for (TFObjectRecord* o = band->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_REPORT) return o;
    return nullptr;
}

// The rows the child of the nested object holds for the 0-based parent row, after
// the child was retrieved for it.
uint32_t childRows(TFReportRecord* parent, const TFBandRecord* band, int32_t row) {
    TFObjectRecord* object = nestedIn(band);
    if (!object || tfRetrieveNestedChildren(parent, object, row, true) != 1) return 1000;
    const TFNestedInstance* instance = tfGetNestedChildAt(parent, 0, row, band);
    return instance && instance->primary ? instance->primary->rowCount() : 1000;
}

class NestedData : public ::testing::Test {
protected:
    // One directory per case: the cases may run side by side.
    std::filesystem::path dir = scratchDir(std::string("nested_") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::u16string library, file;
    TFReportRecord* parent = nullptr;

    void SetUp() override {
        // The report keeps library names as given; the child's name is looked up in it.
        library = u16(dir / "kids.tfl");
        file = u16(dir / "saved.tlr");
        for (const auto& [name, text] : {std::pair{u"kid.tfo", kKid}, std::pair{u"pal.tfo", kPal}}) {
            TFReportRecord* child = tfCompile(text.c_str(), nullptr, nullptr, 0);
            ASSERT_NE(child, nullptr);
            ASSERT_EQ(tfSaveLibrary(child, library.c_str(), name), 1);
            tfFree(child);
        }
        parent = tfCompile(kParent.c_str(), nullptr, nullptr, 0);
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(tfSetUpWindowless(parent), 1);
        const char16_t* names[] = {library.c_str()};
        ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
        // Parent row r's detail child gets r rows more than the three of its own.
        for (int32_t row = 0; row < 5; ++row) {
            ASSERT_EQ(childRows(parent, parent->detailBand, row), 3u);
            TFNestedReport guard;
            TFReportRecord* child = guard.Bind(parent, 0, row, parent->detailBand, nestedIn(parent->detailBand));
            ASSERT_NE(child, nullptr);
            for (int32_t i = 0; i < row; ++i) ASSERT_GT(tfInsertRowAt(child, 0, TF_BUFFER_PRIMARY, 0), 0);
        }
        ASSERT_EQ(childRows(parent, parent->summaryBand, 0), 2u);
    }
    void TearDown() override {
        if (parent) DS_Destroy(parent);
        std::filesystem::remove_all(dir);
    }

    // The parent saved whole into a compound file.
    void saveCompound() {
        TFStorage* root = nullptr;
        ASSERT_EQ(tfCreateStorageFile(file.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
                  S_OK);
        EXPECT_EQ(tfSaveReportToStorage(root->storage(), parent, false), 5);
        EXPECT_EQ(root->Commit(0), S_OK);
        root->Release();
    }
    IStorage* openFile() {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(file.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
                  S_OK);
        return root;
    }
    // The report loaded from the file with its rows; the caller frees it.
    TFReportRecord* load() {
        TFReportRecord* loaded = tfLoadFile(file.c_str(), nullptr);
        EXPECT_NE(loaded, nullptr);
        if (loaded) {
            EXPECT_EQ(tfLoadDataProg(file.c_str(), loaded), 0);
        }
        return loaded;
    }
};

TEST_F(NestedData, RowsWithHeadersKeyTheirChildrenByIdentifier) {
    // Identifiers that are not the rows' positions, falling as the positions rise.
    TFDataBuffer* rows = tfBufferByKind(parent->table, TF_BUFFER_PRIMARY);
    for (uint32_t r = 0; r < 5; ++r) tfRenumberRow(rows->cells(), rows->row(r), 41 - 10 * r);
    void* block = nullptr;
    int32_t saved = 0;
    const int64_t size = tfSaveToMemoryBlock(parent->reportObject, &block, &saved);
    ASSERT_GT(size, 0);
    TFReportRecord* loaded = nullptr;
    IStorage* storage = nullptr;
    EXPECT_EQ(tfLoadFromMemoryBlock(nullptr, block, nullptr, size_t(size), &loaded, &storage), 3);
    zvshrPoolFree(parent->heap, block);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(tfLoadDataStorage(storage, loaded, 1), 0);
    EXPECT_FALSE(streamBytes(storage, u"neststg/datanest_42_1_1").empty()) << "row 0 keyed by its identifier 41";
    EXPECT_TRUE(streamBytes(storage, u"neststg/datanest_1_1_1").empty());
    for (int32_t row = 0; row < 5; ++row) EXPECT_EQ(childRows(loaded, loaded->detailBand, row), 3u + row) << row;
    EXPECT_EQ(childRows(loaded, loaded->summaryBand, 0), 2u);
    tfFree(loaded);
}

// Parent row 1's detail child, stored under another name: without the underscores it
// is found; under a name that is not its own the child has no rows (none of another
// row's, none of its definition's).
TEST_F(NestedData, AChildsStreamIsFoundUnderItsNameWithoutUnderscores) {
    struct Case {
        const char16_t* storedAs;
        uint32_t rows;
    };
    for (const Case& c : {Case{u"datanest211", 4}, Case{u"datanest_2_1_1_0", 0}}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.storedAs));
        saveCompound();
        IStorage* root = openFile();
        ASSERT_NE(root, nullptr);
        IStorage* nest = nullptr;
        ASSERT_EQ(root->lpVtbl->OpenStorage(root, u"neststg", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                            0, &nest),
                  S_OK);
        EXPECT_EQ(nest->lpVtbl->RenameElement(nest, u"datanest_2_1_1", c.storedAs), S_OK);
        nest->lpVtbl->Release(nest);
        root->lpVtbl->Release(root);

        TFReportRecord* loaded = load();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(childRows(loaded, loaded->detailBand, 1), c.rows);
        EXPECT_EQ(childRows(loaded, loaded->detailBand, 2), 5u);
        tfFree(loaded);
    }
}

TEST_F(NestedData, NestedObjectsOfTwoBandsWithOneNumberKeepAStreamEach) {
    saveCompound();
    IStorage* root = openFile();
    ASSERT_NE(root, nullptr);
    // The detail band's keeps the plain name, the summary band's has its slot added.
    EXPECT_FALSE(streamBytes(root, u"neststg/datanest_1_1_1").empty());
    EXPECT_FALSE(streamBytes(root, u"neststg/datanest_1_1_1_b8").empty());
    root->lpVtbl->Release(root);

    TFReportRecord* loaded = load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(childRows(loaded, loaded->detailBand, 0), 3u);
    EXPECT_EQ(childRows(loaded, loaded->summaryBand, 0), 2u);
    tfFree(loaded);
}

}  // namespace
