/*
 * The addresses objects link to (see link_address.h).
 */
#include "web/html/link_address.h"

#include "definition/web_blocks.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "host/shr/refstring.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "rows/buffer_items.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "web/markup_escapes.h"

// The kind alone tells which record struct really lies behind the pointer, so each cast is valid
// only under its own case. Another kind that carries a link needs a case here, or its objects show
// unlinked.
const TFLinkBlock* tfObjectLink(const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return reinterpret_cast<const TFTextRecord*>(object)->link;
    case TF_OBJ_COMPUTE: return reinterpret_cast<const TFComputeRecord*>(object)->link;
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->link;
    case TF_OBJ_BITMAP: return reinterpret_cast<const TFBitmapRecord*>(object)->link;
    default: return nullptr;
    }
}

// Both caches own their compiled expressions, which are freed on the record's heap, so the record
// must outlive this object.
TFLinkAddresses::~TFLinkAddresses() {
    for (auto& [link, arguments] : arguments_)
        for (Argument& argument : arguments) tfFreeExpr(record_->heap, argument.value);
    for (auto& [pairs, arguments] : selfArguments_)
        for (Argument& argument : arguments) tfFreeExpr(record_->heap, argument.value);
}

bool TFLinkAddresses::NamesScriptScheme(std::u16string_view address) {
    const size_t start = address.find_first_not_of(u" \t\r\n");
    if (start == address.npos) return false;
    std::u16string lower;
    // Eleven characters are enough because "javascript:" is the longest of the three schemes. For
    // "  JavaScript:x" the start is 2 and the lowered text is "javascript:", which matches. A
    // shorter address simply gives a shorter text.
    for (char16_t c : address.substr(start, 11)) lower += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    for (std::u16string_view scheme : {u"javascript:", u"vbscript:", u"data:"})
        if (std::u16string_view(lower).starts_with(scheme)) return true;
    return false;
}

bool TFLinkAddresses::Compile(const TFLinkArg* pairs, uint16_t count, std::vector<Argument>* arguments) {
    for (uint16_t i = 0; i < count; ++i) {
        TFAttrValue* value = tfCompileReportExpr(record_, pairs[i].expression, TF_ATTR_ANY, true);
        if (!value) {
            // The destructor frees only what reached a cache, so the expressions compiled before
            // the failing one must be freed here.
            for (Argument& argument : *arguments) tfFreeExpr(record_->heap, argument.value);
            arguments->clear();
            return false;
        }
        arguments->push_back({pairs[i].name, value});
    }
    return true;
}

const std::vector<TFLinkAddresses::Argument>* TFLinkAddresses::ArgumentsOf(const TFLinkBlock* link) {
    // The block's address is the key, so a block must stay in place and unchanged while this
    // object lives.
    if (auto found = arguments_.find(link); found != arguments_.end()) return &found->second;
    // A refusal is remembered so that bad argument text is not parsed and compiled again for every
    // row.
    if (refused_.count(link)) return nullptr;
    TFLinkArg* pairs = nullptr;
    uint16_t count = 0;
    std::vector<Argument> arguments;
    const bool ok = tfParseLinkArgs(record_->heap, link->argsText, &pairs, &count) && Compile(pairs, count, &arguments);
    // Runs on success and failure alike. The argument names are held as strings of their own by
    // now, so they outlast the pairs.
    tfFreeLinkArgs(record_->heap, pairs, count);
    if (!ok) {
        refused_[link] = true;
        return nullptr;
    }
    // Map nodes do not move, so the returned pointer stays valid when other links are added later.
    return &(arguments_[link] = std::move(arguments));
}

bool TFLinkAddresses::Evaluate(const std::vector<Argument>& arguments, int32_t row,
                               std::vector<std::optional<std::u16string>>* values) {
    TFTableRows* store = tfTableRowsOf(record_);
    if (!store || !store->primary) return false;
    TFReportRows rows(store->primary);
    TFRecordServices services(record_);
    TFEvalReport frame = tfReportEvalFrame(record_);
    frame.services = &services;
    TFEvalContext eval{&frame, &rows, row};
    for (const Argument& argument : arguments) {
        ZVRefString* text = tfValueToText(argument.value->expr ? argument.value->expr : argument.value, &eval);
        // A null value still takes a place in the list, which keeps values[i] in step with
        // arguments[i] for the code that pairs them by index.
        values->push_back(text ? std::optional<std::u16string>(text->text) : std::nullopt);
        // The text was copied into the list above, so the reference can be given back here.
        if (text) zvshrRefStringRelease(record_->heap, text);
    }
    return true;
}

// With `first` true, "p?" and the values 5 and null for id and name become "p?id=5&name=NULL".
// With `first` false, "p?x=1" becomes "p?x=1&id=5&name=NULL".
bool TFLinkAddresses::AppendArguments(const std::vector<Argument>& arguments, int32_t row, bool first,
                                      std::u16string* address) {
    std::vector<std::optional<std::u16string>> values;
    // All values are evaluated before the address is touched, so a failure here leaves it as it
    // was.
    if (!Evaluate(arguments, row, &values)) return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!first) *address += u'&';
        first = false;
        *address += arguments[i].name + u"=";
        tfAppendUrlEncoded(*address, values[i] ? std::u16string_view(*values[i]) : std::u16string_view(u"NULL"));
    }
    return true;
}

// The link text is evaluated through `attrs` but the arguments through `row`, so the caller must
// have both at the same row.
std::u16string TFLinkAddresses::Address(TFAttrReport* attrs, const TFLinkBlock* link, int32_t row) {
    if (!link || !link->link) return {};
    const char16_t* given = tfEvalAttrString(attrs, link->link);
    std::u16string address = given ? given : u"";
    // An address from data must not run script on the page.
    if (address.empty() || (tfAttrHasExpr(link->link) && NamesScriptScheme(address))) return {};
    if (!link->argsText || !*link->argsText) return address;
    const std::vector<Argument>* arguments = ArgumentsOf(link);
    if (!arguments) return {};
    const bool first = address.find(u'?') == address.npos;
    if (first) address += u'?';
    // The "?" may be on the address already, so a failure drops the whole address and the object
    // shows unlinked.
    if (!AppendArguments(*arguments, row, first, &address)) return {};
    return address;
}

const std::vector<TFLinkAddresses::Argument>* TFLinkAddresses::SelfArgumentsOf(const TFLinkArg* pairs,
                                                                                uint16_t count) {
    // Only the array's address is the key and `count` is not, so the same array must come with the
    // same count each time.
    auto found = selfArguments_.find(pairs);
    if (found == selfArguments_.end()) {
        std::vector<Argument> arguments;
        // Unlike a link block's refusal, this failure is not recorded, and the next call compiles
        // the pairs again.
        if (!Compile(pairs, count, &arguments)) return nullptr;
        found = selfArguments_.emplace(pairs, std::move(arguments)).first;
    }
    return &found->second;
}

bool TFLinkAddresses::AppendSelfLinkArguments(const TFLinkArg* pairs, uint16_t count, int32_t row, bool first,
                                              std::u16string* address) {
    const std::vector<Argument>* arguments = SelfArgumentsOf(pairs, count);
    return arguments && AppendArguments(*arguments, row, first, address);
}

// Shares its compiled expressions with AppendSelfLinkArguments. Values are added after whatever
// the list holds, so it must come in empty if its indexes are to match the pairs.
bool TFLinkAddresses::SelfLinkArgumentValues(const TFLinkArg* pairs, uint16_t count, int32_t row,
                                             std::vector<std::optional<std::u16string>>* values) {
    const std::vector<Argument>* arguments = SelfArgumentsOf(pairs, count);
    return arguments && Evaluate(*arguments, row, values);
}

std::u16string TFLinkAddresses::Target(TFAttrReport* attrs, const TFLinkBlock* link) {
    const char16_t* target = link && link->target ? tfEvalAttrString(attrs, link->target) : nullptr;
    // A string cannot be built from a null pointer, so a missing link, target or result becomes
    // the empty text.
    return target ? target : u"";
}
