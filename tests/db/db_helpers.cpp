/*
 * The helpers of db_backends.h: connecting, running statements and reading rows back
 * as texts through the interface's own result columns.
 */
#include <cstring>

#include "tests/db/db_backends.h"

// The connection is tried only when the record was created without an error, so a creation error
// is the one reported. EXPECT lets the function go on after a failure: the record is returned
// either way, and the caller has to release it with zvshrDbiFreeStatement.
ZVDbiTransaction* zvtConnect(const std::string& spec) {
    const std::u16string wide = zvshrUtf8ToUtf16(spec);
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, wide.c_str());
    if (t->errorCode == 0) zvshrDbiConnect(t);
    EXPECT_EQ(t->errorCode, 0) << zvtError(t);
    return t;
}

std::string zvtError(const ZVDbiTransaction* t) { return zvshrUtf16ToUtf8(t->errorText); }

// A failed prepare ends the call with the record's own error code, and only a prepared statement
// is executed. Nothing is committed here; a test that needs a commit calls zvshrDbiCommit itself.
int zvtExec(ZVDbiTransaction* t, const std::string& sql) {
    const std::u16string wide = zvshrUtf8ToUtf16(sql);
    if (zvshrDbiPrepare(t, wide.c_str(), 1) != 0) return t->errorCode;
    return zvshrDbiExecute(t, 0, wide.c_str());
}

static std::string valueText(const ZVDbiResultColumn& c) {
    int32_t indicator;
    // The value block opens with a four-byte indicator. Negative means null; for char data it is
    // the length in bytes, so 10 gives 5 UTF-16 units, as in "Sales".
    std::memcpy(&indicator, c.valueBlock, 4);
    if (indicator < 0) return "NULL";
    const uint8_t* v = c.valueBlock + c.prefixSize;
    char buf[64];
    switch (c.type) {
    case ZV_DBI_CHAR:
        return zvshrUtf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(v), size_t(indicator) / 2));
    case ZV_DBI_LONG: { int32_t x; std::memcpy(&x, v, 4); return std::to_string(x); }
    case ZV_DBI_ULONG: { uint32_t x; std::memcpy(&x, v, 4); return std::to_string(x); }
    case ZV_DBI_REAL: { float x; std::memcpy(&x, v, 4); std::snprintf(buf, sizeof buf, "%g", double(x)); return buf; }
    // Fifteen significant digits hide binary rounding: 0.1 comes out as "0.1", where seventeen
    // digits would give 0.10000000000000001.
    case ZV_DBI_NUMBER: { double x; std::memcpy(&x, v, 8); std::snprintf(buf, sizeof buf, "%.15g", x); return buf; }
    case ZV_DBI_DECIMAL: {
        TFDecimal d;
        std::memcpy(&d, v, 16);
        char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
        zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, &d);
        return zvshrUtf16ToUtf8(text);
    }
    // Any type without a case above is read as a 12-byte date-time, so a type of another layout
    // needs its own case.
    default: {
        TFDateTime d;
        std::memcpy(&d, v, 12);
        char16_t text[64];
        zvshrDateTimeToText(&d, text, 64);
        return zvshrUtf16ToUtf8(text);
    }
    }
}

std::vector<std::vector<std::string>> zvtRows(ZVDbiTransaction* t, const std::string& sql,
                                              const std::vector<ZVDbiBind>& binds) {
    std::vector<std::vector<std::string>> rows;
    const std::u16string wide = zvshrUtf8ToUtf16(sql);
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVList* list = zvshrListCreate(heap, 0);
    // The list holds pointers to the caller's binds, not copies, so binds has to outlive the
    // execution below.
    for (const ZVDbiBind& b : binds) zvshrListAppend(list, const_cast<ZVDbiBind*>(&b));
    // The chain stops at the first step that fails, which keeps that step's error text for the
    // message.
    const bool ok = zvshrDbiPrepareBound(t, wide.c_str(), list, 0) == 0 && zvshrDbiBindInput(t, 1, nullptr) == 0 &&
                    zvshrDbiExecute(t, 1, nullptr) == 0;
    EXPECT_TRUE(ok) << sql << ": " << zvtError(t);
    // Each fetch fills the statement's own columns, so a row is turned into text before the next
    // fetch.
    while (ok && zvshrDbiFetch(t, zvshrDbiOwnColumns(t)) == 0) {
        std::vector<std::string> row;
        ZVList* columns = zvshrDbiOwnColumns(t);
        for (void* c = zvshrListFirst(columns); c; c = zvshrListNext(columns))
            row.push_back(valueText(*static_cast<ZVDbiResultColumn*>(c)));
        rows.push_back(std::move(row));
    }
    if (ok) {
        // The loop ends on any non-zero answer; only this code tells a complete result from a
        // fetch that broke off.
        EXPECT_EQ(t->errorCode, ZV_DBI_END_OF_DATA) << zvtError(t);
    }
    zvshrListDestroy(list);
    zvshrHeapDestroy(heap);
    return rows;
}

std::vector<std::u16string> zvtStoredSettings(bool postgres) {
    if (!postgres) return {u"SQLite", zvshrUtf8ToUtf16(SqliteBackend::lastPath()), u"", u"", u"", u"", u"", u""};
    // A keyword's value in the cluster's connection text.
    const auto value = [](const std::string& key) {
        // With "host=h port=5432", the key "port" is found at 7 and its value starts at 12. No
        // space follows, so the huge count is cut at the end of the text and "5432" results. A
        // missing keyword gives an empty text.
        const std::string& info = pgClusterConninfo();
        const size_t at = info.find(key + "=");
        if (at == std::string::npos) return std::u16string();
        const size_t from = at + key.size() + 1;
        return zvshrUtf8ToUtf16(info.substr(from, info.find(' ', from) - from));
    };
    return {u"PostgreSQL", u"postgres", value("user"), zvshrUtf8ToUtf16(pgClusterPassword()),
            u"", u"", value("host"), u"port=" + value("port")};
}
