/*
 * The group object: a group level over its record, with its header and trailer band
 * objects. It writes the group's block of definition text.
 */
#pragma once
#include "model/object.h"

struct TFGroupRecord;
struct TFDescribeContext;
struct TFModifyContext;
class TFBand;

class TFGroup : public TFVisualObject {
public:
    explicit TFGroup(TFGroupRecord* record);
    ~TFGroup() override;
    TFGroupRecord* record() const { return record_; }
    TFBand* headerBand() const { return header_; }
    TFBand* trailerBand() const { return trailer_; }
    TFGroup* previous = nullptr;   // the group one level up, or null
    TFGroup* next = nullptr;

    // Describe and Modify of "header." and "trailer." attributes: 1 handled, 0 failed
    // (by, level, newpage, resetpagecount and sort answer 0), -1 not a group attribute.
    int Describe(TFDescribeContext& ctx, const char16_t* attribute);
    int Modify(TFModifyContext& ctx, const char16_t* attribute);

    // group(level=N ...) and CR LF, with N the 1-based position in the list.
    void WriteGroupBlock(TFTextBuffer& out, int number) const;
    void WriteSyntax(TFTextBuffer& out) const override;
    int Accept(ITFVisitor& visitor) override;

private:
    TFGroupRecord* record_;
    TFBand* header_ = nullptr;
    TFBand* trailer_ = nullptr;
};
