/*
 * The class side of a layout object: TFGob wraps the object's record (it never owns
 * it; the record belongs to its band's list), answers Describe and Modify of the
 * object's attributes, writes the object's block and answers where the object stands.
 * Each kind derives its own class; tfCreateGob makes the class of a record's kind.
 */
#pragma once
#include <cstdint>

#include "model/object.h"

struct TFAttrReport;
struct TFAttrValue;
struct TFDescribeContext;
struct TFModifyContext;

struct TFObjectRecord;
struct TFReportRecord;
class TFSlideService;

// The geometry attributes of a boxed object; null for one the kind does not have.
struct TFGobPlacement {
    TFAttrValue* x = nullptr;
    TFAttrValue* y = nullptr;
    TFAttrValue* width = nullptr;
    TFAttrValue* height = nullptr;
};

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

    // Where the object stands for the report's current row, in pixels. The base reads
    // the kind's placement; a kind whose place is not a box answers on its own.
    virtual int32_t GetX(TFAttrReport* report);
    virtual int32_t GetY(TFAttrReport* report);
    virtual int32_t GetWidth(TFAttrReport* report);
    virtual int32_t GetWidthForRow(TFAttrReport* report) { return GetWidth(report); }
    virtual int32_t GetHeightForRow(TFAttrReport* report);
    // x and y for the row, slid when the object slides left or up; `slide` may be
    // null where nothing slides (x and y as declared).
    virtual int32_t GetXForRow(TFAttrReport* report, TFSlideService* slide, int32_t row);
    virtual int32_t GetYForRow(TFAttrReport* report, TFSlideService* slide, int32_t row);
    // The constants of x and width in pixels, nothing evaluated.
    virtual int32_t GetDesignX(const TFAttrReport* report);
    virtual int32_t GetDesignWidth(const TFAttrReport* report);
    // x, y, x + width, height.
    virtual void GetRect(TFAttrReport* report, int32_t rect[4]);
    // The border code for the current row; 0 for kinds without a border.
    virtual int16_t GetBorder(TFAttrReport*) { return 0; }
    uint32_t GetRecordSize() const;
    // Marks stale every attribute value whose cached value follows the row: the
    // geometry, the pen's width and the font's height and width (their painter objects
    // are made again); a loaded picture is released. Called when the rows or the
    // attributes change.
    virtual void InvalidateCache();
    // Takes the object out of its band and out of the report's named objects; the
    // kinds then let go of what they hold elsewhere in the report (numbering, a
    // column's presenting object, a loaded picture). The record stays on the report
    // heap.
    virtual void Remove();

    void SetScreenWidth(int32_t width) { screenWidth_ = width; }
    int32_t screenWidth() const { return screenWidth_; }

    TFGob* next = nullptr;       // in the band's object list
    TFGob* previous = nullptr;

protected:
    virtual TFGobPlacement placement() const { return {}; }

    TFReportRecord* report_;
    TFObjectRecord* record_;
    int32_t screenWidth_ = 0;
};

// The record size the compiled image stores for an object of the kind; 1192 for a
// kind code outside the table.
uint32_t tfObjectRecordSize(uint16_t kind);

// The class object of the record's kind, or null for a kind without one yet.
TFGob* tfCreateGob(TFReportRecord* report, TFObjectRecord* record);

// Marks stale the cached attribute values of every layout object of every band of
// the report (TFGob::InvalidateCache), so that they are evaluated again: a writer
// that measures the report in other units calls it when it starts and ends.
void tfInvalidateGobExpressions(TFReportRecord* report);
