/*
 * Edit-mask formatting (see mask_format.h). A mask is compiled by the display
 * formats in edit mode for the format kind of its mask kind, and the value goes
 * through the formatter of that kind; the text grows in a local buffer until it
 * fits and is only then cut to the caller's room, so a cut never depends on the
 * formatters' own limits. The window-less formatter keeps its compiled block and
 * compiles again only when its mask or locale word changes.
 */
#include "host/shr/mask_format.h"

#include <string>
#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/heap.h"
#include "host/shr/mask_code_table.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_state.h"
#include "host/shr/mask_value.h"

namespace {

// Compiles `mask` for a mask kind in edit mode into `block`. Answers false for
// an unknown kind or a refused mask (`block` is then unspecified).
bool compileMask(const char16_t* mask, int maskKind, uint32_t options, std::vector<char16_t>* block) {
    int formatKind = zvshrMaskFormatKind(maskKind);
    if (formatKind == 0 || !mask) return false;
    block->assign(256, 0);
    for (;;) {
        int rc = zvshrFormatCompile(block->data(), mask, uint32_t(block->size()), formatKind,
                                    ZV_FORMAT_MODE_EDIT, nullptr, options);
        if (rc != ZV_FORMAT_TOO_SMALL) return rc == ZV_FORMAT_OK;
        block->resize(block->size() * 2);
    }
}

// One run of the formatter of `maskKind` into a buffer of `capacity` + 1 units.
// Answers the formatter's status.
int formatOnce(const std::vector<char16_t>& block, int maskKind, const ZVMaskValue& v, char16_t* out,
               uint32_t capacity) {
    int status = ZV_FORMAT_REFUSED;
    int nullFlag = v.isNull ? ZV_FORMAT_NULL : 0;
    switch (maskKind) {
    case ZV_MASK_NUMBER: zvshrFormatNumber(out, capacity, block.data(), v.number, nullFlag, &status); break;
    case ZV_MASK_DECIMAL: zvshrFormatDecimal(out, capacity, block.data(), &v.decimal, nullFlag, &status); break;
    case ZV_MASK_DATE:
    case ZV_MASK_TIME:
    case ZV_MASK_DATETIME:
        zvshrFormatDateTime(out, capacity, block.data(), &v.dateTime, nullFlag, &status);
        break;
    default: zvshrFormatString(out, capacity, block.data(), v.text ? v.text : u"", nullFlag, &status); break;
    }
    return status;
}

// The most units a masked text grows to; a longer one is kept cut.
constexpr size_t kLongestText = size_t(1) << 16;

// The whole text of `v` through the compiled mask; false when the block is
// refused by the formatter.
bool formatWhole(const std::vector<char16_t>& block, int maskKind, const ZVMaskValue& v, std::u16string* text) {
    std::vector<char16_t> out(256);
    for (;;) {
        int status = formatOnce(block, maskKind, v, out.data(), uint32_t(out.size() - 1));
        if (status == ZV_FORMAT_OK || (status == ZV_FORMAT_TOO_SMALL && out.size() >= kLongestText)) break;
        if (status != ZV_FORMAT_TOO_SMALL) return false;
        out.assign(out.size() * 2, 0);
    }
    *text = out.data();
    return true;
}

// The text of `v` without a mask: a string as it is, a number, decimal or date
// in its shortest canonical form, a null value empty.
std::u16string plainText(int maskKind, const ZVMaskValue& v) {
    if (v.isNull) return u"";
    char16_t plain[64] = {};
    switch (maskKind) {
    case ZV_MASK_STRING: return v.text ? v.text : u"";
    case ZV_MASK_NUMBER: {
        TFDecimal d{};
        if (zvshrDecimalFromDouble(&d, v.number) == ZV_DECIMAL_OK) zvshrDecimalToText(plain, 64, &d);
        break;
    }
    case ZV_MASK_DECIMAL: zvshrDecimalToText(plain, 64, &v.decimal); break;
    default: zvshrDateTimeToText(&v.dateTime, plain, 64); break;
    }
    return plain;
}

// The text of `v` through `mask` of `maskKind`, whose compiled form is `block`
// (unused for the empty mask); false when the formatter refuses the block.
bool maskText(const char16_t* mask, int maskKind, const std::vector<char16_t>& block, const ZVMaskValue& v,
              std::u16string* text) {
    if (!mask[0]) {
        *text = plainText(maskKind, v);
        return true;
    }
    return formatWhole(block, maskKind, v, text);
}

// Copies `text` into `out` of `size` units, cut to size - 1 characters without
// splitting a surrogate pair. Answers ZV_FORMAT_OK or ZV_FORMAT_TOO_SMALL.
int copyCut(const std::u16string& text, char16_t* out, uint32_t size) {
    if (size == 0) return text.empty() ? ZV_FORMAT_OK : ZV_FORMAT_TOO_SMALL;
    size_t n = text.size();
    int status = ZV_FORMAT_OK;
    if (n > size - 1) {
        n = size - 1;
        if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
        status = ZV_FORMAT_TOO_SMALL;
    }
    text.copy(out, n);
    out[n] = 0;
    return status;
}

} // namespace

std::u16string zvMaskValueText(const ZVMaskState* state, const ZVMaskValue& v) {
    const int kind = zvshrMaskKind(state);
    if (kind == ZV_MASK_STRING) return v.text ? v.text : u"";
    const char16_t* mask = zvshrMaskPattern(state);
    std::vector<char16_t> block;
    std::u16string text;
    if (mask[0] && compileMask(mask, kind, 0, &block) && formatWhole(block, kind, v, &text)) return text;
    return plainText(kind, v);
}

int zvshrMaskFormat(const ZVMaskState* state, const ZVMaskValue* value, char16_t* out, uint32_t size) {
    if (out && size > 0) out[0] = 0;
    if (!state || !value || !out) return ZV_FORMAT_REFUSED;
    const char16_t* mask = zvshrMaskPattern(state);
    int kind = zvshrMaskKind(state);
    std::vector<char16_t> block;
    if (mask[0] && !compileMask(mask, kind, 0, &block)) return ZV_FORMAT_REFUSED;
    std::u16string text;
    if (!maskText(mask, kind, block, *value, &text)) return ZV_FORMAT_REFUSED;
    return copyCut(text, out, size);
}

struct ZVMaskFormatter {
    std::u16string mask;
    int kind = ZV_MASK_STRING;
    int localeWord = 0;
    std::vector<char16_t> block;   // the mask compiled with the locale word's options

    uint32_t options() const { return localeWord ? uint32_t(ZV_FORMAT_REGIONAL_SEPARATORS) : 0u; }
};

ZVMaskFormatter* zvshrMaskFormatterCreate(int localeWord) {
    auto* formatter = new ZVMaskFormatter;
    formatter->localeWord = localeWord;
    return formatter;
}

void zvshrMaskFormatterDestroy(ZVMaskFormatter* formatter) { delete formatter; }

void zvshrMaskFormatterSetLocale(int localeWord, ZVMaskFormatter* formatter) {
    if (!formatter) return;
    bool regional = localeWord != 0;
    if (regional != (formatter->localeWord != 0) && !formatter->mask.empty()) {
        // The mask compiled with the other separators, so it compiles with these.
        std::vector<char16_t> block;
        if (!compileMask(formatter->mask.c_str(), formatter->kind, regional ? uint32_t(ZV_FORMAT_REGIONAL_SEPARATORS) : 0u,
                         &block))
            return;
        formatter->block.swap(block);
    }
    formatter->localeWord = localeWord;
}

int zvshrMaskFormatterSetMask(ZVMaskFormatter* formatter, const char16_t* mask, int kind) {
    if (!formatter || !mask || zvshrMaskFormatKind(kind) == 0) return 0;
    std::vector<char16_t> block;
    if (mask[0] && !compileMask(mask, kind, formatter->options(), &block)) return 0;
    formatter->mask = mask;
    formatter->kind = kind;
    formatter->block.swap(block);
    return 1;
}

ZVMaskFormatResult* zvshrMaskFormatterApply(ZVMaskFormatter* formatter, const ZVMaskValue* value,
                                            const ZVMaskFormatDescriptor* descriptor) {
    if (!value || !descriptor || !descriptor->heap) return nullptr;
    ZVMaskFormatter made;
    ZVMaskFormatter* used = formatter;
    if (!used) {
        const char16_t* source = descriptor->maskSource ? descriptor->maskSource : u"";
        if (!zvshrMaskFormatterSetMask(&made, source, int(descriptor->kind))) return nullptr;
        used = &made;
    }
    std::u16string text;
    const ZVMaskCodeEntry* code = nullptr;
    std::vector<ZVMaskCodeEntry> table;
    if ((descriptor->options & ZV_MASK_OPTION_CODETABLE) && descriptor->values) {
        table = zvshrMaskReadCodeTable(descriptor->values);
        code = zvshrMaskFindCode(table, used->kind, *value);
    }
    if (code) text = code->display;
    else if (!maskText(used->mask.c_str(), used->kind, used->block, *value, &text)) return nullptr;

    ZVHeap* heap = descriptor->heap;
    auto* result = static_cast<ZVMaskFormatResult*>(zvshrPoolAlloc(heap, sizeof(ZVMaskFormatResult), descriptor->group));
    try {
        result->text = zvshrPoolStrDup(heap, text.c_str(), descriptor->group);
        result->length = uint32_t(text.size());
        result->formatter = formatter ? formatter : new ZVMaskFormatter(std::move(made));
    } catch (...) {
        zvshrPoolFree(heap, result->text);
        zvshrPoolFree(heap, result);
        throw;
    }
    return result;
}
