/*
 * The template expander: a template text made of named sections, each a piece of
 * client script or markup with conditions and placeholders, expanded for a caller
 * whose argument object answers the conditions and the placeholder values.
 *
 * Syntax (lines outside sections are comments or blank and give nothing):
 *   "#s NAME" begins a section; its text starts after the name (after one blank on
 *   the same line, or on the next line) and ends at "#es" (the rest of that line is
 *   ignored). Sections do not nest.
 *   "#ifdef NAME" and "#endif" on lines of their own (possibly indented) keep or drop
 *   the lines between them; they do not nest in one another but may hold "#if".
 *   "#if NAME" ... "#eif" keeps or drops the text between, inside one line or across
 *   lines; the name ends at the first character that is no letter or digit, and one
 *   blank after it belongs to the directive. "#if" blocks do not nest.
 *   "$" and one character is a placeholder: "$$" gives "$", "$#" gives "#", any other
 *   character is asked of the arguments.
 *
 * A template is indexed once per process by its address: its text must not change
 * while it is in use, and a host that frees a template calls zvshrTemplateForget.
 */
#pragma once
#include <cstdint>
#include <string>

// The questions an expansion asks. The base answers 0 and null.
class ZVTemplateArgs {
public:
    virtual ~ZVTemplateArgs() = default;
    // `name` points at the condition's name inside the template and is not
    // terminated where the name ends. Nonzero keeps the piece.
    virtual int32_t GetCondition(const char16_t* name);
    // The text of placeholder `code`, or null for nothing.
    virtual const char16_t* GetArgument(char16_t code);
};

class ZVTemplateExpander {
public:
    virtual ~ZVTemplateExpander() = default;
    // Appends every section of the template, in template order. Answers 0.
    virtual int32_t Expand(const char16_t* templ, std::u16string* out, ZVTemplateArgs* args) = 0;
    // Appends section `section` expanded to what `out` holds. Answers 0, or -1 with
    // nothing appended when the template has no such section.
    virtual int32_t ExpandSection(const char16_t* templ, const char16_t* section, std::u16string* out,
                                  ZVTemplateArgs* args) = 0;
};

ZVTemplateExpander* zvshrTemplateExpanderCreate();
void zvshrTemplateExpanderDestroy(ZVTemplateExpander* expander);
// Drops the index of a template text before its block is freed or reused.
void zvshrTemplateForget(const char16_t* templ);
