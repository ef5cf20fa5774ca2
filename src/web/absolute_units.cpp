/*
 * The switch of a report to absolute units (see absolute_units.h).
 */
#include "web/absolute_units.h"

#include "model/report_record.h"
#include "objects/gob.h"

// Swaps the record's two resolution pairs for 1000 per inch and back, with on_ telling which set
// the record holds now. Without the early return, a second Begin would save 1000 as if it were the
// report's own value.
void TFAbsoluteUnits::Begin() {
    if (on_) return;
    for (int i = 0; i < 2; ++i) {
        savedX_[i] = record_->resolutionX[i];
        savedY_[i] = record_->resolutionY[i];
        record_->resolutionX[i] = record_->resolutionY[i] = kPerInch;
    }
    on_ = true;
    // Values cached at the old resolution are measured again.
    tfInvalidateGobExpressions(record_);
}

void TFAbsoluteUnits::End() {
    if (!on_) return;
    for (int i = 0; i < 2; ++i) {
        record_->resolutionX[i] = savedX_[i];
        record_->resolutionY[i] = savedY_[i];
    }
    on_ = false;
    tfInvalidateGobExpressions(record_);
}

int32_t TFAbsoluteUnits::realResolutionX() const {
    const uint16_t dpi = on_ ? savedX_[0] : record_->resolutionX[0];
    // A resolution of 0 reads as 96, so the answer is never zero.
    return dpi ? dpi : 96;
}

int32_t TFAbsoluteUnits::realResolutionY() const {
    const uint16_t dpi = on_ ? savedY_[0] : record_->resolutionY[0];
    return dpi ? dpi : 96;
}
