/*
 * The rows of an interactive page as script (see html_renderer.h): each row as the
 * client's row object and row information object, written before the row's markup,
 * its keys in the form of the page's context (web/page_context.h). Values as script
 * expressions are script-escaped texts, the client's date objects and numbers in
 * their shortest form with "." as point whatever the regional settings.
 */
#include <cstdio>

#include "base/decimal_text.h"
#include "expr/attr_eval.h"
#include "host/shr/datetime.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_layout.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"
#include "web/page_context.h"

namespace {

// Builds, for one buffer row, the script statement that creates its row object and the one that
// creates its information object. Each starts from a template section, adds its arguments to the
// same output text and closes the call with ");". WriteRowCreation passes the column values
// through WriteItemValue, except in criteria rows. Both writers first set the shared templateArgs_
// to their row, and both get the keys from TFPageContext, so a row's key reads the same in either
// statement.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

}  // namespace

uint8_t TFHTMLRenderer::ColumnType(uint32_t column) const { return tfReportColumnType(record_, column); }

// Appends exactly one script expression, whatever the value. `value` must point to storage
// matching the column's type, since it is cast by that type alone; a null pointer gives the
// script's null.
void TFHTMLRenderer::WriteItemValue(std::u16string* out, uint32_t column, const void* value) const {
    const uint8_t type = ColumnType(column);
    if (!value) {
        *out += u"null";
        return;
    }
    char text[96];
    switch (type) {
    // Escaping keeps a quote or line break in the data from ending the string literal early.
    case TF_COL_CHAR:
        *out += u'"';
        tfAppendScriptEscaped(*out, static_cast<const char16_t*>(value));
        *out += u'"';
        return;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        const auto& d = *static_cast<const TFDateTime*>(value);
        // The month goes out as it is stored, without the shift by one that JavaScript's built-in
        // Date expects. Microseconds are a separate last argument, and a plain date has none.
        if (type == TF_COL_DATE)
            std::snprintf(text, sizeof text, "new TF_DateClass(%d,%d,%d)", d.year, d.month, d.day);
        else if (type == TF_COL_TIME)
            std::snprintf(text, sizeof text, "new TF_TimeClass(%d,%d,%d,%lu)", d.hour, d.minute, d.second,
                          static_cast<unsigned long>(d.microseconds));
        else
            std::snprintf(text, sizeof text, "new TF_DatetimeClass(%d,%d,%d,%d,%d,%d,%lu)", d.year, d.month, d.day,
                          d.hour, d.minute, d.second, static_cast<unsigned long>(d.microseconds));
        *out += ascii(text);
        return;
    }
    // The value is read as a 32-bit number, and anything but 0 gives true.
    case 9: *out += *static_cast<const uint32_t*>(value) ? u"true" : u"false"; return;
    // A type without a script form still yields null, not nothing, so that the arguments after it
    // keep their positions.
    default:
        *out += tfIsNumericColumnType(type) ? tfPlainNumberText(type, value) : u"null";
        return;
    }
}

void TFHTMLRenderer::WriteRowCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row) {
    // Has to come before AppendSection, so that the section is expanded for this row and not for
    // the one set by an earlier call.
    templateArgs_.Reset(int32_t(row), -1, nullptr, 0);
    AppendSection(out, u"RowCreation");
    // The keys are collected in a text of their own and then escaped as a whole, because they form
    // a single string argument.
    std::u16string keys;
    TFPageContext(args_).WriteKeyValues(&keys, primary, row);
    *out += u'"';
    tfAppendScriptEscaped(*out, keys);
    *out += u'"';
    *out += primary.row(row)->trailer.status & TF_ROW_NEW ? u",2" : u",0";
    // A criteria row holds the criteria's texts, whatever the columns' types.
    const bool criteria = primary.storage() == TF_STORAGE_CRITERIA;
    // Starts at 1, so descriptor 0 is not written. Each pass adds one comma and one expression,
    // null included; the client gets the values by position, so skipping a column would shift all
    // later ones.
    for (uint32_t c = 1; c < record_->table->descriptorCount; ++c) {
        *out += u',';
        // Lives for one pass of the loop, and the pointer from get() is used only within it.
        const TFBufferItem value(primary, row, c, false);
        if (!criteria) {
            WriteItemValue(out, c, value.get());
        } else if (value.get()) {
            *out += u'"';
            tfAppendScriptEscaped(*out, static_cast<const char16_t*>(value.get()));
            *out += u'"';
        } else {
            *out += u"null";
        }
    }
    *out += u");\r\n";
}

void TFHTMLRenderer::WriteRowInfoCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row,
                                          bool created) {
    templateArgs_.Reset(int32_t(row), -1, nullptr, 0);
    // When the row was already created, the other section is used and no key is written after it;
    // the row id follows directly. Otherwise the key is the first argument added.
    if (created) {
        AppendSection(out, u"RowInfoCreationWithKey");
    } else {
        AppendSection(out, u"RowInfoCreation");
        std::u16string keys;
        TFPageContext(args_).WriteKeyValues(&keys, primary, row);
        *out += u'"';
        tfAppendScriptEscaped(*out, keys);
        *out += u'"';
    }
    const TFRow* record = primary.row(row);
    *out += u"," + tfDecimalText(record->trailer.id);
    // An unselected row's call ends after the id. A selected one has three more arguments: the
    // band colour, 1, and a single string covering all objects.
    if (record->trailer.status & TF_ROW_SELECTED) {
        // The band and each of its objects with the colours they show unselected, so
        // the client can restore them when the row loses its selection.
        std::u16string colors = u"transparent";
        const TFBandRecord* detail = record_->detailBand;
        // The band stays "transparent" if there is no detail band, if it has no colour expression,
        // or if the colour evaluated for this row has the 0x20000000 bit set.
        if (detail && detail->color) {
            const int32_t color = tfEvalAttrLong(Attributes(int32_t(row)), detail->color);
            if (!(color & 0x20000000)) args_.writer->FormatColor(color, &colors);
        }
        *out += u",\"";
        tfAppendScriptEscaped(*out, colors);
        *out += u"\",1, \"";
        // Without a detail band the loop doesn't run and the argument is an empty string, so the
        // number of arguments stays the same.
        for (TFObjectRecord* object = detail ? detail->firstObject : nullptr; object; object = object->next) {
            // A fresh cell for each object, initialized before its attributes are evaluated for
            // this row, so no colour carries over from the previous object.
            TFCellStyle cell;
            tfInitCellRecord(&cell);
            PrepareCellAttributes(object, &cell, int32_t(row));
            std::u16string background = u"transparent", text;
            if (!(cell.backgroundColor & 0x20000000)) args_.writer->FormatColor(cell.backgroundColor, &background);
            args_.writer->FormatColor(cell.textColor, &text);
            // Every object adds three fields, each ended by a comma: an object "qty" without a
            // background gives "qty,transparent," followed by its text colour and a comma. An
            // unnamed object leaves the first field empty, which keeps the groups of three
            // aligned.
            std::u16string entry = (object->name ? std::u16string(object->name) : std::u16string()) + u"," +
                                   background + u"," + text + u",";
            tfAppendScriptEscaped(*out, entry);
        }
        *out += u'"';
    }
    *out += u");\r\n";
}
