/*
 * Host services of query mode (criteria_services.h): the grid definition of the
 * criteria dialog, made by the definition generator from the report's columns, and
 * the criteria rows as data text.
 */
#include "api/criteria_services.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal_text.h"
#include "control/report_entries.h"
#include "db/query_mode.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/gdi.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_syntax.h"

namespace {

// The font attributes the settings text names.
struct GridFont {
    int32_t points = -8;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t charset = 0;
    int32_t pitch = 1;
    int32_t family = 2;
    std::u16string face = u"Tahoma";
};

GridFont fontOf(HFONT font) {
    GridFont out;
    LOGFONTW lf{};
    if (font == nullptr || GetObjectW(font, sizeof lf, &lf) == 0) return out;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW tm{};
    const bool measured = GetTextMetricsW(screen, &tm) != 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (measured && dpi > 0) out.points = -int32_t((tm.tmHeight - tm.tmInternalLeading) * 72 / dpi);
    out.italic = lf.lfItalic ? 1 : 0;
    out.underline = lf.lfUnderline ? 1 : 0;
    out.charset = lf.lfCharSet;
    out.pitch = (lf.lfPitchAndFamily & 0x3) == VARIABLE_PITCH ? 2 : 1;
    const int family = (lf.lfPitchAndFamily & 0xF0) >> 4;
    out.family = family >= 1 && family <= 5 ? family : 0;
    out.face = lf.lfFaceName;
    return out;
}


std::u16string fontSettings(const GridFont& f) {
    return u"font.height=" + tfDecimalText(f.points) + u" font.weight=400 font.italic=" + tfDecimalText(f.italic) +
           u" font.underline=" + tfDecimalText(f.underline) + u" font.charset=" + tfDecimalText(f.charset) + u" font.pitch=" +
           tfDecimalText(f.pitch) + u" font.family=" + tfDecimalText(f.family) + u" font.face=" + zvshrLexQuoted(f.face);
}

std::u16string gridStyle(HFONT font) {
    const GridFont f = fontOf(font);
    const std::u16string text = tfDecimalText(GetSysColor(COLOR_WINDOWTEXT));
    return u"tabulaform(color= " + tfDecimalText(GetSysColor(COLOR_BTNFACE)) + u" units=2) text(" + fontSettings(f) +
           u" color=" + text + u" ) column(" + fontSettings(f) + u" color=" + text + u" Background.Color=" +
           tfDecimalText(GetSysColor(COLOR_WINDOW)) + u" Background.Mode=2)  style(type=grid)";
}

void copyName(char16_t* to, const std::u16string& name) {
    const size_t n = std::min<size_t>(name.size(), TF_SYNTAX_NAME_CHARS - 1);
    name.copy(to, n);
    to[n] = 0;
}

}  // namespace

int32_t tfBuildColumnsSyntax(TFReportRecord* record, char16_t** result, HFONT font, const char16_t* select) {
    if (result == nullptr) return 0;
    *result = nullptr;
    const TFTableBlock* table = record != nullptr ? record->table : nullptr;
    if (table == nullptr || table->descriptorCount < 2) return 0;
    std::vector<TFSyntaxDescColumn> columns(table->descriptorCount - 1u);
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& from = table->columns[c];
        TFSyntaxDescColumn& to = columns[c - 1];
        to = {};
        copyName(to.dbName, u"column_" + tfDecimalText(c));
        copyName(to.dbAlias, from.dbName != nullptr ? from.dbName : u"");
        to.type = from.type;
        to.length = from.type == TF_COL_CHAR && from.width > 0 ? from.width - 1 : from.width;
        to.decimals = from.places;
        // Labelled with the column's name, or its database name without one.
        to.heading = from.name != nullptr && *from.name ? from.name : from.dbName;
    }
    TFSyntaxDesc desc{};
    desc.columnCount = int16_t(columns.size());
    desc.columns = columns.data();
    const std::u16string style = gridStyle(font);
    char16_t error[TF_SYNTAX_ERROR_CHARS] = {};
    *result = tfSyntaxFromDesc(record->heap, 0, &desc, select, nullptr, style.c_str(), error);
    return *result != nullptr ? 1 : 0;
}

std::optional<std::u16string> tfCriteriaRowsText(TFReportRecord* record) {
    TFTableRows* rows = record != nullptr && record->table != nullptr ? tfTableRows(record->table) : nullptr;
    if (rows == nullptr || rows->primary == nullptr || !(record->state1 & TF_STATE1_QUERYMODE) ||
        tfQueryModeOf(record) == nullptr)
        return std::nullopt;
    // Only the rows in use are described.
    const uint32_t count = rows->primary->rowCount();
    rows->primary->SetRowCount(std::min(count, tfQueryRowsInUse(record)));
    char16_t* data = tfDescribeReport(record, u"tabulaform.data");
    rows->primary->SetRowCount(count);
    std::u16string text = data != nullptr ? data : u"";
    if (data != nullptr) tfReportTextFree(record, data);
    if (text.find_first_not_of(u"\t\r\n") == std::u16string::npos) return std::nullopt;
    return text;
}

std::u16string tfGetCriteriaDataText(TFReportRecord* record) {
    const std::optional<std::u16string> text = tfCriteriaRowsText(record);
    return text ? text->substr(text->find_first_not_of(u"\t\r\n")) : std::u16string();
}
