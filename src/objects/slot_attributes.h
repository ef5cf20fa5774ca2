/*
 * The attributes of a sub-object whose values sit in slots of a record (the font,
 * background, pen and brush of the layout objects): one table of them, with the
 * reader inside an object's block, the "attributes" listing, Describe, Modify and the
 * writer that every such sub-object shares. Each sub-object names its keywords, its
 * slots in written order and the accessor that finds a slot in its record.
 */
#pragma once
#include <cstdint>

#include "base/text_buffer.h"
#include "model/keyword_table.h"

struct TFAttrValue;
struct TFDescribeContext;
struct TFModifyContext;
struct TFParseContext;

// One value slot: its keyword id, its written name, its value kind (TF_ATTR_*) and
// the unit kind its values take (TF_UNIT_NONE for none).
struct TFSlotAttr {
    uint16_t id;
    const char16_t* name;
    int kind;
    uint16_t unit;
};

// The parts that do not depend on the record holding the slots.
class TFSlotAttrTable {
public:
    template <uint16_t KeywordCount, uint16_t SlotCount>
    constexpr TFSlotAttrTable(const TFKeyword (&keywords)[KeywordCount], const TFSlotAttr (&slots)[SlotCount])
        : keywords_(keywords), keywordCount_(KeywordCount), slots_(slots), slotCount_(SlotCount) {}

    // The slot a name stands for, or null when it is not one of these attributes.
    const TFSlotAttr* Find(const char16_t* name) const;
    // Goes on with an "attributes" listing by these names (tab first).
    void List(TFTextBuffer* answer) const;

protected:
    // Takes the next word with its "=": 1 with the slot; -1 when the word is not one
    // of these attributes (given back); 0 when "=" is missing.
    int ReadName(TFParseContext* ctx, const TFSlotAttr** attr) const;
    // Reads the value after the "=" into the slot: 1 when read, 0 when missing.
    static int ReadValue(TFParseContext* ctx, const TFSlotAttr& attr, TFAttrValue** slot);
    static void AppendValue(TFDescribeContext& ctx, const TFAttrValue* value);
    // Reads a Modify value into the slot: false when it does not parse.
    static bool ReplaceValue(TFModifyContext& ctx, const TFSlotAttr& attr, TFAttrValue** slot);
    static void WriteValue(TFTextBuffer& out, const TFSlotAttr& attr, const TFAttrValue* value);

    const TFKeyword* keywords_;
    uint16_t keywordCount_;
    const TFSlotAttr* slots_;
    uint16_t slotCount_;
};

// The table over a record of type Holder, whose slots the accessor finds by id.
template <typename Holder>
class TFSlotAttrs : public TFSlotAttrTable {
public:
    using SlotOf = TFAttrValue** (*)(Holder* holder, uint16_t id);

    template <uint16_t KeywordCount, uint16_t SlotCount>
    constexpr TFSlotAttrs(const TFKeyword (&keywords)[KeywordCount], const TFSlotAttr (&slots)[SlotCount],
                          SlotOf slotOf)
        : TFSlotAttrTable(keywords, slots), slotOf_(slotOf) {}

    // Reads one attribute into the record: -1 when the next word is not one (given
    // back), 1 when read, 0 when "=" or the value is missing.
    int Parse(TFParseContext* ctx, Holder* holder) const {
        const TFSlotAttr* attr = nullptr;
        int named = ReadName(ctx, &attr);
        if (named != 1) return named;
        return ReadValue(ctx, *attr, slotOf_(holder, attr->id));
    }

    // -1 not one of these attributes; else 1 with the value (or "?" without a record)
    // appended.
    int Describe(TFDescribeContext& ctx, const char16_t* name, Holder* holder) const {
        const TFSlotAttr* attr = Find(name);
        if (!attr) return -1;
        AppendValue(ctx, holder ? *slotOf_(holder, attr->id) : nullptr);
        return 1;
    }

    // -1 not one of these attributes or no record; 0 when the value does not parse;
    // 1 when set.
    int Modify(TFModifyContext& ctx, const char16_t* name, Holder* holder) const {
        const TFSlotAttr* attr = Find(name);
        if (!attr || !holder) return -1;
        return ReplaceValue(ctx, *attr, slotOf_(holder, attr->id)) ? 1 : 0;
    }

    // Each slot that is set, in written order.
    void Write(TFTextBuffer& out, Holder* holder) const {
        if (!holder) return;
        for (uint16_t i = 0; i < slotCount_; ++i) WriteValue(out, slots_[i], *slotOf_(holder, slots_[i].id));
    }

private:
    SlotOf slotOf_;
};
