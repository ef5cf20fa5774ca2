/*
 * Series with their items: names and the overlay prefix, symbols, type defaults,
 * colours by position, the placing of items, and the copy of a series into another
 * graph (series.h).
 */
#include "graph/engine/series.h"

#include <utility>

#include "graph/engine/colour_value.h"
#include "graph/engine/graph.h"
#include "graph/engine/painter_context.h"

// Builds, changes and copies a series: its name, label, symbol, styles and items. Positions count
// from 1, and the item list can have gaps, so users of ItemAt check for null. Outside scatter
// graphs an item's position is that of its category in the graph's shared list, so methods given a
// category look it up there and may answer another position than the one asked for. In scatter
// graphs the item holds its own x value instead. Edits to the name, label and items mark the graph
// as changed, and symbol bitmaps come from the painter context's cache.
bool BGRHasOverlayPrefix(const char16_t* name) {
    if (!name) return false;
    for (int i = 0; kBGROverlayPrefix[i]; ++i) {
        char16_t c = name[i];
        if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
        if (c != kBGROverlayPrefix[i]) return false;
    }
    return true;
}

const char16_t* BGRWithoutOverlayPrefix(const char16_t* name) {
    // The 9 must stay equal to the length of kBGROverlayPrefix.
    return BGRHasOverlayPrefix(name) ? name + 9 : name;
}

int32_t BGRDefaultSymbol(int32_t p) {
    if (p >= 0 && p <= 13) return p;
    if (p == kBGRNamedSymbol || p == kBGRAsSeries) return p;
    // Wraps into 1 to 13: 14 gives 1 and 26 gives 13. The special codes 77 and 88 are let through
    // above, before they could wrap.
    if (p > 13) return (p - 1) % 13 + 1;
    return kBGRUndefinedStyle;
}

BGRSeries::BGRSeries(BGRPlace place, BGRGraph* owner, const char16_t* given)
    : BGRStyledObject(place, owner->painterContext, owner->Style()),
      name(Make<BGRString>(BGRWithoutOverlayPrefix(given ? given : u""))),
      label(nullptr),
      itemText(owner->defaultText->CopyInto(place, owner->painterContext, owner->Style())),
      items(Make<BGRList<BGRItem>>()),
      graph(owner) {
    BGRText* labelText = owner->defaultText->CopyInto(place, owner->painterContext, owner->Style());
    labelText->horizontalAlignment = 0;
    labelText->verticalAlignment = 1;
    auto* value = Make<BGRStringValue>(labelText, name->Text());
    label = value;
    // Tested on the given name, since the stored one has lost its prefix. ApplyTypeDefaults sets
    // the matching line style and symbol, or clears the flag where the base type takes no overlay.
    overlay = BGRHasOverlayPrefix(given) ? 1 : 0;
}

void BGRSeries::Destroy(int flag) {
    DestroyItems();
    bgrDestroy(items);
    bgrDestroy(label);
    bgrDestroy(itemText);
    bgrDestroy(name);
    ReleaseSymbol();
    // A borrowed line fill is left to its owner.
    if (ownsLineFill) bgrDestroy(lineFill);
    items = nullptr;
    label = nullptr;
    itemText = nullptr;
    name = nullptr;
    lineFill = nullptr;
    BGRStyledObject::Destroy(flag);
}

int32_t BGRSeries::IsNull(int32_t position) const {
    BGRItem* item = ItemAt(position);
    // A position without an item counts as null.
    return item ? item->null : 1;
}

BGRItem* BGRSeries::NewItem() { return Make<BGRItem>(painter, fillStyle); }

// The position must be at least 1: SetAt stores nothing below that, and the new item would be in
// no list.
BGRItem* BGRSeries::MakeItem(int32_t position) {
    if (BGRItem* item = ItemAt(position)) return item;
    BGRItem* item = NewItem();
    items->SetAt(position, item);
    return item;
}

void BGRSeries::DestroyItems() {
    // The list does not own its items, so they are destroyed before it is cleared.
    for (int32_t i = items->Count(); i >= 1; --i) bgrDestroy(items->At(i));
    items->Clear();
}

// The text is stored as given: no overlay prefix is removed and the overlay flag stays as it is.
int32_t BGRSeries::SetName(const char16_t* text) {
    if (!text) return -1;
    name->Assign(text);
    graph->MarkChanged();
    return 0;
}

int32_t BGRSeries::SetLabel(const char16_t* text) {
    const int32_t answer = label->SetText(text);
    graph->MarkChanged();
    return answer;
}

void BGRSeries::ReleaseSymbol() {
    if (bitmap && painter) painter->symbols->Release(bitmap);
    bitmap = nullptr;
    bgrDestroy(symbolName);
    symbolName = nullptr;
}

int32_t BGRSeries::SetSymbol(int32_t number) {
    // A named symbol needs its resource name, which SetSymbolBitmap takes.
    if (number == kBGRNamedSymbol) return -1;
    if (number == symbol) return 0;
    ReleaseSymbol();
    symbol = number;
    graph->MarkChanged();
    if (number == 0) return 0;
    char16_t resource[64];
    // On failure here the old symbol is already gone, and the new number stays set without a
    // bitmap.
    if (!BGRSymbolName(number, resource)) return -2;
    bitmap = painter->symbols->Load(resource);
    return bitmap ? 0 : -2;
}

int32_t BGRSeries::SetSymbolBitmap(const char16_t* resource) {
    if (resource && *resource) {
        // Loaded before the old symbol is released, so a failed load leaves the series as it was.
        BGRSymbolBitmap* loaded = painter->symbols->Load(resource);
        if (!loaded) return -1;
        ReleaseSymbol();
        bitmap = loaded;
        symbolName = Make<BGRString>(resource);
        symbol = kBGRNamedSymbol;
        graph->MarkChanged();
        return 0;
    }
    if (!symbol) return -1;
    ReleaseSymbol();
    symbol = 0;
    graph->MarkChanged();
    return 0;
}

int32_t BGRSeries::SetOverlay(int32_t flag, int32_t position) {
    const int32_t base = graph->baseType;
    // These base types take no overlay: the flag is cleared and the answer is 1.
    if (base == kBGRLine || base == kBGRPie || base == kBGRScatter) {
        overlay = 0;
        return 1;
    }
    overlay = flag ? 1 : 0;
    if (overlay) {
        lineStyle = 0;
        SetSymbol(BGRDefaultSymbol(position));
    }
    graph->MarkChanged();
    return 0;
}

// Reads the graph's base type, so the graph must have its new type first. A named symbol survives
// the change, unless an overlay replaces it.
void BGRSeries::ApplyTypeDefaults(int32_t position) {
    const int32_t base = graph->baseType;
    lineStyle = base == kBGRLine ? 0 : 5;
    if (symbol != kBGRNamedSymbol) {
        if (base == kBGRLine || base == kBGRScatter) {
            SetSymbol(BGRDefaultSymbol(position));
        } else if (symbol) {
            ReleaseSymbol();
            symbol = 0;
        }
    }
    // Last, because an overlay replaces the line style and symbol chosen above.
    if (overlay) SetOverlay(overlay, position);
}

void BGRSeries::Recolour(int32_t position) {
    const int32_t colour = BGRDefaultColor(position);
    // Works on the series' own style, so that the graph's style, which a new series starts with,
    // keeps its colours.
    BGRFillStyle* own = OwnStyle();
    own->colour.Set(colour);
    own->shade.Set(BGRShadeOf(colour));
    own->background.Set(graph->Style()->colour.Requested());
}

BGRFillStyle* BGRSeries::OwnLineStyle() {
    if (!ownsLineFill) {
        BGRFillStyle* from = lineFill ? lineFill : fillStyle;
        if (!from) return nullptr;
        lineFill = from->CopyInto(Place(), from->Cache());
        ownsLineFill = 1;
    }
    return lineFill;
}

void BGRSeries::SetNumber(BGRItem*, BGRValue*& slot, double number) {
    // A value of another type makes way for a number; an existing number is changed in place.
    if (slot && slot->Type() != kBGRNumber) {
        bgrDestroy(slot);
        slot = nullptr;
    }
    if (slot)
        slot->SetDouble(&number);
    else
        slot = Make<BGRNumberValue>(itemText, number);
}

int32_t BGRSeries::SetItemValue(int32_t p, const char16_t* category, double number) {
    if (graph->baseType == kBGRScatter) return -1;
    if (category && *category) {
        BGRStringValue probe(Place(), graph->defaultText, category);
        if (p > 0) {
            const int32_t found = graph->categories->Find(&probe);
            // A known category wins over p: with A, B and C, asking for B at 5 writes item 2 and
            // answers 2, while an unknown E goes to 5.
            p = found > 0 ? found : graph->categories->SetAt(p, &probe);
        } else {
            p = graph->categories->FindOrInsert(&probe, 0, true);
        }
        // The probe is on the stack, so flag 0 releases what it owns without freeing its block.
        probe.Destroy(0);
        if (p < 1) return -1;
    }
    if (p < 1) return -1;
    BGRItem* item = MakeItem(p);
    SetNumber(item, item->value, number);
    item->null = 0;
    graph->MarkChanged();
    return p;
}

int32_t BGRSeries::InsertItemValue(int32_t p, const char16_t* category, double number) {
    if (p < 0) return -1;
    const bool hasText = category && *category;
    if (p == 0) return hasText ? SetItemValue(0, category, number) : SetItemValue(ItemCount() + 1, nullptr, number);
    if (hasText) {
        BGRStringValue probe(Place(), graph->defaultText, category);
        graph->categories->FindOrInsert(&probe, p, true);
        probe.Destroy(0);
        // The category is in the list by now, so position 0 leads to it by its text.
        return SetItemValue(0, category, number);
    }
    BGRItem* item = NewItem();
    // Later items of this series move up one; the categories and the other series do not move.
    items->InsertAt(item, p);
    SetNumber(item, item->value, number);
    item->null = 0;
    graph->MarkChanged();
    return p;
}

int32_t BGRSeries::SetItemXY(int32_t p, double x, double y) {
    if (p < 1) return -1;
    BGRItem* item = MakeItem(p);
    SetNumber(item, item->x, x);
    SetNumber(item, item->value, y);
    item->null = 0;
    graph->MarkChanged();
    return p;
}

int32_t BGRSeries::InsertItemXY(int32_t p, double x, double y) {
    if (p < 0) return -1;
    if (p == 0) return SetItemXY(ItemCount() + 1, x, y);
    // Beyond the end there is nothing to move aside, so the item is simply set there.
    if (p > ItemCount()) return SetItemXY(p, x, y);
    BGRItem* item = NewItem();
    items->InsertAt(item, p);
    SetNumber(item, item->x, x);
    SetNumber(item, item->value, y);
    item->null = 0;
    graph->MarkChanged();
    return p;
}

// The category stays the caller's. Answers the position used, which may differ from p, or -1. A
// position past the end is filled without insertion rules, as no item has to move.
int32_t BGRSeries::PlaceItem(int32_t p, BGRValue* category, BGRValue* value, bool insertRules) {
    // The value is the series' from here on: destroyed on every road that does not
    // place it.
    struct Taken {
        BGRValue* value;
        ~Taken() { bgrDestroy(value); }
    } taken{value};
    if (p < 0) return -1;
    const bool scatter = graph->baseType == kBGRScatter;
    BGRItem* item = nullptr;
    if (!insertRules || p > ItemCount()) {
        // Placed at the position without insertion rules.
        if (scatter || !category) {
            if (p == 0) p = ItemCount() + 1;
            item = MakeItem(p);
            if (category) {
                bgrDestroy(item->x);
                item->x = category->CloneOnto(*this);
            }
        } else {
            // The category decides the position here, and p is ignored.
            int32_t found = graph->categories->Find(category);
            if (found < 1) found = graph->categories->InsertAt(category, 0);
            p = found;
            item = MakeItem(p);
        }
    } else if (scatter) {
        if (!category) return -1;
        item = NewItem();
        // Position 0 appends: the answer is where the item went.
        p = items->InsertAt(item, p);
        item->x = category->CloneOnto(*this);
    } else if (category) {
        p = graph->categories->FindOrInsert(category, p, true);
        if (p < 1) return -1;
        item = MakeItem(p);
    } else {
        if (p >= 1 && p <= ItemCount()) {
            // An empty item opens the position, so that MakeItem below finds it and the old items
            // keep their values one place on.
            items->InsertAt(NewItem(), p);
        } else if (p == 0) {
            p = ItemCount() + 1;
        }
        item = MakeItem(p);
    }
    bgrDestroy(item->value);
    // Emptying taken stops its destructor from destroying the value the item now holds.
    item->value = std::exchange(taken.value, nullptr);
    if (item->value) item->null = 0;
    graph->MarkChanged();
    return p;
}

int32_t BGRSeries::SetItemNull(int32_t p) {
    if (p < 1) return -1;
    BGRItem* item = ItemAt(p);
    // A missing item already reads as null. An existing one stays in place, so later positions do
    // not move.
    if (!item) return 0;
    item->MakeNull();
    graph->MarkChanged();
    return 0;
}

int32_t BGRSeries::DeleteItem(int32_t p) {
    BGRItem* item = ItemAt(p);
    if (!item) return -1;
    bgrDestroy(item);
    // Later items move down one, while the graph's categories stay where they are.
    items->RemoveAt(p);
    graph->MarkChanged();
    return 0;
}

double BGRSeries::Total() {
    double total = 0;
    for (int32_t i = 1; i <= ItemCount(); ++i) {
        BGRItem* item = ItemAt(i);
        if (!item || !item->value) continue;
        double v = 0;
        // A value that GetDouble cannot answer counts as its position: 10, such a value and 5 give
        // 10 + 2 + 5 = 17.
        total += item->value->GetDouble(&v) == 0 ? v : i;
    }
    return total;
}

double BGRSeries::PositiveTotal() {
    double total = 0;
    for (int32_t i = 1; i <= ItemCount(); ++i) {
        BGRItem* item = ItemAt(i);
        double v = 0;
        // Negative values and those without a number are left out: 10, -4 and 5 give 15.
        if (item && item->value && item->value->GetDouble(&v) == 0 && v > 0) total += v;
    }
    return total;
}

// The copy is made in the target's group but not entered among its series; position only picks the
// overlay symbol.
BGRSeries* BGRSeries::CopyInto(BGRGraph* target, int32_t position) {
    BGRSeries* copy = target->Make<BGRSeries>(target, name->Raw());
    copy->overlay = 0;
    copy->label->SetValue(label);
    copy->itemText->Destroy(1);
    copy->itemText = itemText->CopyInto(target->Place(), target->painterContext, target->Style());
    copy->AdoptStyle(fillStyle->CopyInto(target->Place(), target->painterContext->tools));
    // From the last item down, so that the list grows to its full size at once.
    for (int32_t i = ItemCount(); i >= 1; --i) {
        BGRItem* from = ItemAt(i);
        if (!from) continue;
        BGRItem* item = copy->MakeItem(i);
        item->null = from->null;
        item->explode = from->explode;
        if (from->x) item->x = from->x->CloneOnto(*copy);
        if (from->value) item->value = from->value->CloneOnto(*copy);
        item->lineStyle = from->lineStyle;
        item->symbol = from->symbol;
        if (from->symbolName) {
            item->symbolName = zvshrPoolStrDup(copy->heap, from->symbolName, copy->group);
            // Loaded again through the target's cache, since each painter context keeps its own
            // bitmaps.
            item->bitmap = target->painterContext->symbols->Load(from->symbolName);
        } else if (from->symbol > 0 && from->symbol <= 13) {
            char16_t resource[64];
            if (BGRSymbolName(from->symbol, resource)) item->bitmap = target->painterContext->symbols->Load(resource);
        }
        // An item that followed the old series' style now follows the copy's, which was adopted
        // above.
        if (from->OwnsStyle())
            item->AdoptStyle(from->Style()->CopyInto(target->Place(), target->painterContext->tools));
        else
            item->BorrowStyle(copy->fillStyle);
        if (from->lineFill && from->lineFill != from->Style()) {
            item->lineFill = from->lineFill->CopyInto(target->Place(), target->painterContext->tools);
            item->ownsLineFill = 1;
        }
    }
    if (symbol == kBGRNamedSymbol && symbolName) {
        copy->SetSymbolBitmap(symbolName->Raw());
    } else if (symbol) {
        copy->SetSymbol(symbol);
    } else {
        copy->ReleaseSymbol();
        copy->symbol = 0;
    }
    copy->lineStyle = lineStyle;
    if (ownsLineFill && lineFill) {
        copy->lineFill = lineFill->CopyInto(target->Place(), target->painterContext->tools);
        copy->ownsLineFill = 1;
    } else if (lineFill) {
        copy->lineFill = copy->fillStyle;
    }
    const int32_t base = target->baseType;
    // The target's base type decides, as it may differ from the source graph's. An overlay then
    // overrides the line style and symbol copied above.
    copy->overlay = base == kBGRLine || base == kBGRPie || base == kBGRScatter ? 0 : overlay;
    if (copy->overlay) {
        copy->lineStyle = 0;
        copy->SetSymbol(BGRDefaultSymbol(position));
    }
    target->MarkChanged();
    return copy;
}
