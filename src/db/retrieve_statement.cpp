/*
 * Building a retrieve's executable text (see retrieve_statement.h). The text is
 * copied character by character, its line breaks kept; at each argument mark the
 * argument is bound or written as a literal by the interface's literal writer, with
 * the null rewrite of the comparison before it.
 */
#include "db/retrieve_statement.h"

#include "host/db/sql_tokenizer.h"
#include "host/db/structured_select.h"
#include "host/shr/wstr.h"

namespace {

constexpr char16_t kMark = 0x0001;
constexpr size_t kMaxSpans = 256;

bool startsWithWord(std::u16string_view text, std::u16string_view word) {
    return text.size() >= word.size() &&
           _wcsnicmp(std::u16string(text.substr(0, word.size())).c_str(), std::u16string(word).c_str(),
                     word.size()) == 0;
}

// Digits and blanks first, then "exec ", "execute " or "use proc ".
bool isProcedureCall(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u' ')) ++i;
    const std::u16string_view rest = text.substr(i);
    return startsWithWord(rest, u"exec ") || startsWithWord(rest, u"execute ") || startsWithWord(rest, u"use proc ");
}

bool inSpans(const std::vector<std::pair<size_t, size_t>>& spans, size_t at) {
    for (const auto& [from, to] : spans)
        if (at >= from && at < to) return true;
    return false;
}

bool endsWith(const std::u16string& s, std::u16string_view tail) {
    return s.size() >= tail.size() && std::u16string_view(s).substr(s.size() - tail.size()) == tail;
}

// The null of a comparison: " = " before the mark gives IS NULL, "<> " IS NOT NULL.
void writeNull(std::u16string& out, bool rewrite) {
    if (rewrite && endsWith(out, u" = ")) {
        out.resize(out.size() - 2);
        out += u"IS NULL";
    } else if (rewrite && endsWith(out, u"<> ")) {
        out.resize(out.size() - 3);
        out += u"IS NOT NULL";
    } else {
        out += u"NULL";
    }
}

int32_t bindTypeOf(uint8_t type) {
    switch (type) {
    case 2: return ZV_DBI_BIND_DOUBLE;
    case 10: return ZV_DBI_BIND_DECIMAL;
    case 3: return ZV_DBI_BIND_DATETIME;
    case 4: return ZV_DBI_BIND_DATE;
    case 5: return ZV_DBI_BIND_TIME;
    default: return ZV_DBI_BIND_TEXT;
    }
}

ZVDbiBind bindFor(const TFRetrieveArgValue& arg, const char16_t* name) {
    ZVDbiBind b;
    b.type = bindTypeOf(arg.type);
    b.value = arg.value;
    if (arg.value == nullptr) b.length = -1;
    else if (arg.type == 1) b.length = int32_t(wcslen(static_cast<const char16_t*>(arg.value)));
    else b.length = arg.type == 2 ? 8 : arg.type == 10 ? 16 : 12;
    if (arg.type == 10 && arg.value) b.scale = static_cast<const TFDecimal*>(arg.value)->bytes[15] & 0x1F;
    b.name[0] = u':';
    for (size_t i = 0; name && name[i] && i < 127 - 1; ++i) b.name[i + 1] = name[i];
    return b;
}

// A non-null value as a literal of the database (the interface's literal writer);
// false when it cannot be written.
bool writeLiteral(std::u16string& out, const TFRetrieveArgValue& arg, const void* value, ZVDbiTransaction* trans) {
    TFRetrieveArgValue single = arg;
    single.value = value;
    const ZVDbiBind bind = bindFor(single, nullptr);
    std::u16string text;
    if (zvshrDbiLiteral(trans, bind, text) != 0) return false;
    out += text;
    return true;
}

}  // namespace

// A structured select as SQL, with the marks' arguments in the order the SQL holds
// them (the conversion may move a clause): each mark travels with a private-use
// character that numbers it. False when it cannot be converted; the record's error
// says why.
bool tfStructuredSelectSql(std::u16string_view text, const uint16_t* refs, size_t refCount, ZVDbiTransaction* trans,
                           std::u16string& sql, std::vector<uint16_t>& order) {
    constexpr char16_t kTagBase = 0xE000;
    if (refCount > 0x1000) return false;
    std::u16string tagged;
    size_t mark = 0;
    for (char16_t c : text) {
        tagged.push_back(c);
        if (c == kMark) tagged.push_back(char16_t(kTagBase + mark++));
    }
    ZVHeap* heap = zvshrHeapCreate(0);
    const int converted = zvshrSqlFromStructuredSelect(heap, trans, tagged.c_str(), sql);
    zvshrHeapDestroy(heap);
    if (converted != 0) return false;
    std::u16string untagged;
    for (size_t at = 0; at < sql.size(); ++at) {
        untagged.push_back(sql[at]);
        if (sql[at] != kMark) continue;
        const size_t n = at + 1 < sql.size() ? size_t(sql[at + 1] - kTagBase) : refCount;
        if (n >= refCount && refCount > 0) return false;
        if (refCount > 0) order.push_back(refs[n]);
        ++at;
    }
    sql = std::move(untagged);
    return true;
}

int tfSplitResultSetNumber(std::u16string_view text, std::u16string_view* call) {
    *call = text;
    if (text.empty() || text[0] < u'0' || text[0] > u'9') return 1;
    int number = 0;
    size_t at = 0;
    for (; at < text.size() && at < 5 && text[at] >= u'0' && text[at] <= u'9'; ++at)
        number = number * 10 + (text[at] - u'0');
    while (at < text.size() && text[at] == u' ') ++at;
    *call = text.substr(at);
    return number;
}

std::vector<std::pair<size_t, size_t>> tfFindSelectRanges(std::u16string_view text) {
    std::vector<std::pair<size_t, size_t>> spans;
    size_t start = 0;
    while (spans.size() < kMaxSpans) {
        const size_t from = zvshrSqlFindKeyword(text, u"FROM", start);
        if (from == std::u16string_view::npos) break;
        spans.emplace_back(start, from + 4);
        const size_t next = zvshrSqlFindKeyword(text, u"SELECT", from + 4);
        if (next == std::u16string_view::npos) break;
        start = next;
    }
    return spans;
}

int tfBuildRetrieveStatement(const TFRetrieveBuild& given, ZVDbiTransaction* trans, int style, TFBuiltStatement& out) {
    out = TFBuiltStatement{};
    TFRetrieveBuild build = given;
    std::u16string converted;
    std::vector<uint16_t> convertedRefs;
    if (startsWithWord(build.text, u"ZVSELECT")) {
        if (!tfStructuredSelectSql(build.text, build.refs, build.refCount, trans, converted, convertedRefs))
            return TF_BUILD_FAILED;
        build.text = converted;
        build.refs = convertedRefs.data();
        build.refCount = convertedRefs.size();
    }
    // Line breaks stay (one inside a quoted text is data); a line comment becomes a
    // block comment so that it ends where it did on either back end.
    std::u16string text = zvshrSqlBlockComments(build.text);
    if (build.refCount == 0) {
        out.text = std::move(text);
        return TF_BUILD_DONE;
    }
    out.procedure = isProcedureCall(text);
    if (build.args == nullptr) return TF_BUILD_NO_ARGUMENTS;

    trans->requestCode = ZV_DBI_REQ_BIND_ALL_OR_NOTHING;
    zvshrDbiRequest(trans);
    const bool allOrNothing = (trans->resultWord & 0xFFFF) == 1;
    trans->resultWord = 0;
    if (allOrNothing && style != 0) {
        for (size_t i = 0; i < build.argCount; ++i)
            if (build.args[i].isList) style = 0;
    }

    const std::vector<std::pair<size_t, size_t>> spans =
        out.procedure ? std::vector<std::pair<size_t, size_t>>{} : tfFindSelectRanges(text);
    std::u16string result;
    result.reserve(text.size() + 32);
    size_t nextRef = 0;
    int parmNumber = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != kMark) {
            result.push_back(text[at]);
            continue;
        }
        if (nextRef >= build.refCount || build.refs[nextRef] >= build.argCount) return TF_BUILD_FAILED;
        const uint16_t number = build.refs[nextRef++];
        const TFRetrieveArgValue& arg = build.args[number];
        const bool inSelectList = inSpans(spans, at);
        const bool rewriteNull = !out.procedure && !trans->keepNullsBound && !inSelectList;
        if (!arg.isList && style != 0 && (!inSelectList || style == 1) &&
            (arg.value != nullptr || trans->keepNullsBound)) {
            const char16_t* name = build.argNames ? build.argNames[number] : u"";
            out.binds.push_back(bindFor(arg, name));
            if (style == 2) {
                result += u"?";
            } else if (style == 1) {
                result += out.binds.back().name;
            } else {
                result += u"@Parm" + zvshrUtf8ToUtf16(std::to_string(++parmNumber));
            }
            continue;
        }
        if (!arg.isList) {
            if (arg.value == nullptr) writeNull(result, rewriteNull);
            else if (!writeLiteral(result, arg, arg.value, trans)) return TF_BUILD_FAILED;
            continue;
        }
        for (uint32_t i = 0; i < arg.count; ++i) {
            if (i) result += u",";
            const void* v = arg.values ? arg.values[i] : nullptr;
            if (v == nullptr) writeNull(result, rewriteNull && i == 0);
            else if (!writeLiteral(result, arg, v, trans)) return TF_BUILD_FAILED;
        }
    }
    out.text = std::move(result);
    return TF_BUILD_DONE;
}
