/*
 * The rich-text style's settings (processing 7): the options, colours and initial
 * file of the report block's "richtext.*" keywords, the unit base of the control's
 * margins, and the two lists of fields the control places in its document (the
 * "column(" and "compute(" blocks of the definition). The record lives on the report
 * heap from the first use; the fields are ordinary layout-object records chained
 * through their first word, in definition order.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;
struct TFReportRecord;

struct TFRichTextSettings {
    TFObjectRecord* computeFields;   // computed input fields
    TFObjectRecord* columnFields;    // input fields bound to columns
    char16_t* initialFile;           // on the report heap, or null
    int32_t backColor;
    int32_t inputFieldBackColor;
    uint16_t unitBase;               // 1000 (thousandths of an inch) or 2540
    uint32_t flags;                  // TF_RT_* bits
};

// The option bits of the settings' flag word.
enum : uint32_t {
    TF_RT_HEADERFOOTER = 1u << 31,
    TF_RT_WORDWRAP = 1u << 30,
    TF_RT_POPMENU = 1u << 29,
    TF_RT_PICTUREFRAME = 1u << 28,
    TF_RT_FIELDNAMESVISIBLE = 1u << 27,
    TF_RT_FIELDSVISIBLE = 1u << 26,
    TF_RT_TABSVISIBLE = 1u << 25,
    TF_RT_SPACESVISIBLE = 1u << 24,
    TF_RT_RETURNSVISIBLE = 1u << 23,
    TF_RT_TABBAR = 1u << 22,
    TF_RT_RULERBAR = 1u << 21,
    TF_RT_TOOLBAR = 1u << 20,
    TF_RT_READONLY = 1u << 19,
    // Options on when a definition does not name them.
    TF_RT_DEFAULT_FLAGS = TF_RT_HEADERFOOTER | TF_RT_WORDWRAP | TF_RT_POPMENU,
};

// A colour the definition did not give.
constexpr int32_t TF_RT_NO_COLOR = 0x40000000;

// The rich-text control's messages: a setting is changed (3070: code, value) or
// asked (3071: code); 3096 answers the first (wParam 0) or last (1) row on the page.
enum : uint32_t { TF_RT_MSG_SET = 3070, TF_RT_MSG_GET = 3071, TF_RT_MSG_PAGE_ROWS = 3096 };
// The window property that holds the control's instance data while it has some.
constexpr const char16_t* TF_RT_CONTROL_PROPERTY = u"RTC";

// One "richtext.*" keyword: its report keyword id, its bit (0 for the colours and
// the keywords the report reads and drops), the control's setting code and whether
// its value is a number.
struct TFRichTextOption {
    uint16_t keyword;
    uint32_t bit;
    uint32_t code;
    bool number;
};

// The option of a report keyword id, or null when the id is no rich-text option
// (the initial file is not one: the control does not keep it).
const TFRichTextOption* tfRichTextOption(uint16_t keyword);

// The settings of the report, null when it has none yet.
TFRichTextSettings* tfRichTextSettingsOf(const TFReportRecord* record);
// The settings, made with the defaults on first use.
TFRichTextSettings* tfRichTextSettings(TFReportRecord* record);
// The option's value as the settings keep it (a colour, or 0 or 1).
int32_t tfRichTextOptionValue(const TFRichTextSettings* settings, const TFRichTextOption& option);
// Stores the option's value.
void tfSetRichTextOptionValue(TFRichTextSettings* settings, const TFRichTextOption& option, int32_t value);

// Appends the compiled column or computed field to its list (its band stays null
// until the report object places it) and counts it among the report's named objects.
void tfAppendRichTextField(TFReportRecord* record, TFObjectRecord* field);
// Calls fn for each field, the input fields first.
void tfForEachRichTextField(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg);
// Takes the field out of its list and out of the report's name table; false when the
// object is no field of the report.
bool tfUnlinkRichTextField(TFReportRecord* record, TFObjectRecord* object);
