/*
 * The band objects: one class per band kind over its band record. A band writes its
 * block of definition text and lets a visitor visit it; the group bands are reached
 * through their group.
 */
#pragma once
#include <cstdint>

#include "model/object.h"

struct TFBandRecord;
struct TFDescribeContext;
struct TFModifyContext;

// Band kinds answered by IsKind.
enum TFBandKind : int {
    TF_BAND_BACKGROUND = 0,
    TF_BAND_DETAIL = 1,
    TF_BAND_FOOTER = 2,
    TF_BAND_FOREGROUND = 3,
    TF_BAND_GROUP_HEADER = 4,
    TF_BAND_GROUP_TRAILER = 5,
    TF_BAND_HEADER = 6,
    TF_BAND_SUMMARY = 7,
};

class TFBand : public TFVisualObject {
public:
    explicit TFBand(TFBandRecord* record);
    TFBandRecord* record() const { return record_; }
    int32_t height() const;

    // Describe and Modify of one attribute (the path after the band's prefix):
    // 1 handled, 0 failed, -1 not an attribute of the band. The base handles nothing
    // and answers 1; the report's own bands answer for their attributes.
    virtual int Describe(TFDescribeContext& ctx, const char16_t* attribute);
    virtual int Modify(TFModifyContext& ctx, const char16_t* attribute);

    // The keyword of the band's block ("detail", "header" ... or "band").
    virtual const char16_t* GetBandKeyword() const = 0;
    virtual TFBandKind IsKind() const = 0;
    // keyword[N](height=H color=".." pointer=".." height.autosize=yes) and CR LF.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFBandRecord* record_;
};

// One concrete band class per kind.
template <TFBandKind Kind>
class TFBandOfKind : public TFBand {
public:
    using TFBand::TFBand;
    const char16_t* GetBandKeyword() const override;
    TFBandKind IsKind() const override { return Kind; }
    int Accept(ITFVisitor& visitor) override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
};

using TFBackgroundBand = TFBandOfKind<TF_BAND_BACKGROUND>;
using TFDetailBand = TFBandOfKind<TF_BAND_DETAIL>;
using TFFooterBand = TFBandOfKind<TF_BAND_FOOTER>;
using TFForegroundBand = TFBandOfKind<TF_BAND_FOREGROUND>;
using TFGroupHeaderBand = TFBandOfKind<TF_BAND_GROUP_HEADER>;
using TFGroupTrailerBand = TFBandOfKind<TF_BAND_GROUP_TRAILER>;
using TFHeaderBand = TFBandOfKind<TF_BAND_HEADER>;
using TFSummaryBand = TFBandOfKind<TF_BAND_SUMMARY>;
