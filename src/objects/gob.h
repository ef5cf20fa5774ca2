/*
 * The class side of a layout object: TFGob wraps the object's record (it never owns
 * it; the record belongs to its band's list) and answers Describe and Modify of the
 * object's attributes and writes the object's block. Each kind derives its own class;
 * tfCreateGob makes the class of a record's kind.
 */
#pragma once
#include <cstdint>

#include "model/object.h"

struct TFDescribeContext;
struct TFModifyContext;

struct TFObjectRecord;
struct TFReportRecord;

class TFGob : public TFVisualObject {
public:
    TFGob(TFReportRecord* report, TFObjectRecord* record) : report_(report), record_(record) {}
    TFObjectRecord* record() const { return record_; }
    TFReportRecord* report() const { return report_; }

    // Appends the value of one attribute to the context's answer: 0 answered, 1
    // unknown attribute or not available.
    virtual int Describe(TFDescribeContext& ctx, const char16_t* attribute) = 0;
    // Sets one attribute from the Modify text that follows: 0 done, nonzero error.
    virtual int Modify(TFModifyContext& ctx, const char16_t* attribute) = 0;
    // Each kind's class calls its own visitor slot.
    int Accept(ITFVisitor& visitor) override = 0;

    void SetScreenWidth(int32_t width) { screenWidth_ = width; }
    int32_t screenWidth() const { return screenWidth_; }

    TFGob* next = nullptr;       // in the band's object list
    TFGob* previous = nullptr;

protected:
    TFReportRecord* report_;
    TFObjectRecord* record_;
    int32_t screenWidth_ = 0;
};

// The class object of the record's kind (text, computed field, column), or null for
// a kind without one yet.
TFGob* tfCreateGob(TFReportRecord* report, TFObjectRecord* record);
