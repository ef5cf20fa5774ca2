/*
 * The rows of a report sent through the application server's dispatch library, and
 * the server's decimal and date-time forms (see result_send.h).
 */
#include "db/result_send.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "host/shr/module_registry.h"
#include "host/vm/result_send.h"
#include "host/ws/app_server.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

// Sends a report's rows to the server through entry points looked up at run time. tfSendResultSet
// loads the library and checks that it runs inside the server, then sendRows describes and binds
// the columns once, refills the same bindings for each row and sends it. Since the server is given
// the addresses of the bindings, they must neither move nor be resized until the results are
// ended. Answers are 0 or one of the negative codes below, and decimals take a detour through a
// second library that converts them from text.
constexpr int32_t kNotSent = -10;
constexpr int32_t kEntryMissing = -11;
constexpr int32_t kRefused = -12;
constexpr int32_t kBadKind = -5;
constexpr int32_t kCharsetVersion = 1100;
constexpr size_t kDecimalTextBytes = 80;
constexpr size_t kDecimalBytesDeclared = 18;

// A library loaded for one operation, freed when it goes.
class LoadedLibrary {
public:
    // A failed load leaves a null module, so the holder has to be tested before entry is used. The
    // entry points are valid while the holder lives, and it is not copyable because two holders
    // would free the module twice.
    explicit LoadedLibrary(const char16_t* name) : module_(LoadLibraryW(name)) {}
    ~LoadedLibrary() {
        if (module_) FreeLibrary(module_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    explicit operator bool() const { return module_ != nullptr; }
    template <class Entry>
    Entry entry(const char* name) const {
        return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

// How one column is described to the server and bound.
struct ColumnBinding {
    int32_t serverType = ZV_SERVER_CHAR;
    int32_t maxLength = 0;
    int32_t precision = 0;
    int32_t scale = 0;
    int32_t length = 0;              // the binding's length word
    int16_t indicator = 0;           // -1 null, 0 a value
    std::vector<uint8_t> buffer;     // the binding's data, of its declared room
};

ColumnBinding bindingOf(const TFTableColumn& c) {
    ColumnBinding b;
    auto fixed = [&](int32_t type, int32_t bytes) {
        b.serverType = type;
        b.maxLength = b.length = bytes;
    };
    switch (c.type) {
    case TF_COL_CHAR:
        // The width counts the terminator: a column of width 21 has a 21-byte buffer and is
        // described with at most 20 characters. A width of 256 already goes as the long type.
        b.serverType = c.width <= 255 ? ZV_SERVER_CHAR : ZV_SERVER_LONGCHAR;
        b.length = int32_t(c.width);
        b.maxLength = int32_t(c.width) - 1;
        break;
    case TF_COL_NUMBER: fixed(ZV_SERVER_FLOAT, 8); break;
    // Dates and times go as the server's date-time too (the time of a date 0, the day
    // of a time 0), so that their values reach the server.
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: fixed(ZV_SERVER_DATETIME, 8); break;
    case TF_COL_DECIMAL:
        fixed(ZV_SERVER_DECIMAL, int32_t(kServerDecimalBytes));
        // For a decimal column the width holds the precision, not a number of characters.
        b.precision = int32_t(c.width);
        b.scale = c.places;
        break;
    case TF_COL_REAL: fixed(ZV_SERVER_REAL, 4); break;
    case TF_COL_LONG:
    case TF_COL_ULONG: fixed(ZV_SERVER_INT, 4); break;
    default: break;
    }
    // The buffer gets its full size here, before its address is bound, and keeps it. A type with
    // no case above gets an empty one.
    b.buffer.assign(size_t(std::max(b.length, 0)), 0);
    return b;
}

template <class T>
void put(ColumnBinding& b, const T& value) {
    // The smaller of the two sizes is copied, so a value cannot run past the buffer.
    std::copy_n(reinterpret_cast<const uint8_t*>(&value), std::min(sizeof value, b.buffer.size()), b.buffer.begin());
}

void takeText(void* context, const char16_t* text, size_t length) {
    static_cast<std::u16string*>(context)->assign(text, length);
}

// The item of a row into its binding: 0, or the decimal conversion's failure.
int32_t bindItem(TFReportRecord* record, int kind, TFItemReader& reader, const TFTableColumn& c, int32_t row,
                 ColumnBinding& b) {
    // The bindings are reused from row to row, so the previous row's bytes and null mark are
    // cleared first.
    std::fill(b.buffer.begin(), b.buffer.end(), 0);
    b.indicator = 0;
    int read = 0;
    switch (c.type) {
    case TF_COL_CHAR: {
        std::u16string text;
        read = reader.Text(row, int32_t(c.number), takeText, &text);
        std::string bytes;
        if (read == 0 && !zvshrEncodeText(text.data(), text.size(), ZV_ENCODING_ANSI, bytes)) bytes.clear();
        // Code page 1252 gives one byte a character: the cut falls between two.
        const size_t room = size_t(std::max(b.maxLength, 0));
        // With a width of 11 there is room for 10 bytes, and a text of 14 is cut to its first 10.
        if (bytes.size() > room) bytes.resize(room);
        std::copy(bytes.begin(), bytes.end(), b.buffer.begin());
        // Text sets the length again for each row; the fixed-size types keep the length given by
        // bindingOf.
        b.length = int32_t(bytes.size());
        // An empty text goes out as null.
        if (read == 0 && text.empty()) b.indicator = -1;
        break;
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        TFDateTime value{};
        read = reader.Value(row, int32_t(c.number), &value, c.type);
        if (read == 0) {
            const TFServerDateTime server = tfServerDateTime(value);
            put(b, server.days);
            // The 8 bytes are two 4-byte halves: the days first, then the ticks.
            std::copy_n(reinterpret_cast<const uint8_t*>(&server.ticks), 4, b.buffer.begin() + 4);
        }
        break;
    }
    case TF_COL_DECIMAL: {
        TFDecimal value{};
        read = reader.Value(row, int32_t(c.number), &value, 10);
        if (read != 0) break;
        char16_t text[ZV_DECIMAL_TEXT_CAPACITY] = {};
        zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, &value);
        // The decimal goes over as text, with the precision and scale that were described to the
        // server. A failure here returns at once and ends the whole send, unlike an item that
        // cannot be read, which is sent as null.
        if (const int32_t converted = tfServerDecimal(text, b.precision, b.scale, b.buffer.data())) return converted;
        break;
    }
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        double value = 0;
        read = reader.Value(row, int32_t(c.number), &value, 2);
        if (read != 0) break;
        if (c.type == TF_COL_NUMBER) put(b, value);
        else if (c.type == TF_COL_REAL) put(b, float(value));
        else if (c.type == TF_COL_LONG) put(b, int32_t(value));
        else put(b, uint32_t(value));
        break;
    }
    default: {
        int isNull = 0;
        // Types that have no value form here are asked only whether they are null.
        read = tfReportIsItemNull(record, row, int32_t(c.number), kind, false, &isNull);
        if (read == 0 && isNull) read = TF_ITEM_NULL;
        break;
    }
    }
    // A null item and a failed read both arrive here with a nonzero code, and both are marked
    // null.
    if (read != 0) b.indicator = -1;
    return 0;
}

// tfSendResultSet fills this struct by position, so the order of the members has to match the
// order of its initialiser.
struct DispatchEntries {
    VorInVorlundEntry inServer;
    VorBeginResultsEntry begin;
    VorDescribeColEntry describe;
    VorBindColEntry bind;
    VorSendDataEntry send;
    VorEndResultsEntry end;
    bool complete() const { return inServer && begin && describe && bind && send && end; }
};

int32_t sendRows(TFReportRecord* record, int kind, const DispatchEntries& vor) {
    TFTableBlock* table = record->table;
    // Descriptor 0 is not sent, hence one less than the count; column c uses bindings[c - 1].
    const int32_t columns = table ? int32_t(table->descriptorCount) - 1 : 0;
    if (vor.begin(columns) != kVorSucceeded) return kRefused;
    std::vector<ColumnBinding> bindings;
    // Room for all columns is reserved up front. Without it, a later push_back could move the
    // earlier bindings after their length and indicator addresses were given to the server.
    bindings.reserve(size_t(std::max(columns, 0)));
    for (int32_t c = 1; c <= columns; ++c) {
        const TFTableColumn& column = table->columns[c];
        bindings.push_back(bindingOf(column));
        ColumnBinding& b = bindings.back();
        if (vor.describe(c, 0, column.name, b.serverType, b.maxLength, b.precision, b.scale, 1) != kVorSucceeded ||
            vor.bind(c, 0, b.serverType, b.buffer.data(), b.length, &b.length, &b.indicator) != kVorSucceeded)
            return kRefused;
    }

    int32_t answer = 0;
    int32_t sent = 0;
    // A wrong kind is found after the columns are described, so the results are still ended, with
    // 0 rows.
    if (kind < TF_BUFFER_PRIMARY || kind > TF_BUFFER_FILTER) {
        answer = kBadKind;
    } else {
        TFItemReader reader(record, kind, false);
        const int32_t rows = int32_t(tfTableBufferRowCount(table, kind));
        for (int32_t row = 1; row <= rows && answer == 0; ++row) {
            for (int32_t c = 1; c <= columns && answer == 0; ++c)
                answer = bindItem(record, kind, reader, table->columns[c], row, bindings[size_t(c - 1)]);
            if (answer != 0) {
                // A row that cannot be converted reports 0 rows at the end, even if earlier ones
                // were sent.
                sent = 0;
                break;
            }
            // A refused row stops the loop but keeps the count: if the fourth row is refused, the
            // results end with 3 and the answer is -12.
            if (vor.send() != kVorSucceeded) answer = kRefused;
            else ++sent;
        }
    }
    // A refusal here replaces any earlier answer.
    if (vor.end(sent) != kVorSucceeded) answer = kRefused;
    return answer;
}

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1 January 1900 to the first of the month of the year.
int32_t daysBefore(int year, int month) {
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int32_t days = 0;
    // The month counts from 0. Years before 1900 are subtracted by the next loop, so 1898 starts
    // at -730. For March 2000 the years give 36524 and the months 31 + 29, together 36584.
    for (int y = 1900; y < year; ++y) days += leapYear(y) ? 366 : 365;
    for (int y = year; y < 1900; ++y) days -= leapYear(y) ? 366 : 365;
    for (int m = 0; m < month && m < 12; ++m) days += kMonthDays[m] + (m == 1 && leapYear(year) ? 1 : 0);
    return days;
}

}  // namespace

TFServerDateTime tfServerDateTime(const TFDateTime& value) {
    TFServerDateTime server{0, 0};
    // The year is an offset from 1900 and the day counts from 1: 31 December 1899 is -365 + 334 +
    // 31 - 1 = -1. A null date leaves 0, which is 1 January 1900.
    if (!tfDateIsNull(value)) server.days = daysBefore(1900 + value.year, value.month) + value.day - 1;
    if (!tfTimeIsNull(value)) {
        const uint64_t ms = ((uint64_t(value.hour) * 60 + value.minute) * 60 + value.second) * 1000 +
                            value.microseconds / 1000;
        // Ticks are 1/300 second, rounded to the nearest: 12:30:00.500 is 45000500 ms and gives
        // 13500150, and 5 ms gives 2.
        server.ticks = uint32_t((3 * ms + 5) / 10);
    }
    return server;
}

int32_t tfServerDecimal(const char16_t* text, int32_t precision, int32_t scale, uint8_t* destination) {
    // The conversion library is held for this call alone. Each failure below answers -10 and
    // leaves the destination untouched.
    LoadedLibrary charset(kZvCharsetModule);
    if (!charset || !text || !destination) return kNotSent;
    const auto contextOf = charset.entry<CsCtxGlobalEntry>("cs_ctx_global");
    const auto convert = charset.entry<CsConvertEntry>("cs_convert");
    if (!contextOf || !convert) return kNotSent;
    std::string ansi;
    if (!zvshrEncodeText(text, std::char_traits<char16_t>::length(text), ZV_ENCODING_ANSI, ansi)) return kNotSent;
    void* context = nullptr;
    if (contextOf(kCharsetVersion, &context) != 1) return kNotSent;

    ZVCsFormat source{}, target{};
    zvcsSetFormatWord(&source, ZV_CS_FORMAT_TYPE, 0);
    zvcsSetFormatWord(&source, ZV_CS_FORMAT_FORMAT, 1);
    zvcsSetFormatWord(&source, ZV_CS_FORMAT_MAXLENGTH, int32_t(kDecimalTextBytes));
    zvcsSetFormatWord(&source, ZV_CS_FORMAT_COUNT, 1);
    zvcsSetFormatWord(&target, ZV_CS_FORMAT_TYPE, ZV_SERVER_DECIMAL);
    zvcsSetFormatWord(&target, ZV_CS_FORMAT_MAXLENGTH, int32_t(kDecimalBytesDeclared));
    zvcsSetFormatWord(&target, ZV_CS_FORMAT_SCALE, scale);
    zvcsSetFormatWord(&target, ZV_CS_FORMAT_PRECISION, precision);
    zvcsSetFormatWord(&target, ZV_CS_FORMAT_COUNT, 1);
    uint8_t converted[kServerDecimalBytes] = {};
    // The result goes into a local array first and is copied out only after the conversion
    // succeeded; the destination needs room for kServerDecimalBytes.
    if (convert(context, &source, ansi.c_str(), &target, converted, nullptr) != 1) return kNotSent;
    std::copy_n(converted, kServerDecimalBytes, destination);
    return 0;
}

int32_t tfSendResultSet(TFReportRecord* record, int kind) {
    // A record that shares its rows is replaced by the one that owns them, whose table is then
    // read.
    record = tfRowsOwner(record);
    LoadedLibrary dispatch(kZvDispatchModule);
    if (!dispatch) return kNotSent;
    const DispatchEntries vor{
        dispatch.entry<VorInVorlundEntry>("VorInVorlund"),   dispatch.entry<VorBeginResultsEntry>("VorBeginResults"),
        dispatch.entry<VorDescribeColEntry>("VorDescribeCol"), dispatch.entry<VorBindColEntry>("VorBindCol"),
        dispatch.entry<VorSendDataEntry>("VorSendData"),     dispatch.entry<VorEndResultsEntry>("VorEndResults"),
    };
    // All entries are checked before the first is called, so a library lacking one fails before
    // any results are begun.
    if (!vor.complete()) return kEntryMissing;
    if (vor.inServer() == 0) return kNotSent;
    zvvmPrepareResultSend(record->hostContext);
    return sendRows(record, kind, vor);
}
