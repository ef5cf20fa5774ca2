/*
 * The translator of a report's compiled expressions into client script: the
 * statements of a function body that assign a result variable the value the engine
 * computes for the same row, the value null where the engine's is null. Values that
 * need a statement (a column's value, a computed object's value, a guarded choice)
 * are lifted into temporaries declared before the final assignment; beside each
 * value the translator keeps a script condition that is true when it is null.
 * The functions the statements call live in the client run-time template; the
 * translation lists the sections that define them.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFExprNode;

// Result kinds of a translation.
enum TFScriptResultKind : int32_t {
    TF_SCRIPT_BOOLEAN = 0, TF_SCRIPT_STRING = 1, TF_SCRIPT_NUMBER = 2, TF_SCRIPT_TEXT = 3, TF_SCRIPT_INTEGER = 4,
    TF_SCRIPT_DATETIME = 5,
};

// The source text of an attribute value's expression as it may stand inside a script
// comment (nothing of it ends the comment or the script element); a fixed text for a
// tree that is not an attribute value with a source.
std::u16string tfExprSourceComment(const TFExprNode* tree);

class TFExprScriptWriter {
public:
    // `javaScript40`: the page's script level allows the functions of the newer
    // language (ASC, CHAR, MATCH, LIKE); without it they do not translate.
    explicit TFExprScriptWriter(bool javaScript40) : javaScript40_(javaScript40) {}

    // The statements that assign `target` the tree's value as `kind`, or null when
    // some part of the tree does not translate (or the kind is unknown). The text
    // stays the translator's until Flush. Needed sections are appended to `needed`
    // (when given) as met; names may repeat.
    const char16_t* Translate(int32_t kind, const TFExprNode* tree, const char16_t* target,
                              std::vector<const char16_t*>* needed);
    void Flush() { statements_.clear(); }

private:
    using Text = std::u16string;

    void WriteBoolean(const TFExprNode* n, Text& value, Text& null);
    void WriteNumber(const TFExprNode* n, Text& value, Text& null);
    void WriteString(const TFExprNode* n, Text& value, Text& null);
    void WriteDatetime(const TFExprNode* n, Text& value, Text& null);
    void WriteAnyType(const TFExprNode* n, Text& value, Text& null);
    // Passes a local value through the null guard: as it is when it cannot be null,
    // the null value when it always is, else a variable assigned by an if/else.
    void GuardNull(const char16_t* nullValue, bool selfGuarded, const Text& localValue, const Text& localNull,
                   Text* value, Text* null, const char16_t* target);

    bool WriteNumberFunction(const TFExprNode* n, Text& value, Text& null);
    bool WriteBooleanGuarded(const TFExprNode* n, Text& value, Text& null);
    bool WriteStringFunction(const TFExprNode* n, Text& value, Text& null);
    bool WriteDatetimeFunction(const TFExprNode* n, Text& value, Text& null);
    void WriteColumn(const TFExprNode* n, Text& value, Text& null);
    void WriteObject(const TFExprNode* n, Text& value, Text& null);
    void WriteIf(const TFExprNode* n, void (TFExprScriptWriter::*branch)(const TFExprNode*, Text&, Text&),
                 Text& value, Text& null);
    void WriteNumberLiteral(double number, Text& value);
    void WriteStringLiteral(const char16_t* text, Text& value, Text& null);
    void WriteDatetimeLiteral(int opcode, const void* datetime, Text& value);

    Text NewTemporary(const char16_t* prefix);
    void Line(const Text& text);
    void Need(const char16_t* section) {
        if (needed_) needed_->push_back(section);
    }
    void Fail() { failed_ = true; }
    bool NeedsLevel() {
        if (!javaScript40_) failed_ = true;
        return javaScript40_;
    }

    Text statements_;
    bool failed_ = false;
    bool javaScript40_;
    std::vector<const char16_t*>* needed_ = nullptr;
    uint32_t temporaries_ = 0;
    int32_t level_ = 1;
};
