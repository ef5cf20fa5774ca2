/*
 * Measuring a parent row's child: where the nested object puts the child in the
 * row (y offset, height, and the height scaled for print preview), stored into the
 * row's instance, and the child's laid-out height for the row, kept in the object's
 * height cache while the parent's band is prepared.
 */
#pragma once
#include <cstdint>

struct TFNestedInstance;
struct TFObjectRecord;
struct TFReportRecord;

// The height scaled from the screen's vertical resolution to the output device's
// and by the preview zoom in percent (0: no zoom), truncated. A resolution that is
// not positive leaves the height unscaled.
int32_t tfNestedPreviewHeight(int32_t height, int32_t screenResolution, int32_t deviceResolution, int32_t zoom);

// Measures the child for the 0-based parent row and stores its rows and position
// words into the instance; the child is left bound to the instance once. With
// copySettings the child takes the zoom and preview state of the reports above it.
void tfStoreNestedInstance(TFReportRecord* parent, TFReportRecord* child, TFObjectRecord* object,
                           TFNestedInstance* instance, bool copySettings, int32_t row);
// Measures the bound child again without touching its rows; the object's entry in
// the outermost report's table caches the new height when it names this instance.
void tfRefreshNestedExtents(TFReportRecord* parent, TFReportRecord* child, TFObjectRecord* object,
                            TFNestedInstance* instance, int32_t row);

// While on, the object's laid-out child height is measured once and then answered
// from the cache; switching either way forgets the cached height.
void tfNestedUseHeightCache(TFReportRecord* parent, TFObjectRecord* object, bool on);
