/*
 * A series of a graph: its name (without the overlay prefix), the label value shown
 * for it, the text its item values format with, its symbol, line style and colours,
 * the overlay flag and its positional items: item n belongs to category n.
 */
#pragma once
#include <cstdint>

#include "graph/engine/item.h"
#include "graph/engine/ptr_list.h"
#include "graph/engine/string_holder.h"

struct BGRGraph;
class BGRText;

// "@OVERLAY" and a tab: the prefix of an overlay series' name.
constexpr char16_t kBGROverlayPrefix[] = u"@OVERLAY\t";
// Whether the name begins with the prefix in any case.
bool BGRHasOverlayPrefix(const char16_t* name);
// The name without the prefix.
const char16_t* BGRWithoutOverlayPrefix(const char16_t* name);

struct BGRSeries : public BGRStyledObject {
public:
    BGRSeries(BGRPlace place, BGRGraph* graph, const char16_t* name);
    void Destroy(int flag) override;

    int32_t ItemCount() const { return items->Count(); }
    BGRItem* ItemAt(int32_t position) const { return items->At(position); }
    // 1 outside 1 to count or without an item object, else the item's null flag.
    int32_t IsNull(int32_t position) const;
    // The item at the position, made (borrowing the series' style) when missing.
    BGRItem* MakeItem(int32_t position);
    BGRItem* NewItem();
    void DestroyItems();

    int32_t SetName(const char16_t* text);
    int32_t SetLabel(const char16_t* text);
    const char16_t* Name() { return name->Text(); }
    BGRValue* Label() const { return label; }
    // 77 is refused (-1); the same number 0; else loads the numbered bitmap: 0 or -2.
    int32_t SetSymbol(int32_t number);
    int32_t SetSymbolBitmap(const char16_t* resource);
    // Refused (1) in line, pie and scatter graphs.
    int32_t SetOverlay(int32_t flag, int32_t position);
    // Line style, symbol and overlay of the graph type at the position.
    void ApplyTypeDefaults(int32_t position);
    // Colour of the default cycle at the position, its shade and the graph's colour.
    void Recolour(int32_t position);
    BGRFillStyle* OwnLineStyle();

    // A copy for `graph` with its items, styles and symbols.
    BGRSeries* CopyInto(BGRGraph* target, int32_t position);

    // Item operations, answering the position or a negative code.
    int32_t SetItemValue(int32_t position, const char16_t* category, double number);
    int32_t InsertItemValue(int32_t position, const char16_t* category, double number);
    int32_t SetItemXY(int32_t position, double x, double y);
    int32_t InsertItemXY(int32_t position, double x, double y);
    // Places an item of `category` (copied where it is kept) holding `value`, which
    // the series takes over (made in the series' place; null for none) also when the
    // placing fails.
    int32_t PlaceItem(int32_t position, BGRValue* category, BGRValue* value, bool insertRules);
    int32_t SetItemNull(int32_t position);
    int32_t DeleteItem(int32_t position);
    // Sets an item value to a number, replacing a value of another type.
    void SetNumber(BGRItem* item, BGRValue*& slot, double number);

    double Total();
    double PositiveTotal();

    BGRString* name;
    BGRValue* label;
    BGRText* itemText;
    int32_t symbol = 0;
    BGRString* symbolName = nullptr;
    BGRSymbolBitmap* bitmap = nullptr;
    int32_t lineStyle = 5;
    BGRFillStyle* lineFill = nullptr;
    int32_t ownsLineFill = 0;
    int32_t overlay = 0;
    BGRList<BGRItem>* items;
    BGRGraph* graph;

private:
    void ReleaseSymbol();
};

// The default symbol of a position: p for 0 to 13, (p - 1) mod 13 + 1 above, 77 and
// 88 unchanged, 99 for anything else.
int32_t BGRDefaultSymbol(int32_t position);
