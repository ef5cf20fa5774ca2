/*
 * The places a grid-like report's column sheet gives its objects (each stacked
 * object's x and width, a line's ends, the order of the sheet's columns and the
 * grid's width), kept and put back as they were. A layout for another device (a
 * print job's pages across, in the printer's pixels) rewrites them in that device's
 * rounding; laying the sheet out again for the screen from those would not give the
 * screen's places back.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFAttrValue;
struct TFObjectRecord;
struct TFReportRecord;

class TFSheetPlaces {
public:
    // The places of the record's sheet as they stand (none without a sheet).
    explicit TFSheetPlaces(TFReportRecord* record);
    // Puts each kept length back into its attribute where the sheet still stacks the
    // same object over the same attribute (objects or attributes that went meanwhile
    // are left alone), the columns back in their order and the grid's width back; when
    // the sheet stacks an object that came meanwhile, the sheet is laid out again from
    // those places, so that it stands in its column too. False, with nothing done,
    // when no sheet was kept or the record has none now.
    bool Restore() const;

private:
    // An object is known by its record, which stays allocated until the report goes
    // (a destroyed object's too), so no object made later takes a kept one's place.
    struct Kept {
        TFObjectRecord* object;
        TFAttrValue* attr;
        int32_t constant, cached;
        std::u16string text;
        bool hasText;
    };
    template <typename Visit>
    static void EachLength(TFReportRecord* record, Visit visit);

    TFReportRecord* record_;
    bool hadSheet_ = false;
    std::vector<Kept> kept_;
    std::vector<const TFObjectRecord*> order_;   // the head of each column, in the sheet's order
    int32_t gridWidth_ = 0;
};
