/*
 * A tree report's node states kept across an operation on the rows of its primary
 * buffer (an insert, a delete, a move): the nodes go to the tree's snapshot before
 * it, and afterwards every run of rows that kept their order takes the states of its
 * old rows once the layout has built the nodes again.
 */
#pragma once
#include <vector>

struct TFReportRecord;
struct TFRow;
class TFTree;

class TFTreeStatesKept {
public:
    explicit TFTreeStatesKept(TFReportRecord* record);
    ~TFTreeStatesKept();
    TFTreeStatesKept(const TFTreeStatesKept&) = delete;
    TFTreeStatesKept& operator=(const TFTreeStatesKept&) = delete;

private:
    TFReportRecord* record_;
    TFTree* tree_ = nullptr;
    std::vector<TFRow*> before_;
};
