// Texts in the row store's two forms: one byte a unit where every unit fits a byte,
// UTF-16 otherwise. A text put in either form reads back the same on every road (the
// item read, rows as text, the filter, the sort, originals, the value file, saved
// files and change blobs); the passes over every row leave the one-byte form as it
// is, and the generic read widens it once, its pointer living as long as the value.
#include <gtest/gtest.h>

#include <unicode/coll.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/narrow_text.h"
#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "reportfile/tlr_operations.h"
#include "rows/item_access.h"
#include "rows/row_cells.h"
#include "rows/row_filter.h"
#include "rows/value_file.h"
#include "rows_fixture.h"
#include "sharing/change_blob.h"
#include "tests/tools/scratch_dir.h"
#include "tf_report_file.h"
#include "web/save_as.h"

namespace {

struct Form {
    const char* what;
    std::u16string text;
    bool narrow;   // kept one byte a unit
};

// The pool's largest text cell is 1024 bytes: 1023 bytes and a terminator, or 511
// UTF-16 units and one.
const std::vector<Form>& forms() {
    static const std::vector<Form> all = {
        {"empty", u"", true},
        {"ASCII", u"Anna Smith", true},
        {"Latin-1 above 0x7F", u"Caf\u00e9 \u0080\u00a0\u00ff", true},
        {"a unit at 0x100", u"ab\u0100", false},
        {"a unit above 0x100", u"\u20ac 5", false},
        {"a surrogate pair", u"x\U0001F600y", false},
        {"one byte a unit at the largest cell", std::u16string(1023, u'q'), true},
        {"one byte a unit past the largest cell", std::u16string(1024, u'\u00e4'), true},
        {"UTF-16 at the largest cell", std::u16string(511, u'\u0101'), false},
        {"UTF-16 past the largest cell", std::u16string(512, u'\u4e2d'), false},
    };
    return all;
}

// name holds the form's text; twin the same text, read generically once (so kept
// in UTF-16) for the filter to compare against; units its length.
const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(2000) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=char(2000) name=twin dbname=\"t.twin\" update=yes)"
    u" column=(type=long name=units dbname=\"t.units\" update=yes)"
    u" update=\"t\")";
constexpr uint32_t kName = 2, kTwin = 3;

// One row a form, ids 1 up, as a retrieve leaves them (unchanged rows).
void retrieve(RowsReport& r) {
    TFDataBuffer* p = r.primary();
    for (size_t i = 0; i < forms().size(); ++i) {
        const uint32_t row = uint32_t(i);
        const int32_t id = int32_t(i + 1), units = int32_t(forms()[i].text.size());
        p->MakeRowAt(row);
        ASSERT_TRUE(p->PutItem(row, 1, &id));
        ASSERT_TRUE(p->PutItem(row, kName, forms()[i].text.c_str()));
        ASSERT_TRUE(p->PutItem(row, kTwin, forms()[i].text.c_str()));
        ASSERT_TRUE(p->PutItem(row, 4, &units));
        p->ReleaseItem(kTwin, p->GetItem(row, kTwin));
    }
}

// The form index of a row (by its id).
size_t formOf(TFDataBuffer* b, uint32_t row) { return size_t(*static_cast<const int32_t*>(b->GetItem(row, 1)) - 1); }

bool keptNarrow(TFDataBuffer* b, uint32_t row, uint32_t column, bool original = false) {
    const TFCellStore s = b->cells();
    return tfCellText(s, tfValueImage(s, b->row(row), column, original), column).narrow;
}

// Every row's name keeps the form its text allows.
void expectFormsKept(TFDataBuffer* b, const char* after) {
    for (uint32_t row = 0; row < b->rowCount(); ++row) {
        const Form& f = forms()[formOf(b, row)];
        EXPECT_EQ(keptNarrow(b, row, kName), f.narrow) << f.what << " after " << after;
    }
}

std::u16string itemOf(RowsReport& r, uint32_t row, uint32_t column, bool original = false) {
    int isNull = 0;
    EXPECT_EQ(tfItemIsNull(r.table(), r.get(), 0, int32_t(row + 1), int32_t(column), original, &isNull), 0);
    if (isNull) return u"<null>";
    const void* value = r.primary()->GetItemOriginal(row, column, original);
    std::u16string text(static_cast<const char16_t*>(value));
    r.primary()->ReleaseItem(column, value);
    return text;
}

std::vector<std::u16string> split(const std::u16string& text, const std::u16string& by) {
    std::vector<std::u16string> parts;
    for (size_t at = 0;;) {
        const size_t end = text.find(by, at);
        parts.push_back(text.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at));
        if (end == std::u16string::npos) return parts;
        at = end + by.size();
    }
}

// The form indexes in the order of the primary rows.
std::vector<size_t> rowOrder(TFDataBuffer* b) {
    std::vector<size_t> order;
    for (uint32_t row = 0; row < b->rowCount(); ++row) order.push_back(formOf(b, row));
    return order;
}

// The form indexes sorted by the texts with `less`, ties in form order.
template <typename Less>
std::vector<size_t> expectedOrder(Less less) {
    std::vector<size_t> order(forms().size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return less(forms()[a].text, forms()[b].text); });
    return order;
}

// Widening runs in blocks of units with a shorter tail: every length around the block
// edges, with units above 0x7F, into room that held a longer text, gives each unit
// in its place and nothing after the terminator.
TEST(TextForms, WideningGivesEveryUnitAtEveryLength) {
    std::u16string room(100, u'x');
    for (size_t n = 41; n-- > 0;) {
        std::string bytes;
        for (size_t i = 0; i < n; ++i) bytes += char(0x41 + (i * 37 + n) % 0xBE);   // up to 0xFE
        const char16_t* wide = tfWidenedText({bytes.c_str(), true}, room);
        ASSERT_EQ(std::char_traits<char16_t>::length(wide), n) << n;
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(wide[i], char16_t(static_cast<unsigned char>(bytes[i]))) << n << " at " << i;
    }
}

TEST(TextForms, PassesOverEveryRowReadBothFormsInPlace) {
    RowsReport r(kTable);
    ASSERT_TRUE(r.get()) << r.error();
    retrieve(r);
    TFDataBuffer* p = r.primary();
    expectFormsKept(p, "the retrieve");

    // Rows as text: each name as it was put.
    char16_t* data = tfDescribeReport(r.get(), u"tabulaform.data");
    ASSERT_NE(data, nullptr);
    const std::vector<std::u16string> lines = split(data, u"\r\n");
    zvshrPoolFree(r.get()->heap, data);
    ASSERT_EQ(lines.size(), forms().size());
    for (size_t i = 0; i < forms().size(); ++i) {
        const std::vector<std::u16string> fields = split(lines[i], u"\t");
        ASSERT_EQ(fields.size(), 4u) << forms()[i].what;
        EXPECT_EQ(fields[1], forms()[i].text) << forms()[i].what;
    }
    expectFormsKept(p, "rows as text");

    // The filter reads each name as its UTF-16 twin reads: every row stays.
    for (const char16_t* filter : {u"name = twin and len(name) = units", u"twin = name + ''"}) {
        ASSERT_EQ(tfCompileFilter(r.get(), filter), 0);
        EXPECT_EQ(tfApplyFilter(r.get()), 0) << zvshrUtf16ToUtf8(filter);
    }
    ASSERT_EQ(tfCompileFilter(r.get(), u"mid(name, 2, 1) = 'n' or name like 'Caf%'"), 0);
    EXPECT_EQ(tfApplyFilter(r.get()), int32_t(forms().size() - 2));
    EXPECT_EQ(rowOrder(p), (std::vector<size_t>{1, 2}));
    ASSERT_EQ(tfCompileFilter(r.get(), u""), 0);
    tfApplyFilter(r.get());
    ASSERT_EQ(p->rowCount(), forms().size());
    expectFormsKept(p, "the filter");

    // The sort: by the root collation, and by code units.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    collator->setStrength(icu::Collator::TERTIARY);
    const auto collated = [&](const std::u16string& a, const std::u16string& b) {
        UErrorCode s = U_ZERO_ERROR;
        return collator->compare(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), s) == UCOL_LESS;
    };
    const auto byUnits = [](const std::u16string& a, const std::u16string& b) { return a < b; };
    ASSERT_EQ(DS_SetSort(r.get(), u"name a"), 1);
    EXPECT_EQ(DS_Sort(r.get()), 1);
    EXPECT_EQ(rowOrder(p), expectedOrder(collated));
    ASSERT_EQ(DS_SetSort(r.get(), u"name s"), 1);
    EXPECT_EQ(DS_Sort(r.get()), 1);
    EXPECT_EQ(rowOrder(p), expectedOrder(byUnits));
    ASSERT_EQ(DS_SetSort(r.get(), u"name ds"), 1);
    EXPECT_EQ(DS_Sort(r.get()), 1);
    std::vector<size_t> descending = expectedOrder([&](const std::u16string& a, const std::u16string& b) { return b < a; });
    EXPECT_EQ(rowOrder(p), descending);
    expectFormsKept(p, "the sort");
}

TEST(TextForms, AGenericReadWidensOnceAndItsTextLivesWithTheValue) {
    RowsReport r(kTable);
    retrieve(r);
    TFDataBuffer* p = r.primary();
    std::vector<const char16_t*> handed;
    for (uint32_t row = 0; row < p->rowCount(); ++row) {
        const Form& f = forms()[row];
        const auto* text = static_cast<const char16_t*>(p->GetItem(row, kName));
        EXPECT_EQ(std::u16string(text), f.text) << f.what;
        EXPECT_FALSE(keptNarrow(p, row, kName)) << f.what;
        EXPECT_EQ(p->GetItem(row, kName), text) << f.what << ": widened once";
        handed.push_back(text);
    }
    // Other rows come and go in the pool meanwhile: the texts handed out stay.
    for (int round = 0; round < 3; ++round) {
        const uint32_t row = p->rowCount();
        p->MakeRowAt(row);
        for (const Form& f : forms()) ASSERT_TRUE(p->PutItem(row, kTwin, f.text.c_str()));
        p->FreeItem(row, kTwin);
        p->FreeRowBlock(row);
        p->SetRowCount(row);
    }
    for (uint32_t row = 0; row < forms().size(); ++row) EXPECT_EQ(std::u16string(handed[row]), forms()[row].text);
}

TEST(TextForms, EachFormSurvivesOriginalsCopiesAndTheValueFile) {
    RowsReport r(kTable);
    retrieve(r);
    TFDataBuffer* p = r.primary();
    for (uint32_t row = 0; row < p->rowCount(); ++row) {
        const Form& f = forms()[row];
        // A kept copy stays in its form.
        p->KeepOriginal(row, kName);
        EXPECT_EQ(keptNarrow(p, row, kName, true), f.narrow) << f.what;
        EXPECT_EQ(itemOf(r, row, kName, true), f.text) << f.what;
        p->DropOriginal(row, kName);
        // A tracked change moves the value to the originals.
        ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 1, int32_t(row + 1), int32_t(kName), u"changed"), 0);
        EXPECT_EQ(keptNarrow(p, row, kName, true), f.narrow) << f.what;
    }
    const auto expectValues = [&](const char* where) {
        for (uint32_t row = 0; row < p->rowCount(); ++row) {
            EXPECT_EQ(itemOf(r, row, kName), u"changed") << where;
            EXPECT_EQ(itemOf(r, row, kName, true), forms()[row].text) << forms()[row].what << " " << where;
            EXPECT_EQ(itemOf(r, row, kTwin), forms()[row].text) << forms()[row].what << " " << where;
        }
    };
    expectValues("in memory");
    ASSERT_EQ(tfSetDataStorage(r.get(), 1), 0);
    expectValues("in the value file");
    ASSERT_EQ(tfSetDataStorage(r.get(), 0), 0);
    for (uint32_t row = 0; row < p->rowCount(); ++row)
        EXPECT_EQ(keptNarrow(p, row, kName, true), forms()[row].narrow) << forms()[row].what << " back in memory";
    expectValues("back in memory");
}

class TextFormFiles : public testtools::ScratchDirTest {
protected:
    TextFormFiles() : ScratchDirTest("text_forms_") {}
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(TextFormFiles, EachFormRoundTripsThroughSavedFilesAndChangeBlobs) {
    RowsReport r(kTable);
    retrieve(r);
    TFDataBuffer* p = r.primary();

    // A saved CSV: each name in the file's encoding, the same whichever form it is kept
    // in; the save leaves the one-byte forms as they are.
    const struct {
        const char* what;
        int32_t encoding;
        const char* cafe;   // how the Latin-1 form's first word is written
    } encodings[] = {
        {"UTF-8", ZV_ENCODING_UTF8, "Caf\xC3\xA9 "},
        {"code page 1252", ZV_ENCODING_ANSI, "Caf\xE9 "},
    };
    for (const auto& e : encodings) {
        const std::string name = std::string("rows-") + std::to_string(e.encoding) + ".csv";
        TFSaveRowsRequest csv(path(name), -3, e.encoding);
        ASSERT_EQ(tfRendererSaveAs(r.get(), csv), int32_t(forms().size())) << e.what;
        std::string expected = "id,name,twin,units\r\n";
        for (size_t i = 0; i < forms().size(); ++i) {
            std::string text;
            ASSERT_TRUE(zvshrEncodeText(forms()[i].text.data(), forms()[i].text.size(), e.encoding, text));
            expected += std::to_string(i + 1) + "," + text + "," + text + "," + std::to_string(forms()[i].text.size()) + "\r\n";
        }
        const std::string written = fileText(dir / name);
        EXPECT_EQ(written, expected) << e.what;
        EXPECT_NE(written.find(std::string("3,") + e.cafe), std::string::npos) << e.what;
        expectFormsKept(p, e.what);
    }

    // The report file.
    const std::u16string tlr = path("rows.tlr");
    ASSERT_EQ(tfSaveAsReportFile(r.get(), tlr.c_str()), int32_t(forms().size()));
    {
        TFReportRecord* loaded = tfLoadFile(tlr.c_str(), nullptr);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(tfLoadDataProg(tlr.c_str(), loaded), 0);
        TFDataBuffer* b = tfBufferByKind(loaded->table, TF_BUFFER_PRIMARY);
        ASSERT_EQ(b->rowCount(), forms().size());
        for (uint32_t row = 0; row < b->rowCount(); ++row) {
            EXPECT_EQ(keptNarrow(b, row, kName), forms()[row].narrow) << forms()[row].what << " loaded";
            EXPECT_EQ(std::u16string(static_cast<const char16_t*>(b->GetItem(row, kName))), forms()[row].text)
                << forms()[row].what << " loaded";
        }
        tfFree(loaded);
    }

    // A change blob: every row changed, its name kept as the original.
    for (uint32_t row = 0; row < p->rowCount(); ++row)
        ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 1, int32_t(row + 1), int32_t(kTwin), u"new"), 0);
    void* block = nullptr;
    int32_t rows = 0;
    const int32_t size = tfBuildChangeBlob(r.get(), &block, &rows);
    ASSERT_GT(size, 0);
    EXPECT_EQ(rows, int32_t(forms().size()));
    RowsReport other(kTable);
    ASSERT_EQ(tfApplyChangeBlob(other.get(), block, uint32_t(size)), 0);
    tfFreeChangeBlock(r.get(), block);
    ASSERT_EQ(other.primary()->rowCount(), forms().size());
    for (uint32_t row = 0; row < forms().size(); ++row) {
        EXPECT_EQ(itemOf(other, row, kName), forms()[row].text) << forms()[row].what << " merged";
        EXPECT_EQ(itemOf(other, row, kTwin, true), forms()[row].text) << forms()[row].what << " merged";
    }
}

}  // namespace
