// A graph's data through the exported interface: series with the overlay prefix and
// the series sort, categories with their sorts and the items that follow them, the
// keyed look-up of categories, and the item exports with their answers.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/graph/graph_fixture.h"

using namespace graphtest;

namespace {

TEST_F(GraphTest, SeriesKeepTheirSortAndColoursFollowPositions) {
    EXPECT_EQ(BGR_CreateSeries(graph, u"b", 0), 1);
    EXPECT_EQ(BGR_CreateSeries(graph, u"a", 0), 1);
    EXPECT_EQ(BGR_CreateSeries(graph, u"c", 0), 3);
    EXPECT_EQ(BGR_CreateSeries(graph, u"a", 0), 1);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 3);
    const char16_t* names[] = {u"a", u"b", u"c"};
    const int32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(text(BGR_GetSeriesName(graph, s)), names[s - 1]);
        int32_t colour = 0;
        BGR_GetSeriesColor(graph, s, &colour);
        EXPECT_EQ(colour, colours[s - 1]);
    }
    // The sorted place compares the name as given, prefix included.
    const int32_t sales = BGR_CreateSeries(graph, u"@overlay\tSales", 0);
    EXPECT_EQ(sales, 1);
    int32_t overlay = 0;
    BGR_GetSeriesOverlay(graph, sales, &overlay);
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(text(BGR_GetSeriesName(graph, sales)), u"Sales");
    EXPECT_EQ(BGR_GetSeriesByName(graph, u"@OVERLAY\tSales"), sales);
    EXPECT_EQ(BGR_GetSeriesByName(graph, u"Sales"), sales);
    // A name given to an existing series is stored as given.
    EXPECT_EQ(BGR_SetSeriesName(graph, 2, u"@OVERLAY\tNorth"), 0);
    EXPECT_EQ(text(BGR_GetSeriesName(graph, 2)), u"@OVERLAY\tNorth");
    EXPECT_EQ(BGR_SetSeriesName(graph, 2, nullptr), -1);
    BGR_SetGraphType(graph, 11);
    EXPECT_EQ(BGR_SetSeriesOverlay(graph, 1, 1), 1);
    BGR_GetSeriesOverlay(graph, 1, &overlay);
    EXPECT_EQ(overlay, 0);
}

TEST_F(GraphTest, CategoriesStaySortedAndItemsFollowThem) {
    BGR_CreateSeries(graph, u"s", 0);
    double number = 0;
    BGRHostValue value = hostDouble(&number);
    std::vector<int32_t> answers;
    for (double n : {5.0, 1.0, 5.0, 3.0}) {
        number = n;
        answers.push_back(BGR_InsertCategoryObData(graph, 0, &value));
    }
    EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 2, 2}));
    ASSERT_EQ(BGR_GetCategoryCount(graph), 3);
    // A number category's label is its formatted text, in one buffer.
    const char16_t* first = BGR_GetCategoryLabel(graph, 1);
    EXPECT_EQ(text(first), u"1");
    EXPECT_EQ(text(BGR_GetCategoryLabel(graph, 3)), u"5");
    EXPECT_EQ(text(first), u"5");
    number = 3;
    EXPECT_EQ(BGR_FindCategoryObData(graph, &value), 2);
    EXPECT_EQ(BGR_FindCategory(graph, u"3"), -1);
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 0), -1);
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 9), 0);
}

// Deleting a category drops its item in every series, inserting one before the end
// puts a null item there in every series, and a descending sort carries the items.
TEST_F(GraphTest, CategoryChangesCarryEverySeriesItems) {
    BGR_SetCategorySort(graph, 0);
    for (const char16_t* name : {u"s", u"t"}) {
        const int32_t s = BGR_CreateSeries(graph, name, 0);
        for (const char16_t* c : {u"a", u"b", u"c"}) BGR_SetItem(graph, s, 0, 10 * s + (c[0] - u'a'), c);
    }
    EXPECT_EQ(BGR_InsertCategory(graph, 2, u"x"), 2);
    for (int32_t s = 1; s <= 2; ++s) {
        EXPECT_EQ(BGR_GetItemCount(graph, s), 4);
        EXPECT_EQ(BGR_ItemIsNull(graph, s, 2), 1);
        EXPECT_EQ(BGR_GetItemNumber(graph, s, 3, 1), 10 * s + 1);
    }
    EXPECT_EQ(BGR_DeleteCategory(graph, u"b"), 0);
    EXPECT_EQ(BGR_DeleteCategory(graph, u"b"), -1);
    for (int32_t s = 1; s <= 2; ++s) {
        EXPECT_EQ(BGR_GetItemCount(graph, s), 3);
        EXPECT_EQ(BGR_GetItemNumber(graph, s, 3, 1), 10 * s + 2);
    }
    EXPECT_EQ(BGR_SetCategorySort(graph, 2), 0);
    const char16_t* order[] = {u"x", u"c", u"a"};
    const int32_t offsets[] = {-1, 2, 0};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(text(BGR_GetCategoryLabel(graph, i)), order[i - 1]);
        for (int32_t s = 1; s <= 2; ++s) {
            if (offsets[i - 1] < 0)
                EXPECT_EQ(BGR_ItemIsNull(graph, s, i), 1);
            else
                EXPECT_EQ(BGR_GetItemNumber(graph, s, i, 1), 10 * s + offsets[i - 1]);
        }
    }
}

// The store's look-ups (a binary search while sorted and in order, the keyed index
// otherwise) answer what a scan of the categories does, through random insertions,
// replacements (which put a sorted store out of order), deletions, clears and reads
// of labels, over stores of one type and of mixed types.
TEST_F(GraphTest, CategoryLookupsAnswerAsTheScan) {
    BGRCategoryStore* store = graph->categories;
    BGRText* t = graph->defaultText;
    ZVHeap* modelHeap = zvshrHeapCreate(0);
    BGRString modelOwner(BGRPlace{modelHeap, zvshrPoolNewGroup(modelHeap)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto make = [&](BGRPlace place, int kind) -> BGRValue* {
        switch (kind) {
        case 0: return BGRObject::MakeIn<BGRStringValue>(place, t, nullptr);
        case 1: return BGRObject::MakeIn<BGRStringValue>(place, t, u"");
        case 2: return BGRObject::MakeIn<BGRStringValue>(place, t, u"a");
        case 3: return BGRObject::MakeIn<BGRStringValue>(place, t, u"b");
        case 4: return BGRObject::MakeIn<BGRStringValue>(place, t, u"ab");
        case 5: return BGRObject::MakeIn<BGRNumberValue>(place, t, 0.0);
        case 6: return BGRObject::MakeIn<BGRNumberValue>(place, t, -0.0);
        case 7: return BGRObject::MakeIn<BGRNumberValue>(place, t, 2.5);
        case 8: return BGRObject::MakeIn<BGRNumberValue>(place, t, nan);
        case 9: return BGRObject::MakeIn<BGRNumberValue>(place, t, -4);
        case 10: return BGRObject::MakeIn<BGRNumberValue>(place, t, 7);
        default: {
            TFDateTime d{};
            zvshrDateTimeMake(&d, 2020, kind - 10, 1, 0, 0, 0, 0);
            d.hour = TF_TIME_NULL_HOUR;
            return BGRObject::MakeIn<BGRDateTimeValue>(place, t, &d);
        }
        }
    };
    // Stores of one type stay in order (and are searched by halves) until a
    // replacement or a NaN puts them out of it; a mixed store is scanned and keyed.
    const std::vector<std::vector<int>> pools = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12}, {5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4}, {11, 12, 13}};
    std::vector<BGRValue*> model;
    auto firstEqual = [&](BGRValue* v) {
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i]->Compare(v) == 0) return int32_t(i + 1);
        return int32_t(-1);
    };
    auto insertModel = [&](BGRValue* v, int32_t at) {
        model.insert(model.begin() + (at - 1), v->CloneOnto(modelOwner));
        return at;
    };
    // The scans of the category sorts.
    auto findOrInsert = [&](BGRValue* v, int32_t position, bool findFirst, int32_t sort) {
        const int32_t count = int32_t(model.size());
        if (sort == 1) {
            for (int32_t i = 1; i <= count; ++i) {
                const int32_t c = model[size_t(i - 1)]->Compare(v);
                if (c == 0) return i;
                if (c > 0) return insertModel(v, i);
            }
            return insertModel(v, count + 1);
        }
        if (sort == 2) {
            for (int32_t i = count; i >= 1; --i) {
                const int32_t c = model[size_t(i - 1)]->Compare(v);
                if (c == 0) return i;
                if (c > 0) return insertModel(v, i + 1);
            }
            return insertModel(v, 1);
        }
        if (findFirst && firstEqual(v) > 0) return firstEqual(v);
        return insertModel(v, position >= 1 && position <= count ? position : count + 1);
    };
    std::mt19937 random(61);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (const std::vector<int>& pool : pools) {
        for (int32_t sort : {0, 1, 2}) {
            SCOPED_TRACE("pool of " + std::to_string(pool.size()) + ", sort " + std::to_string(sort));
            BGR_Reset(graph, 0);
            for (BGRValue* m : model) bgrDestroy(m);
            model.clear();
            BGR_SetCategorySort(graph, sort);
            for (int step = 0; step < 3000; ++step) {
                BGRValue* v = make(graph->Place(), pool[size_t(pick(int(pool.size())))]);
                const int32_t count = int32_t(model.size());
                switch (count > 30 ? 3 : pick(9)) {
                case 0:
                case 1: {
                    const int32_t position = pick(count + 2);
                    const bool findFirst = pick(2) == 0;
                    const int32_t expected = findOrInsert(v, position, findFirst, sort);
                    ASSERT_EQ(store->FindOrInsert(v, position, findFirst), expected) << step;
                    break;
                }
                case 2: {
                    // A replacement, now and then, which may put a sorted store out of order.
                    if (pick(4)) break;
                    const int32_t position = 1 + pick(count + 1);
                    if (position <= count) {
                        bgrDestroy(model[size_t(position - 1)]);
                        model.erase(model.begin() + (position - 1));
                    }
                    insertModel(v, position);
                    ASSERT_EQ(store->SetAt(position, v), position) << step;
                    break;
                }
                case 3: {
                    const int32_t at = firstEqual(v);
                    if (at > 0) {
                        bgrDestroy(model[size_t(at - 1)]);
                        model.erase(model.begin() + (at - 1));
                    }
                    ASSERT_EQ(store->Delete(v), at > 0 ? 0 : -1) << step;
                    break;
                }
                case 4:
                case 8:
                    ASSERT_EQ(store->Find(v), firstEqual(v)) << step;
                    break;
                case 5:
                    // Reading a label changes nothing, an absent text included.
                    if (count) {
                        EXPECT_NE(BGR_GetCategoryLabel(graph, 1 + pick(count)), nullptr);
                    }
                    break;
                default:
                    if (pick(40) == 0) {
                        for (BGRValue* m : model) bgrDestroy(m);
                        model.clear();
                        store->Clear();
                    }
                    break;
                }
                bgrDestroy(v);
                ASSERT_EQ(store->Count(), int32_t(model.size())) << step;
                for (int32_t i = 1; i <= store->Count(); ++i) {
                    ASSERT_EQ(store->At(i)->Type(), model[size_t(i - 1)]->Type()) << step;
                ASSERT_EQ(store->At(i)->Compare(model[size_t(i - 1)]), 0) << step << " at " << i;
                }
            }
        }
    }
    for (BGRValue* m : model) bgrDestroy(m);
    zvshrHeapDestroy(modelHeap);
}

TEST_F(GraphTest, ItemExportsAnswerAsDocumented) {
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    BGR_SetItem(graph, s, 0, 5, u"a");
    BGR_SetItem(graph, s, 0, 7, u"b");

    // Line styles: the effective style, 99 for a missing item or series.
    int16_t style = 0, width = 0;
    EXPECT_EQ(BGR_GetItemLineType(graph, s, 9, &style), 0);
    EXPECT_EQ(style, 99);
    EXPECT_EQ(BGR_GetItemLineType(graph, 9, 1, &style), -2);
    EXPECT_EQ(style, 99);
    EXPECT_EQ(BGR_GetItemLineType(graph, s, 1, nullptr), -1);
    struct LineCase {
        int16_t style, width;
        int32_t stored;
    } lines[] = {{5, 3, 5}, {1, 3, 769}, {88, 2, 88}, {99, 4, 99}, {0, 0, 0}};
    for (const LineCase& c : lines) {
        ASSERT_EQ(BGR_SetSeriesLineTypeEx(graph, s, c.style, c.width), 0);
        EXPECT_EQ(BGR_GetSeriesLineTypeEx(graph, s, &style, &width), 0);
        EXPECT_EQ(style | (width << 8), c.stored) << c.style;
        EXPECT_EQ(graph->SeriesAt(s)->lineStyle, c.stored);
    }
    // An item line style 88 takes its series' word.
    BGR_SetSeriesLineType(graph, s, 0x302);
    EXPECT_EQ(BGR_SetItemLineType(graph, s, 1, 88), 0);
    EXPECT_EQ(BGR_GetItemLineTypeEx(graph, s, 1, &style, &width), 0);
    EXPECT_EQ(style, 2);
    EXPECT_EQ(width, 3);

    // Explode percentages.
    EXPECT_EQ(BGR_SetItemPieExplodePercent(graph, s, 1, 501), -1);
    EXPECT_EQ(BGR_SetItemPieExplodePercent(graph, s, 1, 500), 0);
    int32_t percent = 0;
    EXPECT_EQ(BGR_GetItemPieExplodePercent(graph, s, 1, &percent), 0);
    EXPECT_EQ(percent, 500);

    // Doubles: a count of 3 is refused by the insertion and cut to two by the setter.
    const double xyz[3] = {4, 8, 16};
    EXPECT_EQ(BGR_InsertItemDouble(graph, s, 1, xyz, 3), -3);
    EXPECT_EQ(BGR_InsertItemDouble(graph, s, 1, xyz, 1), -2);
    EXPECT_EQ(BGR_SetItemDouble(graph, s, 2, xyz, 3), 0);
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 2, 0), 4);
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 2, 1), 8);
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 2, 2), s);
    EXPECT_EQ(BGR_SetItemDouble(graph, s, 2, xyz, 4), -2);

    // A string item (which no axis of these exports takes) answers its position as
    // its number.
    BGRItem* item = graph->SeriesAt(s)->ItemAt(2);
    bgrDestroy(item->value);
    item->value = graph->Make<BGRStringValue>(graph->defaultText, u"word");
    EXPECT_EQ(text(BGR_GetItemString(graph, s, 2, 1)), u"word");
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 2, 1), 2.0);
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 9, 1), 0.0);
    EXPECT_EQ(text(BGR_GetItemString(graph, s, 1, 0)), u"a");
    EXPECT_EQ(text(BGR_GetItemString(graph, s, 1, 2)), u"s");
}

// The ObData forms: -1 for a bad position, -2 for a bad count, -3 and -4 for a first
// or second value that cannot be made, -5 for types the axes refuse; a null record
// sets the item null.
TEST_F(GraphTest, ObDataFormsAnswerTheirCodes) {
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    const double five = 5;
    const char16_t* word = u"word";
    BGRHostValue number = hostDouble(&five), nullNumber = hostDouble(&five, true);
    BGRHostValue absent{0, 0, 4, 0}, unknown{0, 0, 15, 0}, text16 = hostText(word);
    BGRHostValue pair[2] = {hostText(u"a"), number};
    ASSERT_EQ(BGR_SetItemObData(graph, s, 0, pair, 2), 0);
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 1, 1), 5);
    struct Case {
        const char* what;
        int32_t position, count;
        BGRHostValue first, second;
        int32_t expected;
    } cases[] = {
        {"negative position", -1, 1, number, number, -1},
        {"count 3", 1, 3, number, number, -2},
        {"first not made", 1, 1, absent, number, -3},
        {"first of an unknown type", 1, 1, unknown, number, -3},
        {"second not made", 1, 2, text16, absent, -4},
        {"a text value on a number axis", 1, 1, text16, number, -5},
        {"a text value after its category", 1, 2, text16, text16, -5},
    };
    for (const Case& c : cases) {
        const BGRHostValue records[2] = {c.first, c.second};
        EXPECT_EQ(BGR_SetItemObData(graph, s, c.position, records, c.count), c.expected) << c.what;
    }
    EXPECT_EQ(BGR_GetItemNumber(graph, s, 1, 1), 5);
    const BGRHostValue nulled[2] = {nullNumber, number};
    EXPECT_EQ(BGR_SetItemObData(graph, s, 1, nulled, 1), 0);
    EXPECT_EQ(BGR_ItemIsNull(graph, s, 1), 1);
    EXPECT_EQ(BGR_InsertItemObData(graph, s, 1, nulled, 3), -1);
}

// A scatter item inserted at position 0 is appended and its position answered, so
// that a report's fill can mark the item of a null value null.
TEST_F(GraphTest, AnAppendedScatterItemAnswersItsPosition) {
    BGR_SetGraphType(graph, 13);
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    const double xs[] = {1, 2, 3}, ys[] = {10, 20, 30};
    for (int j = 0; j < 3; ++j) {
        const BGRHostValue pair[2] = {hostDouble(&xs[j]), hostDouble(&ys[j])};
        EXPECT_EQ(BGR_InsertItemObData(graph, s, 0, pair, 2), j + 1);
    }
    ASSERT_EQ(BGR_SetItemNull(graph, s, 3), 0);
    EXPECT_EQ(BGR_ItemIsNull(graph, s, 3), 1);
    EXPECT_EQ(BGR_ItemIsNull(graph, s, 2), 0);
}

}  // namespace
