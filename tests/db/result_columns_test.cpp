/*
 * Result columns of the table's columns: sizes and interface types by column type,
 * and the interface's own list when the back end describes the result itself.
 */
#include "db/result_columns.h"
#include "tests/db/db_backends.h"

namespace {

TEST(ResultColumns, BufferAndInterfaceTypeFollowTheColumnType) {
    struct Case { uint8_t type; int32_t bytes, interfaceType; };
    const Case cases[] = {{2, 80, 3},  {3, 60, 9},  {4, 60, 7},  {5, 60, 8},  {6, 64, 18},
                          {10, 160, 4}, {11, 80, 21}, {12, 80, 22}, {13, 80, 20}, {8, 0, 0}};
    for (const Case& c : cases) {
        TFResultColumnSource s;
        s.type = c.type;
        const ZVDbiResultColumn r = tfResultColumnFor(s);
        EXPECT_EQ(r.bufferSize, c.bytes) << int(c.type);
        EXPECT_EQ(r.type, c.interfaceType) << int(c.type);
    }
    TFResultColumnSource hex;
    hex.type = 1;
    hex.width = 22;
    hex.flags = 0x0080;
    const ZVDbiResultColumn r = tfResultColumnFor(hex);
    EXPECT_EQ(r.bufferSize, 44);
    EXPECT_EQ(r.binaryMarker, -3);
    EXPECT_EQ(r.binaryChars, 10);
    TFResultColumnSource dec;
    dec.type = 10;
    dec.places = 3;
    EXPECT_EQ(tfResultColumnFor(dec).places, 3);
}

TEST(ResultColumns, TheInterfaceBuildsTheListWhenItDescribesTheResult) {
    ZVDbiTransaction* t = zvtConnect("sqlite::memory:");
    ASSERT_EQ(zvshrDbiPrepare(t, u"SELECT 1 AS a, 'x' AS b", 1), 0);
    TFResultColumnSource columns[2];
    columns[0].type = 12;
    columns[1].type = 1, columns[1].width = 2;
    ZVHeap* heap = zvshrHeapCreate(0);
    EXPECT_EQ(tfBindResultColumns(0, t, columns, 0, 2, true, heap, 0), 0) << zvtError(t);
    ASSERT_NE(zvshrDbiOwnColumns(t), nullptr);
    EXPECT_EQ(zvshrListCount(zvshrDbiOwnColumns(t)), 2u);
    zvshrHeapDestroy(heap);
    zvshrDbiFreeStatement(t);
}

}  // namespace
