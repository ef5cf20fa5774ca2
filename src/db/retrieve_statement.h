/*
 * The executable text of a retrieve: the table's retrieve text, whose argument
 * references are U+0001 marks, with each retrieval argument written in as a literal
 * of the database's syntax or as a placeholder with a bind entry. Comparisons with a
 * null argument become IS NULL / IS NOT NULL, and a procedure call is recognised so
 * that its nulls stay NULL. The database interface gives the literals and answers
 * the binding requests. A structured select is first converted to SQL by the host's
 * converter, its marks kept.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/db/dbi.h"

// One retrieval argument as given: its column type code (1 char, 2 number,
// 3 datetime, 4 date, 5 time, 10 decimal) and its value (a char16_t text, a double,
// a TFDateTime or a TFDecimal; null for null), or for a list its values.
struct TFRetrieveArgValue {
    uint8_t type = 1;
    bool isList = false;
    const void* value = nullptr;
    const void* const* values = nullptr;
    uint32_t count = 0;
};

struct TFRetrieveBuild {
    std::u16string_view text;                    // retrieve text with U+0001 marks
    const uint16_t* refs = nullptr;              // per mark: the argument it names (from 0)
    size_t refCount = 0;
    const char16_t* const* argNames = nullptr;   // declared argument names (for style 1)
    const TFRetrieveArgValue* args = nullptr;    // null: no arguments were obtained
    size_t argCount = 0;
};

enum TFBuildResult : int {
    TF_BUILD_FAILED = 0,         // a structured select that cannot be converted (the record's error
                                 // says why), a bad argument
    TF_BUILD_NO_ARGUMENTS = 2,   // references but no arguments: nothing to run
    TF_BUILD_DONE = 4,
};

struct TFBuiltStatement {
    std::u16string text;
    std::vector<ZVDbiBind> binds;   // values point into the arguments, names are ":" + name
    bool procedure = false;
};

// The placeholder style: 0 literals, 1 ":" and the argument name, 2 "?", any other
// "@Parm" and a running number. Builds into out; answers a TFBuildResult.
int tfBuildRetrieveStatement(const TFRetrieveBuild& build, ZVDbiTransaction* trans, int style,
                             TFBuiltStatement& out);

// A structured select whose argument references are U+0001 marks as the SQL it
// stands for: refs[k] is the argument of the k-th mark, and order gets the arguments
// of the SQL's marks in their order there (the conversion may move a clause). False
// when it cannot be converted; the transaction's error says why.
bool tfStructuredSelectSql(std::u16string_view text, const uint16_t* refs, size_t refCount, ZVDbiTransaction* trans,
                           std::u16string& sql, std::vector<uint16_t>& order);

// The number of the result set a procedure call retrieves and the call itself: a
// text that begins with a digit gives its leading number (at most five digits) and
// the text after it and the blanks that follow; any other text gives 1 and itself.
int tfSplitResultSetNumber(std::u16string_view text, std::u16string_view* call);

// The select spans of a statement: from the start of each select part to the end of
// its FROM keyword (outside quotes and comments), at most 256.
std::vector<std::pair<size_t, size_t>> tfFindSelectRanges(std::u16string_view text);
