/*
 * The designer's information records of the layout objects (tf_info_objects.h):
 * each kind's record filled from the object's own record, texts pointing at the
 * attribute values' stored texts.
 */
#include "tf_info.h"
#include "tf_info_objects.h"

#include "api/designer_blocks.h"
#include "api/slot_call.h"
#include "crosstab/crosstab_source.h"
#include "expr/attr_value.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"

#include <cstring>

namespace {

const char16_t* textOf(const TFAttrValue* value) { return value ? tfAttrText(value) : nullptr; }
int32_t flag(uint32_t word, uint32_t bit) { return (word & bit) ? 1 : 0; }

// The record is zeroed first in every case, so a wrong kind leaves it all zero.
template <typename Record, typename Info>
const Record* objectOf(void* object, Info* info, std::initializer_list<uint16_t> kinds) {
    if (!info) return nullptr;
    std::memset(static_cast<void*>(info), 0, sizeof(Info));
    const auto* header = static_cast<const TFObjectRecord*>(object);
    if (!header) return nullptr;
    for (uint16_t kind : kinds)
        if (header->kind == kind) {
            info->visible = textOf(header->visible);
            info->name = header->name;
            info->tag = textOf(header->tag);
            info->pointer = textOf(header->pointer);
            return reinterpret_cast<const Record*>(header);
        }
    return nullptr;
}

TFInfoFont fontOf(const TFFontRecord* font) {
    TFInfoFont out{};
    if (!font) return out;
    const auto text = [&](TFFontSlot slot) { return textOf(font->values[slot]); };
    out.height = text(TF_FONT_HEIGHT);
    out.width = text(TF_FONT_WIDTH);
    out.weight = text(TF_FONT_WEIGHT);
    out.italic = text(TF_FONT_ITALIC);
    out.underline = text(TF_FONT_UNDERLINE);
    out.strikethrough = text(TF_FONT_STRIKETHROUGH);
    out.charset = text(TF_FONT_CHARSET);
    out.pitch = text(TF_FONT_PITCH);
    out.family = text(TF_FONT_FAMILY);
    out.face = text(TF_FONT_FACE);
    out.orientation = text(TF_FONT_ORIENTATION);
    out.escapement = text(TF_FONT_ESCAPEMENT);
    return out;
}

TFInfoBackground backgroundOf(const TFBackgroundRun& run) { return {textOf(run.mode), textOf(run.color)}; }
TFInfoPen penOf(const TFPenRun& run) { return {textOf(run.style), textOf(run.width), textOf(run.color)}; }
TFInfoBrush brushOf(const TFBrushRun& run) { return {textOf(run.color), textOf(run.hatch)}; }

TFInfoHtml htmlOf(const TFLinkBlock* link) {
    if (!link) return {};
    return {textOf(link->link), textOf(link->target), link->argsText};
}

TFInfoLayoutFlags layoutFlagsOf(uint16_t word) {
    return {flag(word, TF_OBJF_RESIZEABLE),   flag(word, TF_OBJF_MOVEABLE),         flag(word, TF_OBJF_SLIDELEFT),
            flag(word, TF_OBJF_SLIDEUP_ALL), flag(word, TF_OBJF_SLIDEUP_DIRECTLY), flag(word, TF_OBJF_HIDESNAKED)};
}

TFInfoTextFlags textFlagsOf(uint16_t word) {
    return {flag(word, TF_OBJF_RESIZEABLE),   flag(word, TF_OBJF_MOVEABLE),
            flag(word, TF_OBJF_HEIGHT_AUTOSIZE), flag(word, TF_OBJF_SLIDELEFT),
            flag(word, TF_OBJF_SLIDEUP_ALL), flag(word, TF_OBJF_SLIDEUP_DIRECTLY),
            flag(word, TF_OBJF_HIDESNAKED)};
}

TFInfoAccessibility accessOf(const TFAttrValue* description, const TFAttrValue* name, int32_t role) {
    return {textOf(description), textOf(name), role};
}

}  // namespace

// A date alone (a date column, as the host values tell it from a datetime) reads as text.
int16_t tfInfoResultType(const TFAttrValue* expression) {
    if (!expression || tfAttrIsCompileLater(expression)) return TF_COL_CHAR;
    switch (tfAttrKind(expression)) {
    case TF_ATTR_NUMBER: return TF_COL_NUMBER;
    case TF_ATTR_TIME: return TF_COL_TIME;
    case TF_ATTR_DATETIME:
        return expression->expr && expression->expr->opcode == TF_OP_COLUMN_DATE ? TF_COL_CHAR : TF_COL_DATETIME;
    case TF_ATTR_DECIMAL: return TF_COL_DECIMAL;
    default: return TF_COL_CHAR;
    }
}

namespace {

// The database name of a table column the object shows, through the state's report.
const char16_t* columnDbName(TFInfoState* state, uint16_t columnId) {
    if (!state || !tfSlotReport(state->record) || !state->record->table) return nullptr;
    const TFTableBlock* table = state->record->table;
    if (columnId < 1 || columnId >= table->descriptorCount) return nullptr;
    return table->columns[columnId].dbName;
}

// The edit-style part: the first of ddtf, edit, ink edit and edit mask that is set decides.
void fillEditStyle(const TFColumnRecord* column, TFColumnInfo* info) {
    const uint32_t style = column->editStyle;
    if (!column->editRecord) return;
    if (style & TF_STYLE_DDTF) {
        const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
        info->ddtfName = ddtf->name;
        info->ddtfDisplayColumn = ddtf->displayColumn;
        info->ddtfDataColumn = ddtf->dataColumn;
        info->ddtfPercentWidth = ddtf->percentWidth;
        info->ddtfLines = ddtf->lines;
    } else if (style & TF_STYLE_EDIT) {
        const auto* edit = static_cast<const TFEditRecord*>(column->editRecord);
        info->editFormat = textOf(edit->format);
        info->focusRectangle = edit->focusRectangle;
    } else if (style & TF_STYLE_INKEDIT) {
        const auto* ink = static_cast<const TFInkEditRecord*>(column->editRecord);
        info->focusRectangle = flag(ink->flags, TF_INKEDIT_FOCUSRECT);
        info->inkEditFactoid = ink->factoid;
        info->inkEditRecognitionTimer = ink->recognitionTimer;
        info->inkEditInkMode = ink->inkMode;
        info->inkEditZoomFactor = ink->zoomFactor;
        info->inkEditOptions = ink->flags & (TF_INKEDIT_FOCUSRECT | TF_INKEDIT_MOUSEINPUT | TF_INKEDIT_INSERTASTEXT);
    } else if (style & TF_STYLE_EDITMASK) {
        const auto* mask = static_cast<const TFEditMaskRecord*>(column->editRecord);
        info->editFormat = textOf(mask->mask);
        info->ddtfDisplayColumn = mask->spinRange;
        info->focusRectangle = mask->focusRectangle;
        for (int i = 0; i < 5; ++i) info->calendarColors[i] = mask->calendarColors[i];
        info->calendarOptions = mask->flags & 0x01u;
    }
}

constexpr uint16_t kNoTabStop = 32766;

int32_t fillRect(void* object, TFRectInfo* info, uint16_t kind) {
    const auto* r = objectOf<TFRectRecord>(object, info, {kind});
    if (!r) return 0;
    info->pen = penOf(r->pen);
    info->brush = brushOf(r->brush);
    info->background = backgroundOf(r->background);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->flags = layoutFlagsOf(r->header.flags);
    return 1;
}

}  // namespace

TF_EXPORT int32_t tfInfoText(TFInfoState*, void* object, TFTextInfo* info) {
    const auto* r = objectOf<TFTextRecord>(object, info, {TF_OBJ_TEXT});
    if (!r) return 0;
    info->font = fontOf(r->font);
    info->background = backgroundOf(r->background);
    info->color = textOf(r->color);
    info->alignment = textOf(r->alignment);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->text = textOf(r->text);
    info->border = textOf(r->border);
    info->html = htmlOf(r->link);
    info->valueIsHtml = textOf(r->valueIsHtml);
    info->appendedHtml = textOf(r->appendedHtml);
    info->flags = textFlagsOf(r->header.flags);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoCompute(TFInfoState*, void* object, TFComputeInfo* info) {
    const auto* r = objectOf<TFComputeRecord>(object, info, {TF_OBJ_COMPUTE});
    if (!r) return 0;
    info->font = fontOf(r->font);
    info->background = backgroundOf(r->background);
    info->color = textOf(r->color);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->format = textOf(r->format);
    info->expression = textOf(r->expression);
    info->alignment = textOf(r->alignment);
    info->border = textOf(r->border);
    info->html = htmlOf(r->link);
    info->valueIsHtml = textOf(r->valueIsHtml);
    info->appendedHtml = textOf(r->appendedHtml);
    info->resultType = tfInfoResultType(r->expression);
    info->flags = textFlagsOf(r->header.flags);
    info->crosstabRepeat = r->crosstabRepeat;
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoColumn(TFInfoState*, void* object, TFColumnInfo* info) {
    const auto* r = objectOf<TFColumnRecord>(object, info, {TF_OBJ_COLUMN});
    if (!r) return 0;
    info->format = textOf(r->format);
    info->font = fontOf(r->font);
    info->background = backgroundOf(r->background);
    info->color = textOf(r->color);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->alignment = textOf(r->alignment);
    info->border = textOf(r->border);
    info->html = htmlOf(r->link);
    info->valueIsHtml = textOf(r->valueIsHtml);
    info->appendedHtml = textOf(r->appendedHtml);
    info->editStyle = r->editStyle;
    info->editName = r->editName;
    fillEditStyle(r, info);
    info->protect = textOf(r->protect);
    info->rowInDetail = r->rowInDetail + 1;
    info->limit = r->limit;
    info->columnNumber = r->columnId;
    info->tabSequence = r->tabSequence == kNoTabStop ? uint16_t(10 * r->columnId) : r->tabSequence;
    info->bitmapName = flag(r->flags2, TF_COLOBJ_BITMAPNAME);
    info->accelerator = r->accelerator;
    info->flags = textFlagsOf(r->header.flags);
    info->options = uint8_t((r->flags2 & TF_COLOBJ_CRITERIA_REQUIRED ? 0x80 : 0) |
                            (r->flags2 & TF_COLOBJ_CRITERIA_OVERRIDE ? 0x40 : 0) |
                            (r->flags2 & TF_COLOBJ_CROSSTAB_REPEAT ? 0x20 : 0) |
                            (r->header.flags & TF_OBJF_RIGHTTOLEFT ? 0x10 : 0));
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    if (const TFInkRecord* ink = r->ink) {
        info->inkColor = ink->color;
        info->inkHeight = ink->height;
        info->inkWidth = ink->width;
        info->inkPenTip = ink->pentip;
        info->inkTransparency = ink->transparency;
        info->inkRasterOperation = ink->rasterOperation;
        info->inkFlags = ink->flags;
    }
    return 1;
}

TF_EXPORT int32_t tfInfoButton(TFInfoState*, void* object, TFButtonInfo* info) {
    const auto* r = objectOf<TFButtonRecord>(object, info, {TF_OBJ_BUTTON});
    if (!r) return 0;
    info->font = fontOf(r->font);
    info->background = backgroundOf(r->background);
    info->color = textOf(r->color);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->text = textOf(r->text);
    info->filename = textOf(r->filename);
    info->action = textOf(r->action);
    info->vTextAlign = textOf(r->vTextAlign);
    info->hTextAlign = textOf(r->hTextAlign);
    info->flags = textFlagsOf(r->header.flags);
    info->defaultPicture = flag(r->buttonFlags, TF_BUTTON_DEFAULT_PICTURE);
    info->suppressEventProcessing = flag(r->buttonFlags, TF_BUTTON_SUPPRESS_EVENTS);
    info->enabled = flag(r->buttonFlags, TF_BUTTON_ENABLED);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoGroupBox(TFInfoState*, void* object, TFGroupBoxInfo* info) {
    const auto* r = objectOf<TFGroupBoxRecord>(object, info, {TF_OBJ_GROUPBOX});
    if (!r) return 0;
    info->font = fontOf(r->font);
    info->background = backgroundOf(r->background);
    info->color = textOf(r->color);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->text = textOf(r->text);
    info->border = textOf(r->border);
    info->flags = textFlagsOf(r->header.flags);
    info->rightToLeft = flag(r->header.flags, TF_OBJF_RIGHTTOLEFT);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoLine(TFInfoState*, void* object, TFLineInfo* info) {
    const auto* r = objectOf<TFLineRecord>(object, info, {TF_OBJ_LINE});
    if (!r) return 0;
    info->pen = penOf(r->pen);
    info->background = backgroundOf(r->background);
    info->x1 = textOf(r->x1);
    info->y1 = textOf(r->y1);
    info->x2 = textOf(r->x2);
    info->y2 = textOf(r->y2);
    info->flags = layoutFlagsOf(r->header.flags);
    return 1;
}

TF_EXPORT int32_t tfInfoRect(TFInfoState*, void* object, TFRectInfo* info) {
    return fillRect(object, info, TF_OBJ_RECTANGLE);
}

TF_EXPORT int32_t tfInfoOval(TFInfoState*, void* object, TFRectInfo* info) {
    return fillRect(object, info, TF_OBJ_ELLIPSE);
}

TF_EXPORT int32_t tfInfoRoundRect(TFInfoState*, void* object, TFRoundRectInfo* info) {
    const auto* r = objectOf<TFRoundRectRecord>(object, info, {TF_OBJ_ROUNDRECTANGLE});
    if (!r) return 0;
    const TFRectRecord& rect = r->rect;
    info->pen = penOf(rect.pen);
    info->brush = brushOf(rect.brush);
    info->background = backgroundOf(rect.background);
    info->x = textOf(rect.x);
    info->y = textOf(rect.y);
    info->width = textOf(rect.width);
    info->height = textOf(rect.height);
    info->ellipseWidth = textOf(r->ellipseWidth);
    info->ellipseHeight = textOf(r->ellipseHeight);
    const uint16_t word = rect.header.flags;
    info->resizeable = flag(word, TF_OBJF_RESIZEABLE);
    info->moveable = flag(word, TF_OBJF_MOVEABLE);
    info->slideLeft = flag(word, TF_OBJF_SLIDELEFT);
    info->slideUpAllAbove = flag(word, TF_OBJF_SLIDEUP_ALL);
    info->slideUpDirectlyAbove = flag(word, TF_OBJF_SLIDEUP_DIRECTLY);
    info->hidesNaked = flag(word, TF_OBJF_HIDESNAKED);
    return 1;
}

TF_EXPORT int32_t tfInfoBitmap(TFInfoState*, void* object, TFBitmapInfo* info) {
    const auto* r = objectOf<TFBitmapRecord>(object, info, {TF_OBJ_BITMAP});
    if (!r) return 0;
    info->filename = textOf(r->filename);
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->invert = textOf(r->invert);
    info->border = textOf(r->border);
    info->html = htmlOf(r->link);
    info->appendedHtml = textOf(r->appendedHtml);
    info->flags = layoutFlagsOf(r->header.flags);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoBlob(TFInfoState* state, void* object, TFBlobInfo* info) {
    const auto* r = objectOf<TFTableBlobRecord>(object, info, {TF_OBJ_TABLEBLOB});
    if (!r) return 0;
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->table = r->table;
    info->keyClause = r->keyClause;
    info->dbName = columnDbName(state, r->columnId);
    info->templateFile = textOf(r->templateFile);
    info->oleClass = textOf(r->oleClass);
    info->clientName = textOf(r->clientName);
    info->border = textOf(r->border);
    info->flags = layoutFlagsOf(r->header.flags);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoInkpic(TFInfoState* state, void* object, TFInkpicInfo* info) {
    const auto* r = objectOf<TFInkPicRecord>(object, info, {TF_OBJ_INKPIC});
    if (!r) return 0;
    info->pointer = textOf(r->pointer);   // the ink picture keeps a pointer of its own
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->table = r->table;
    info->keyClause = r->keyClause;
    info->dbName = columnDbName(state, r->columnId);
    info->backImage = textOf(r->backImage);
    info->autoErase = r->autoErase;
    info->backColor = r->backColor;
    info->collectionMode = r->collectionMode;
    info->dynamicRendering = r->dynamicRendering;
    info->editMode = r->editMode;
    info->enabled = r->enabled;
    info->eraserMode = r->eraserMode;
    info->eraserWidth = r->eraserWidth;
    info->highContrastInk = r->highContrastInk;
    info->inkEnabled = r->inkEnabled;
    info->marginX = r->marginX;
    info->marginY = r->marginY;
    info->pictureSizeMode = r->pictureSizeMode;
    info->antialiased = r->antialiased;
    info->ignorePressure = r->ignorePressure;
    info->inkColor = r->inkColor;
    info->inkHeight = r->inkHeight;
    info->inkWidth = r->inkWidth;
    info->penTip = r->penTip;
    info->transparency = r->transparency;
    info->border = textOf(r->border);
    info->flags = layoutFlagsOf(r->header.flags);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}

TF_EXPORT int32_t tfInfoReport(TFInfoState* state, void* object, TFNestedReportInfo* info) {
    const auto* r = objectOf<TFNestedReportRecord>(object, info, {TF_OBJ_REPORT});
    if (!r) return 0;
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->criteria = r->criteria;
    info->dataObject = r->dataObject;
    info->border = textOf(r->border);
    const uint16_t word = r->header.flags;
    info->resizeable = flag(word, TF_OBJF_RESIZEABLE);
    info->moveable = flag(word, TF_OBJF_MOVEABLE);
    info->slideLeft = flag(word, TF_OBJF_SLIDELEFT);
    info->slideUpAllAbove = flag(word, TF_OBJF_SLIDEUP_ALL);
    info->slideUpDirectlyAbove = flag(word, TF_OBJF_SLIDEUP_DIRECTLY);
    info->heightAutosize = flag(word, TF_OBJF_HEIGHT_AUTOSIZE);
    info->hidesNaked = flag(word, TF_OBJF_HIDESNAKED);
    info->newPage = flag(r->reportFlags, TF_NESTED_NEWPAGE);
    info->trailFooter = flag(r->reportFlags, TF_NESTED_TRAIL_FOOTER);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    // The argument block is made for the caller, so it needs a begun enumeration.
    const TFNestArguments* arguments = r->arguments;
    if (!arguments || arguments->count == 0 || !state || !tfSlotReport(state->record)) return 1;
    return tfExportBoundary(state->record, int32_t(0), [&] {
        const int16_t count = int16_t(arguments->count);
        auto* block = static_cast<uint8_t*>(tfInfoAllocate(state, 2 + count * sizeof(const char16_t*)));
        std::memcpy(block, &count, sizeof count);
        for (int16_t i = 0; i < count; ++i) {
            const char16_t* text = textOf(arguments->values[i]);
            std::memcpy(block + 2 + i * sizeof text, &text, sizeof text);
        }
        info->arguments = block;
        return int32_t(1);
    });
}

TF_EXPORT int32_t tfInfoCrosstab(TFInfoState* state, void* object, TFCrosstabInfo* info) {
    const auto* header = static_cast<const TFObjectRecord*>(object);
    if (!info || !header || header->kind != TF_OBJ_CROSSTAB) return 0;
    const auto* r = reinterpret_cast<const TFCrosstabRecord*>(header);
    info->columns = textOf(r->columns);
    info->rows = textOf(r->rows);
    info->values = textOf(r->values);
    uint8_t flags = info->flags & uint8_t(~(TF_INFO_CROSSTAB_ONLY | TF_INFO_CROSSTAB_DYNAMIC));
    if (r->crosstabOnly) flags |= TF_INFO_CROSSTAB_ONLY;
    if (!r->isStatic) flags |= TF_INFO_CROSSTAB_DYNAMIC;
    info->flags = flags;
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    // The list is made for the caller on the enumerated report's heap.
    if (!r->sourceNames || !*r->sourceNames || !state || !tfSlotReport(state->record)) return 1;
    return tfExportBoundary(state->record, int32_t(0), [&] {
        info->sourceNames = tfCrosstabSourceNameList(state->record, r->sourceNames);
        return int32_t(1);
    });
}

namespace {

TFGraphDispInfo graphDispOf(const TFGraphDispBlock& block) {
    TFGraphDispInfo out{};
    TFFontRecord font{};
    for (int i = 0; i < TF_FONT_SLOTS; ++i) font.values[i] = block.font[i];
    out.font = fontOf(&font);
    out.backColor = textOf(block.backColor);
    out.textColor = textOf(block.textColor);
    out.alignment = textOf(block.alignment);
    out.format = textOf(block.format);
    out.autosize = textOf(block.autosize);
    out.displayExpression = textOf(block.displayExpression);
    return out;
}

TFGraphAxisInfo graphAxisOf(const TFGraphAxisBlock& axis, const TFGraphDispBlock& text,
                            const TFGraphDispBlock& label) {
    TFGraphAxisInfo out{};
    for (int a = 0; a < TF_AXIS_ATTRS; ++a) out.settings[a] = textOf(axis.values[a]);
    out.text = graphDispOf(text);
    out.label = graphDispOf(label);
    return out;
}

// The result type of a data list's first expression.
int16_t listResultType(const TFAttrValue* list) {
    return tfInfoResultType(list && list->itemCount > 0 ? list->items[0] : nullptr);
}

}  // namespace

TF_EXPORT int32_t tfInfoGraph(TFInfoState*, void* object, TFGraphInfo* info) {
    const auto* r = objectOf<TFGraphRecord>(object, info, {TF_OBJ_GRAPH});
    if (!r) return 0;
    info->x = textOf(r->x);
    info->y = textOf(r->y);
    info->width = textOf(r->width);
    info->height = textOf(r->height);
    info->graphType = textOf(r->graphType);
    info->color = textOf(r->color);
    info->backColor = textOf(r->backColor);
    info->shadeColor = textOf(r->shadeColor);
    info->perspective = textOf(r->perspective);
    info->rotation = textOf(r->rotation);
    info->title = textOf(r->title);
    info->titleDisp = graphDispOf(r->titleDisp);
    info->pieDisp = graphDispOf(r->pieDisp);
    info->seriesAxis = graphAxisOf(r->seriesAxis, r->seriesText, r->seriesLabel);
    info->categoryAxis = graphAxisOf(r->categoryAxis, r->categoryText, r->categoryLabel);
    info->valuesAxis = graphAxisOf(r->valuesAxis, r->valuesText, r->valuesLabel);
    info->series = textOf(r->series);
    info->seriesSort = textOf(r->seriesSort);
    info->category = textOf(r->category);
    info->categorySort = textOf(r->categorySort);
    info->values = textOf(r->values);
    info->spacing = textOf(r->spacing);
    info->depth = textOf(r->depth);
    info->elevation = textOf(r->elevation);
    info->overlapPercent = textOf(r->overlapPercent);
    info->border = textOf(r->border);
    info->legend = textOf(r->legend);
    info->plotNullData = textOf(r->plotNullData);
    info->legendDisp = graphDispOf(r->legendDisp);
    info->range = r->range;
    const uint16_t word = r->header.flags;
    info->resizeable = flag(word, TF_OBJF_RESIZEABLE);
    info->moveable = flag(word, TF_OBJF_MOVEABLE);
    info->sizeToDisplay = flag(word, TF_OBJF_SIZETODISPLAY);
    info->slideLeft = flag(word, TF_OBJF_SLIDELEFT);
    info->slideUpAllAbove = flag(word, TF_OBJF_SLIDEUP_ALL);
    info->slideUpDirectlyAbove = flag(word, TF_OBJF_SLIDEUP_DIRECTLY);
    info->hidesNaked = flag(word, TF_OBJF_HIDESNAKED);
    info->seriesType = listResultType(r->series);
    info->categoryType = listResultType(r->category);
    info->valuesType = listResultType(r->values);
    info->access = accessOf(r->accessibleDescription, r->accessibleName, r->accessibleRole);
    return 1;
}
