/*
 * The face of a report's scroll service that the control's own operations use: the
 * view scrolled so that a row is at its top. The service itself comes with the
 * report's view; a control without one has no view to scroll.
 */
#pragma once
#include <cstdint>

class TFScrollService {
public:
    virtual ~TFScrollService() = default;
    // Scrolls the view to the row (from 1; past the last row: the last).
    virtual void ScrollToRow(int32_t row) = 0;
};
