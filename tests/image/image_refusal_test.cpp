// Images that do not hold together are refused whole: no report, no heap left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definition/image_layout.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"
#include "platform/little_endian.h"
#include "tests/image/image_support.h"
#include "tabulaform.h"
#include "tf_library.h"

namespace {

using Blocks = std::vector<std::vector<uint8_t>>;

// The tests save a compiled report as an image, damage a chosen field and expect the loader to
// return null with the live heap and report counts unchanged. `blocksOf` cuts the image into its
// length-prefixed blocks, `firstOf` finds a block to damage, and `imageOf` joins the blocks again
// under the 12-byte header. Block numbers start at 1 and the vectors at 0, so block n is found at
// index n - 1, and a link of 0 means no block. Because the count and lengths are computed anew on
// joining, a damaged block reaches the loader in a well-framed stream.
Blocks blocksOf(const std::vector<uint8_t>& image) {
    Blocks blocks(pfGetU32(image.data() + 8));
    for (uint32_t n = 1; n <= blocks.size(); ++n) {
        const imagetest::BlockAt at = imagetest::findBlock(image, n);
        blocks[n - 1].assign(image.begin() + long(at.offset), image.begin() + long(at.offset + at.size));
    }
    return blocks;
}

// Only the first 12 bytes of `header` are used, so a whole image may be passed as well. The count
// at offset 8 and each length come from the blocks as they now are: a band block cut from 64 to 63
// bytes is announced as 63, and an empty list gives a bare header with count 0.
std::vector<uint8_t> imageOf(const std::vector<uint8_t>& header, const Blocks& blocks) {
    std::vector<uint8_t> out(header.begin(), header.begin() + 12);
    pfPutU32(out.data() + 8, uint32_t(blocks.size()));
    for (const auto& block : blocks) {
        uint8_t length[4];
        pfPutU32(length, uint32_t(block.size()));
        out.insert(out.end(), length, length + 4);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// The number (from 1) of the first block of the kind whose bytes satisfy `match`.
uint32_t firstOf(const imagetest::SavedImage& image, const Blocks& blocks, TFImageBlockKind kind,
                 const std::function<bool(const std::vector<uint8_t>&)>& match = nullptr) {
    // `kinds` and `blocks` run in parallel, one entry for each block. The result is the index plus
    // one, which leaves 0 free to mean that nothing matched; callers must check for it before they
    // subtract one.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (image.kinds[i] == kind && (!match || match(blocks[i]))) return uint32_t(i + 1);
    return 0;
}

// Holds one compiled report, its saved image and the image's blocks for each test. The report
// stays alive throughout, so the live counts are not zero and can only be compared with a
// baseline.
class ImageRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        report = std::make_unique<imagetest::Report>(imagetest::readDefinition(TF_TEST_DATA "/image/everything.tfs"));
        ASSERT_NE(report->get(), nullptr) << report->error();
        image = imagetest::saveImage(report->get());
        blocks = blocksOf(image.bytes);
    }

    // Loads the bytes and expects a refusal that leaves no heap and no report.
    void expectRefused(const std::vector<uint8_t>& bytes, const std::string& what) {
        // Taken right before the load, so that the fixture's own report and heap are part of both
        // sides of the comparison.
        const size_t heaps = zvshrHeapLiveCount(), reports = zvshrLiveCount();
        TFReportRecord* loaded = tfLoadMemory(bytes.data(), bytes.size());
        EXPECT_EQ(loaded, nullptr) << what;
        // Reached only when the expectation above has failed; freeing the report keeps one wrong
        // load from upsetting the counts of the cases that follow.
        if (loaded) tfFree(loaded);
        EXPECT_EQ(zvshrHeapLiveCount(), heaps) << what;
        EXPECT_EQ(zvshrLiveCount(), reports) << what;
    }

    std::unique_ptr<imagetest::Report> report;
    imagetest::SavedImage image;
    Blocks blocks;
};

TEST_F(ImageRefusal, DamagedImagesAreRefusedWhole) {
    // The unchanged image loads, so each refusal below is the damage's.
    TFReportRecord* good = tfLoadMemory(image.bytes.data(), image.bytes.size());
    ASSERT_NE(good, nullptr);
    tfFree(good);

    const uint32_t band = firstOf(image, blocks, TF_IMAGE_BAND);
    const uint32_t string = firstOf(image, blocks, TF_IMAGE_STRING);
    const uint32_t group = firstOf(image, blocks, TF_IMAGE_GROUP);
    // The first four bytes of an object block are its next link. One that is set is wanted, so
    // that the cases below redirect a link in use.
    const uint32_t object = firstOf(image, blocks, TF_IMAGE_OBJECT, [](const std::vector<uint8_t>& b) {
        return pfGetU32(b.data()) != 0;   // one with a next object
    });
    // The opcode is the first two bytes, and the block number that the self-reference case
    // overwrites stands at offset 4.
    const uint32_t binary = firstOf(image, blocks, TF_IMAGE_NODE, [](const std::vector<uint8_t>& b) {
        return b.size() == 12 && pfGetU16(b.data()) <= 5;   // a comparison of numbers
    });
    const uint32_t arguments = firstOf(image, blocks, TF_IMAGE_ARGUMENTS);
    // A kind that is missing gives 0, and the cases would then index the block vector at -1.
    ASSERT_TRUE(band && string && group && object && binary && arguments);
    // Blocks are numbered up to this count, so count + 1 is the smallest number that names no
    // block.
    const uint32_t count = uint32_t(blocks.size());

    struct Case {
        const char* what;
        // Takes both parts by reference, since some cases change the signature or version in the
        // header and the others change the blocks.
        std::function<void(std::vector<uint8_t>& header, Blocks& b)> damage;
    };
    // Each case breaks one rule and leaves the rest as saved. Block 1 holds the report's own
    // links: offset 28 names the table and offset 40 the detail band, whose number is copied to
    // offset 36 to place one band twice. A list is made to loop in the shortest way, by writing a
    // block's own number into its next link at offset 0: if the band is block 5, b[4] starts with
    // 5.
    const Case cases[] = {
        {"version 1099", [](std::vector<uint8_t>& h, Blocks&) { h[5] = '9', h[6] = '9', h[4] = '0'; }},
        {"another signature", [](std::vector<uint8_t>& h, Blocks&) { h[0] = 'X'; }},
        {"no blocks at all", [](std::vector<uint8_t>&, Blocks& b) { b.clear(); }},
        {"a block number past the count", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[0].data() + 28, count + 1); }},
        {"a band block of 63 bytes", [&](std::vector<uint8_t>&, Blocks& b) { b[band - 1].pop_back(); }},
        {"a string without its terminator",
         [&](std::vector<uint8_t>&, Blocks& b) { pfPutU16(b[string - 1].data() + b[string - 1].size() - 2, 'x'); }},
        {"a node naming itself", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[binary - 1].data() + 4, binary); }},
        {"a count past its block", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU16(b[group - 1].data() + 22, 9); }},
        {"an argument count past its block",
         [&](std::vector<uint8_t>&, Blocks& b) { pfPutU16(b[arguments - 1].data(), 3); }},
        {"a band used as the table", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[0].data() + 28, band); }},
        {"one band in two places",
         [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[0].data() + 36, pfGetU32(b[0].data() + 40)); }},
        {"an object list that loops", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[object - 1].data(), object); }},
        {"a previous link that disagrees", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[object - 1].data() + 4, 1); }},
        {"a header band list that loops",
         [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[band - 1].data(), band); }},
        {"a group list that loops", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[group - 1].data(), group); }},
        {"an object of an unknown kind", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU16(b[object - 1].data() + 32, 99); }},
        {"an unknown opcode", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU16(b[binary - 1].data(), 9999); }},
        {"no detail band", [&](std::vector<uint8_t>&, Blocks& b) { pfPutU32(b[0].data() + 40, 0); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> header(image.bytes.begin(), image.bytes.begin() + 12);
        // Every case starts from fresh copies of header and blocks, so damage does not add up from
        // one case to the next.
        Blocks damaged = blocks;
        c.damage(header, damaged);
        expectRefused(imageOf(header, damaged), c.what);
    }
}

TEST_F(ImageRefusal, AnImageCutShortIsRefusedAtEveryLength) {
    // Steps of 7 move the cut through all four positions within a four-byte field (0, 7, 14 and 21
    // leave 0, 3, 2 and 1), so it lands inside numbers as well as between them. The full length is
    // left out, because that image is valid.
    for (size_t cut = 0; cut < image.bytes.size(); cut += 7) {
        std::vector<uint8_t> part(image.bytes.begin(), image.bytes.begin() + long(cut));
        expectRefused(part, "cut at " + std::to_string(cut));
    }
    expectRefused({}, "nothing");
    // A null pointer with a size other than zero must be refused for the pointer itself, as the
    // size gives no reason to.
    EXPECT_EQ(tfLoadMemory(nullptr, 100), nullptr);
}

TEST_F(ImageRefusal, ABlockCountBeyondTheBytesIsRefusedBeforeAnythingIsRead) {
    std::vector<uint8_t> bytes = image.bytes;
    // Only the count changes. Each block needs at least its four-byte length, so 2,147,483,647
    // blocks would take more than 8 GB; the loader has to compare the count with the size it was
    // given before it sets memory aside by it.
    pfPutU32(bytes.data() + 8, 0x7FFFFFFF);
    expectRefused(bytes, "a count of two thousand million blocks");
}

} // namespace

namespace {

// A chain of XML templates loads only as it was saved: each next link names a fresh
// template whose previous link names the one before.
TEST(ImageRefusalXml, BrokenTemplateChainsAreRefusedWhole) {
    imagetest::Report report(imagetest::readDefinition(TF_TEST_DATA "/image/xml_settings.tfs"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const imagetest::SavedImage image = imagetest::saveImage(report.get());
    const Blocks blocks = blocksOf(image.bytes);
    const uint32_t exportBlock = firstOf(image, blocks, TF_IMAGE_XMLEXPORT);
    ASSERT_NE(exportBlock, 0u);
    // The export settings keep the number of the first template at offset 20. A template keeps its
    // next link at offset 0 and its previous link at offset 4.
    const uint32_t first = pfGetU32(blocks[exportBlock - 1].data() + 20);
    ASSERT_NE(first, 0u);
    const uint32_t second = pfGetU32(blocks[first - 1].data());
    ASSERT_NE(second, 0u);
    // A number within range whose block has the wrong kind, so a check of the range alone would
    // let it pass.
    const uint32_t someString = firstOf(image, blocks, TF_IMAGE_STRING);
    // One patch: `value` is written as a 32-bit number at `offset` within the block numbered
    // `block`.
    struct Case {
        const char* what;
        uint32_t block;
        uint32_t offset;
        uint32_t value;
    };
    // In the saved chain the first template's next is the second. Pointing the second's next back
    // at the first closes a ring that a loader following next links would never leave. The two
    // previous-link cases keep the next links intact, so only a check of the backward links can
    // catch them.
    const Case cases[] = {
        {"the second template's next is the first", second, 0, first},
        {"the second template's previous is missing", second, 4, 0},
        {"the first template names a previous one", first, 4, second},
        {"the export settings' first template is a string", exportBlock, 20, someString},
    };
    TFReportRecord* good = tfLoadMemory(image.bytes.data(), image.bytes.size());
    ASSERT_NE(good, nullptr);
    tfFree(good);
    for (const Case& c : cases) {
        Blocks damaged = blocks;
        pfPutU32(damaged[c.block - 1].data() + c.offset, c.value);
        const std::vector<uint8_t> bytes = imageOf(image.bytes, damaged);
        // The report compiled above is still alive and is counted here, so equality means that the
        // refused load left nothing of its own.
        const size_t heaps = zvshrHeapLiveCount(), reports = zvshrLiveCount();
        TFReportRecord* loaded = tfLoadMemory(bytes.data(), bytes.size());
        EXPECT_EQ(loaded, nullptr) << c.what;
        if (loaded) tfFree(loaded);
        EXPECT_EQ(zvshrHeapLiveCount(), heaps) << c.what;
        EXPECT_EQ(zvshrLiveCount(), reports) << c.what;
    }
}

// The tree's level chain: each level's previous link names the level before it, the
// settings name the chain's last level and count its levels, and no link leaves the
// chain's kind.
TEST(ImageRefusalTree, BrokenLevelChainsAreRefusedWhole) {
    imagetest::Report report(imagetest::readDefinition(TF_TEST_DATA "/image/tree_settings.tfs"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const imagetest::SavedImage image = imagetest::saveImage(report.get());
    const Blocks blocks = blocksOf(image.bytes);
    const uint32_t tree = firstOf(image, blocks, TF_IMAGE_TREE);
    ASSERT_NE(tree, 0u);
    // The tree settings hold the level count at offset 0, the first level at 20 and the last at
    // 24. A level holds its next link at offset 16 and its previous link at 20.
    const uint32_t first = pfGetU32(blocks[tree - 1].data() + 20);
    const uint32_t last = pfGetU32(blocks[tree - 1].data() + 24);
    ASSERT_NE(first, 0u);
    const uint32_t second = pfGetU32(blocks[first - 1].data() + 16);
    ASSERT_NE(second, 0u);
    // The chain needs a third level: if the second were the last, the case that names the second
    // as last would write the value already there and the image would load.
    ASSERT_NE(last, second);
    const uint32_t someString = firstOf(image, blocks, TF_IMAGE_STRING);
    struct Case {
        const char* what;
        uint32_t block;
        uint32_t offset;
        uint32_t value;
    };
    // The saved chain has three levels, so a count of 4 is one too many. Naming the second level
    // as last leaves every link between the levels intact; only comparing the settings with the
    // end of the chain shows the error.
    const Case cases[] = {
        {"the second level's next is the first", second, 16, first},
        {"the second level's previous is missing", second, 20, 0},
        {"the first level names a previous one", first, 20, second},
        {"the last level is not the chain's last", tree, 24, second},
        {"the level count is one too many", tree, 0, 4},
        {"the first level is a string", tree, 20, someString},
        {"the extension is a level", tree, 32, first},
    };
    for (const Case& c : cases) {
        Blocks damaged = blocks;
        pfPutU32(damaged[c.block - 1].data() + c.offset, c.value);
        const std::vector<uint8_t> bytes = imageOf(image.bytes, damaged);
        const size_t heaps = zvshrHeapLiveCount(), reports = zvshrLiveCount();
        TFReportRecord* loaded = tfLoadMemory(bytes.data(), bytes.size());
        EXPECT_EQ(loaded, nullptr) << c.what;
        if (loaded) tfFree(loaded);
        EXPECT_EQ(zvshrHeapLiveCount(), heaps) << c.what;
        EXPECT_EQ(zvshrLiveCount(), reports) << c.what;
    }
}

// The rich-text field lists: each holds fields of its own kind only, outside the
// bands, and the texts the settings have no place for are never dropped silently.
TEST(ImageRefusalRichText, FieldListsOfTheWrongKindAndUnkeptTextsAreRefused) {
    imagetest::Report report(imagetest::readDefinition(TF_TEST_DATA "/image/rich_text.tfs"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const imagetest::SavedImage image = imagetest::saveImage(report.get());
    const Blocks blocks = blocksOf(image.bytes);
    const uint32_t settings = firstOf(image, blocks, TF_IMAGE_RICHTEXT);
    ASSERT_NE(settings, 0u);
    // Offset 32 of the settings starts the list of computed fields and offset 36 the list of
    // columns. Both must be present, or exchanging them would prove nothing.
    const uint32_t computed = pfGetU32(blocks[settings - 1].data() + 32);
    const uint32_t columns = pfGetU32(blocks[settings - 1].data() + 36);
    ASSERT_NE(computed, 0u);
    ASSERT_NE(columns, 0u);
    const uint32_t someString = firstOf(image, blocks, TF_IMAGE_STRING);
    struct Patch {
        uint32_t block;
        uint32_t offset;
        uint32_t value;
    };
    // Holds several patches because exchanging the lists takes two writes in the same image;
    // either one alone would be a different kind of damage.
    struct Case {
        const char* what;
        std::vector<Patch> patches;
    };
    const Case cases[] = {
        {"the lists exchanged", {{settings, 32, columns}, {settings, 36, computed}}},
        {"the computed fields in both lists", {{settings, 36, computed}}},
        {"a field names a band", {{computed, 16, settings}}},
        {"a text the settings cannot keep", {{settings, 12, someString}}},
    };
    for (const Case& c : cases) {
        Blocks damaged = blocks;
        // All patches of a case go in before the image is joined, so the loader sees only their
        // combined result.
        for (const Patch& p : c.patches) pfPutU32(damaged[p.block - 1].data() + p.offset, p.value);
        const std::vector<uint8_t> bytes = imageOf(image.bytes, damaged);
        const size_t heaps = zvshrHeapLiveCount(), reports = zvshrLiveCount();
        TFReportRecord* loaded = tfLoadMemory(bytes.data(), bytes.size());
        EXPECT_EQ(loaded, nullptr) << c.what;
        if (loaded) tfFree(loaded);
        EXPECT_EQ(zvshrHeapLiveCount(), heaps) << c.what;
        EXPECT_EQ(zvshrLiveCount(), reports) << c.what;
    }
}

}  // namespace
