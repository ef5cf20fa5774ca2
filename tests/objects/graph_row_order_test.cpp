// The order in which a graph object takes its rows is the order the host's stable sort
// and grouping give by the graph's row comparison, for keys with many ties, without a
// series key, in scatter graphs, and past the size of the host's short forms.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "graph/report/graph_sort.h"
#include "host/shr/sort.h"

namespace {

std::vector<int32_t> hostOrder(TFGraphSortContext context, int32_t count, bool sorted) {
    std::vector<int32_t> positions(static_cast<size_t>(count));
    std::iota(positions.begin(), positions.end(), 0);
    const auto compare = [](void* c, const void* a, const void* b) {
        return int(tfGraphSortCmp(static_cast<TFGraphSortContext*>(c), *static_cast<const int32_t*>(a),
                                  *static_cast<const int32_t*>(b)));
    };
    if (sorted) zvshrSortLargeWithContext(positions.data(), uint32_t(count), sizeof(int32_t), compare, &context);
    else zvshrGroupLargeWithContext(positions.data(), uint32_t(count), sizeof(int32_t), compare, &context);
    return positions;
}

std::vector<int32_t> ranks(std::mt19937& random, int32_t count, int32_t distinct) {
    std::vector<int32_t> keys(static_cast<size_t>(count));
    for (int32_t& key : keys) key = int32_t(random() % uint32_t(distinct));
    return keys;
}

}  // namespace

TEST(GraphRowOrder, OrdersAsTheHostSortAndGroupingByTheComparison) {
    const struct {
        int32_t rows, seriesRanks, categoryRanks;   // no series key for 0 series ranks
        bool scatter;
    } cases[] = {
        {1, 1, 1, false},     {2, 1, 1, false},     {50, 3, 4, false},   {50, 0, 5, false},
        {50, 3, 4, true},     {200, 50, 1, false},  {200, 1, 200, true}, {17000, 50, 12, false},
        {17000, 0, 1000, false}, {17000, 7, 9, true},
    };
    std::mt19937 random(62);
    for (const auto& c : cases) {
        TFGraphSortContext context;
        context.scatter = c.scatter;
        if (c.seriesRanks > 0) context.seriesKeys = ranks(random, c.rows, c.seriesRanks);
        context.categoryKeys = ranks(random, c.rows, c.categoryRanks);
        for (const bool sorted : {true, false}) {
            std::vector<int32_t> positions(static_cast<size_t>(c.rows));
            std::iota(positions.begin(), positions.end(), 0);
            TFGraphSortContext ours = context;
            tfGraphOrderRows(&ours, positions, sorted);
            EXPECT_EQ(positions, hostOrder(context, c.rows, sorted))
                << c.rows << " rows, " << c.seriesRanks << " x " << c.categoryRanks << (c.scatter ? " scatter" : "")
                << (sorted ? " sorted" : " grouped");
        }
    }
}
