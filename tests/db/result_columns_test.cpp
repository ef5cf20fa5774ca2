/*
 * Result columns of the table's columns: sizes and interface types by column type.
 */
#include "db/result_columns.h"
#include "tests/db/db_backends.h"

namespace {

// For these types the buffer size and interface type follow from the type alone, no width being
// set; type 8 gets neither.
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
    // Type 1 is sized by its width: 22 gives 22 * 2 = 44 bytes. With flag 0x0080 set, the column
    // also carries the marker -3 and a count of 10.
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

}  // namespace
