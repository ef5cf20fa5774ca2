/*
 * The one SQL tokenizer of the database layer. It splits statement text into string
 * literals ('...' with '' doubled), quoted identifiers ("..." with "" doubled),
 * comments (double dash to the line end, a CR or an LF, and slash-star blocks, read
 * without nesting), "?" placeholders, words, and single other characters, and keeps the
 * parenthesis depth. Both back ends and the SQL text services use it so that nothing
 * inside quotes or comments is ever taken for SQL.
 */
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

enum class ZVSqlTokenKind { Blank, Word, String, Identifier, Comment, Placeholder, Other };

struct ZVSqlToken {
    ZVSqlTokenKind kind;
    size_t begin;   // offset of the first code unit
    size_t end;     // offset just past the last
    int depth;      // parenthesis depth before the token
};

class ZVSqlTokenizer {
public:
    explicit ZVSqlTokenizer(std::u16string_view text) : text_(text) {}
    // The next token into *out; false at the end of the text. An unterminated quote
    // or comment runs to the end of the text.
    bool next(ZVSqlToken* out);

private:
    std::u16string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// The offset of the first occurrence of the keyword (compared ignoring ASCII case, as
// a whole word) at or after from, outside quotes and comments; npos when missing.
size_t zvshrSqlFindKeyword(std::u16string_view text, std::u16string_view keyword, size_t from);

// The text with each "?" placeholder outside quotes and comments replaced by $1, $2 ...;
// *count receives the number of placeholders.
std::u16string zvshrSqlNumberPlaceholders(std::u16string_view text, int* count);

// True when the statement's first word is SELECT, WITH or VALUES (it reads only).
bool zvshrSqlIsQuery(std::u16string_view text);

// The text with each double-dash comment written as a block comment ("-- all" gives
// "/* all */", a "/*" or "*/" inside broken up by a blank) and everything else as it
// stands, line breaks and quoted text included: the statement means the same on either
// back end whatever its line ends, and text added after it stays outside the comment.
std::u16string zvshrSqlBlockComments(std::u16string_view text);
