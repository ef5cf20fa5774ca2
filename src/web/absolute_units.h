/*
 * The switch of a report to absolute units while an HTML 4.0 page is written: the
 * report's four resolution fields read 1000 per inch, so that every length its
 * attributes convert to pixels comes out in thousandths of an inch; the values its
 * objects cached are measured again at each switch. The generation
 * arguments own the switch, and its end puts the fields back on every way out of a
 * rendering, an exception included.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

class TFAbsoluteUnits {
public:
    static constexpr uint16_t kPerInch = 1000;

    explicit TFAbsoluteUnits(TFReportRecord* record) : record_(record) {}
    ~TFAbsoluteUnits() { End(); }
    TFAbsoluteUnits(const TFAbsoluteUnits&) = delete;
    TFAbsoluteUnits& operator=(const TFAbsoluteUnits&) = delete;

    // Saves the four fields and sets them to 1000; nothing while already on.
    void Begin();
    // Puts the saved fields back; nothing while off.
    void End();
    bool on() const { return on_; }
    // The report's own screen resolutions, also while the switch is on.
    int32_t realResolutionX() const;
    int32_t realResolutionY() const;

private:
    TFReportRecord* record_;
    bool on_ = false;
    uint16_t savedX_[2] = {}, savedY_[2] = {};
};
