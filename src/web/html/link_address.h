/*
 * The address an object of an HTML page links to for a row: its html.link value,
 * then its html.linkargs pairs, each value evaluated for the row and URL-encoded
 * ("NULL" for a null value), after "?" or, when the address has a query already,
 * "&". An address that an expression gives and that names a script or data scheme
 * (javascript:, vbscript:, data:) is no link: the object shows unlinked. The
 * argument expressions are compiled once per object for the page.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TFAttrReport;
struct TFAttrValue;
struct TFLinkArg;
struct TFLinkBlock;
struct TFObjectRecord;
struct TFReportRecord;

// The link block of a text, computed field, column or bitmap; null for the other
// kinds and for an object without one.
const TFLinkBlock* tfObjectLink(const TFObjectRecord* object);

class TFLinkAddresses {
public:
    explicit TFLinkAddresses(TFReportRecord* record) : record_(record) {}
    ~TFLinkAddresses();
    TFLinkAddresses(const TFLinkAddresses&) = delete;
    TFLinkAddresses& operator=(const TFLinkAddresses&) = delete;

    // The address for the 0-based row `attrs` is at; empty when the object links
    // nowhere (no link, an empty address, a script or data address from an
    // expression, arguments that are not pairs or do not compile).
    std::u16string Address(TFAttrReport* attrs, const TFLinkBlock* link, int32_t row);
    // The self link's argument pairs for the row appended to `address`, "&" before
    // each but the first when `first`; false (the address part written so far kept)
    // when an expression does not compile.
    bool AppendSelfLinkArguments(const TFLinkArg* pairs, uint16_t count, int32_t row, bool first,
                                 std::u16string* address);
    // The self link's argument values for the row, in the pairs' order (none for a
    // null value); false when an expression does not compile.
    bool SelfLinkArgumentValues(const TFLinkArg* pairs, uint16_t count, int32_t row,
                                std::vector<std::optional<std::u16string>>* values);
    // The link's target for the row; empty when it names none.
    std::u16string Target(TFAttrReport* attrs, const TFLinkBlock* link);

    // Whether an address names a scheme that runs script or carries data, after
    // leading blanks, in any case.
    static bool NamesScriptScheme(std::u16string_view address);

private:
    struct Argument {
        std::u16string name;
        TFAttrValue* value;
    };
    // The compiled arguments of the link; null when its text is not of pairs or an
    // expression does not compile.
    const std::vector<Argument>* ArgumentsOf(const TFLinkBlock* link);
    // The pairs' expressions compiled; false (none kept) when one does not compile.
    bool Compile(const TFLinkArg* pairs, uint16_t count, std::vector<Argument>* arguments);
    // The compiled self-link arguments of the pairs; null when one does not compile.
    const std::vector<Argument>* SelfArgumentsOf(const TFLinkArg* pairs, uint16_t count);
    // Each argument's value for the row (none for a null value); false without rows.
    bool Evaluate(const std::vector<Argument>& arguments, int32_t row,
                  std::vector<std::optional<std::u16string>>* values);
    // Each argument as "name=" and its URL-encoded value for the row.
    bool AppendArguments(const std::vector<Argument>& arguments, int32_t row, bool first, std::u16string* address);

    TFReportRecord* record_;
    std::map<const TFLinkBlock*, std::vector<Argument>> arguments_;
    std::map<const TFLinkBlock*, bool> refused_;
    std::map<const TFLinkArg*, std::vector<Argument>> selfArguments_;
};
