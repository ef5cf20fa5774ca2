/*
 * The byte variants of the text functions; see builtin_text_bytes.h. The rules are
 * those of the code-unit functions (text_slices.h) applied to the UTF-8 bytes.
 */
#include "expr/builtin_text_bytes.h"

#include <unicode/ustring.h>

#include "expr/text_slices.h"

namespace {

// The multibyte form; false when the text holds a lone surrogate.
bool toBytes(std::u16string_view s, std::string* out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // First pass, without a buffer, only to learn the length. ICU reports an overflow for it,
    // which is expected; other failures mean the text cannot be converted.
    u_strToUTF8(nullptr, 0, &length, s.data(), int32_t(s.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    out->resize(size_t(length));
    // ICU functions return at once when the status already holds a failure, so the overflow of the
    // first pass must be cleared.
    status = U_ZERO_ERROR;
    // The buffer has no room for a terminator. ICU gives just a warning for that, which U_SUCCESS
    // accepts.
    u_strToUTF8(out->data(), length, nullptr, s.data(), int32_t(s.size()), &status);
    return U_SUCCESS(status);
}

// The text of a byte run; the empty text when the bytes are not a whole UTF-8 text.
std::u16string fromBytes(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), int32_t(bytes.size()), &status);
    // A run that cuts through a character loses everything, not only the broken end: "aé" is 61 C3
    // A9, and its first two bytes give the empty text, not "a".
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::u16string out(size_t(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    return out;
}

bool anyNull(double a) { return tfNumberIsNull(a); }

// Applies a byte operation with a text result to s.
template <class Op>
TFTextResult onBytes(std::u16string_view s, Op op) {
    std::string bytes;
    // A text that cannot be converted gives the empty text here, not null; null is kept for null
    // arguments.
    if (!toBytes(s, &bytes)) return std::u16string();
    // The operation may return a view into bytes, so the result is turned into a string of its own
    // before bytes goes away.
    return fromBytes(op(std::string_view(bytes)));
}

double bytePos(std::u16string_view s, std::u16string_view t, int32_t start) {
    std::string sBytes, tBytes;
    // -1 keeps a failed conversion apart from 0, which means not found.
    if (!toBytes(s, &sBytes) || !toBytes(t, &tBytes)) return -1;
    return tfslice::pos(std::string_view(sBytes), std::string_view(tBytes), start);
}

}  // namespace

double tfFnAscA(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    std::string bytes;
    if (!toBytes(*s, &bytes)) return -1;
    // Without the unsigned cast a byte above 127 could come out negative: "é" answers 195, its
    // first byte.
    return bytes.empty() ? 0 : double(static_cast<unsigned char>(bytes[0]));
}

TFTextResult tfFnCharA(double n) {
    if (anyNull(n)) return std::nullopt;
    char byte = char(uint32_t(tfWholeNumber(n)) & 0xFF);
    if (byte == 0) return std::u16string();
    // One byte is a whole UTF-8 text only up to 127, so charA(65) is "A" but charA(233) is empty.
    return fromBytes(std::string_view(&byte, 1));
}

TFTextResult tfFnFillA(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    int32_t count = tfWholeNumber(n);
    if (count < 0 || count >= 64000) return std::nullopt;
    if (s->empty()) return std::u16string();
    // The count is in bytes: "é" filled to 4 gives "éé", while 3 ends inside a character and gives
    // the empty text.
    return onBytes(*s, [&](std::string_view b) { return tfslice::fill(b, count); });
}

TFTextResult tfFnLeftA(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    return onBytes(*s, [&](std::string_view b) { return tfslice::left(b, tfWholeNumber(n)); });
}

double tfFnLenA(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    std::string bytes;
    if (!toBytes(*s, &bytes)) return -1;
    return double(bytes.size());
}

TFTextResult tfFnMidA(TFText s, double start) {
    if (!s || anyNull(start)) return std::nullopt;
    // A start inside a character also gives the empty text, as with "é" from byte 2.
    return onBytes(*s, [&](std::string_view b) { return tfslice::mid(b, tfWholeNumber(start), INT32_MAX); });
}

TFTextResult tfFnMidA(TFText s, double start, double n) {
    if (!s || anyNull(start) || anyNull(n)) return std::nullopt;
    return onBytes(*s, [&](std::string_view b) { return tfslice::mid(b, tfWholeNumber(start), tfWholeNumber(n)); });
}

double tfFnPosA(TFText s, TFText t) {
    if (!s || !t) return TF_NUMBER_NULL;
    // The answer is a byte position: "a" in "éa" is at 3, where tfFnPos says 2.
    return bytePos(*s, *t, 1);
}

double tfFnPosA(TFText s, TFText t, double start) {
    if (!s || !t || anyNull(start)) return TF_NUMBER_NULL;
    return bytePos(*s, *t, tfWholeNumber(start));
}

TFTextResult tfFnReplaceA(TFText s, double start, double n, TFText t) {
    if (!s || !t || anyNull(start) || anyNull(n)) return std::nullopt;
    std::string tBytes;
    // onBytes converts only s, so t is converted beforehand, with the same empty answer on
    // failure.
    if (!toBytes(*t, &tBytes)) return std::u16string();
    TFTextResult out = onBytes(*s, [&](std::string_view b) {
        return tfslice::replace(b, tfWholeNumber(start), tfWholeNumber(n), std::string_view(tBytes));
    });
    // The limit applies to UTF-16 units after converting back, not to bytes.
    if (out && out->size() > TF_TEXT_MAX_LENGTH) return std::nullopt;
    return out;
}

TFTextResult tfFnRightA(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    // The last 2 bytes of "éa" begin inside the "é" and give the empty text; 3 give all of it.
    return onBytes(*s, [&](std::string_view b) { return tfslice::right(b, tfWholeNumber(n)); });
}
