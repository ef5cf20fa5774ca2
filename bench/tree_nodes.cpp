/*
 * Speed of a tree report's node model, beside a reference in the same run:
 * - building the nodes of 1,000,000 rows with two group levels (a level-0 group every
 *   1,000 rows, a level-1 group every 10), as the layout pass adds them;
 * - finding 100,000 nodes by y over those rows;
 * - the reference: the same node records pushed into a std::vector and found with
 *   std::upper_bound over their tops (aim: the model within 3 times of it);
 * - a row inserted before row 2 of those rows: the nodes moved to the snapshot, built
 *   again as the layout pass does and their states restored over the two runs of rows
 *   that kept their order, beside building the nodes alone (aim: within 2 times).
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/tree_nodes.h"

namespace {

constexpr int32_t kRows = 1000000;
constexpr int32_t kLookups = 100000;
constexpr int32_t kBand = 20;

// The first level at which a row begins a new group.
int32_t firstNewLevel(int32_t row) {
    if (row % 1000 == 0) return 0;
    if (row % 10 == 0) return 1;
    return 2;
}

void buildTree(TFTree& tree) {
    int32_t top = 0;
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t level = firstNewLevel(row); level <= 2; ++level, top += kBand) tree.AddNode(row, level, top, kBand);
}

std::vector<TFTreeNode> buildVector() {
    std::vector<TFTreeNode> nodes;
    int32_t top = 0;
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t level = firstNewLevel(row); level <= 2; ++level, top += kBand) {
            TFTreeNode node;
            node.row = row;
            node.level = level;
            node.top = top;
            node.height = kBand;
            nodes.push_back(node);
        }
    return nodes;
}

int32_t lookupY(int32_t i, int32_t lastTop) { return int32_t((int64_t(i) * 7919 * kBand) % lastTop); }

void BM_TreeBuild(benchmark::State& state) {
    for (auto _ : state) {
        TFTree tree(2, true, 1);
        buildTree(tree);
        benchmark::DoNotOptimize(tree.RowCount());
    }
}

void BM_VectorBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto nodes = buildVector();
        benchmark::DoNotOptimize(nodes.data());
    }
}

void BM_TreeFindByY(benchmark::State& state) {
    TFTree tree(2, true, 1);
    buildTree(tree);
    const int32_t lastTop = tree.FirstNode(kRows - 1)->top;
    const auto identity = [](int32_t y) { return y; };
    for (auto _ : state)
        for (int32_t i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(tree.FindNodeAtY(lookupY(i, lastTop), identity));
}

void BM_VectorFindByY(benchmark::State& state) {
    const auto nodes = buildVector();
    const int32_t lastTop = nodes.back().top;
    for (auto _ : state)
        for (int32_t i = 0; i < kLookups; ++i) {
            int32_t y = lookupY(i, lastTop);
            auto it = std::upper_bound(nodes.begin(), nodes.end(), y,
                                       [](int32_t v, const TFTreeNode& n) { return v < n.top; });
            benchmark::DoNotOptimize(&*(it - 1));
        }
}

void BM_TreeStatesAcrossAnInsert(benchmark::State& state) {
    TFTree tree(2, true, 1);
    buildTree(tree);
    tree.CollapseLevel(0);
    for (auto _ : state) {
        tree.TakeSnapshot();
        buildTree(tree);
        tree.RestoreAfterLayout({{0, 0, 0, 0}, {1, kRows - 2, 2, kRows - 1}});
        benchmark::DoNotOptimize(tree.GetNodeState(kRows - 1, 1));
    }
}

}  // namespace

BENCHMARK(BM_TreeStatesAcrossAnInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFindByY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorFindByY)->Unit(benchmark::kMillisecond);
