/*
 * The places a grid-like report's column sheet gives its objects (each stacked
 * object's x and width, a line's ends, the order of the sheet's columns and the
 * grid's width), kept and put back as they were. A layout for another device (a
 * print job's pages across, in the printer's pixels) rewrites them in that device's
 * rounding; laying the sheet out again for the screen from those would not give the
 * screen's places back. What the user changes meanwhile (a column resized or moved
 * in print preview) is taken into the kept places, so that it outlives the layout.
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
    // those places, so that it stands in its column too; so it is when the user
    // changed the sheet meanwhile (see TakeUserChange). False, with nothing done,
    // when no sheet was kept or the record has none now.
    bool Restore() const;
    // Takes the user's change to the sheet since `before` (the places just ahead of
    // it, in the same layout) into the kept places: a kept width grows by the units
    // its attribute gained, and the columns' order becomes the order the sheet's
    // columns now take by their x (so a column moved by a new x is taken as a move).
    // A length given a value with another expression (or with none where it had one)
    // is kept as given, so that it comes back with the text of its expression.
    // Restore then lays the sheet out again, so that the columns after a changed one
    // follow it. Every road of such a change reaches this through TFSheetChangeScope.
    void TakeUserChange(const TFSheetPlaces& before);

private:
    // A length is known by its object's record and the slot in it that holds the
    // attribute, never by the attribute's own address: a Modify frees the value it
    // replaces, and a later value may be given that address. The record stays
    // allocated until the report goes (a destroyed object's too), so neither an object
    // nor a slot made later takes a kept one's place.
    struct Kept {
        TFObjectRecord* object;
        TFAttrValue** slot;
        int32_t constant, cached;
        std::u16string text;
        bool hasText;
        bool isWidth;         // a width (a line's second end is not one)
        int32_t grownUnits;   // what the user's resizes added, put back at the screen's scale
    };
    // Calls visit(object, slot, isWidth) for each x and width of the sheet's stacks
    // that holds an attribute.
    template <typename Visit>
    static void EachLength(TFReportRecord* record, Visit visit);
    // The kept length of the object's slot, or null.
    const Kept* KeptFor(const TFObjectRecord* object, TFAttrValue* const* slot) const;

    TFReportRecord* record_;
    bool hadSheet_ = false;
    std::vector<Kept> kept_;
    std::vector<const TFObjectRecord*> order_;   // the head of each column, in the sheet's order
    int32_t gridWidth_ = 0;
    bool changedByUser_ = false;
};
