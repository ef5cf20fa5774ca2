/*
 * The position rules of the text functions, written once over any code unit: the
 * text functions apply them to UTF-16 units, the byte variants to the bytes of the
 * multibyte form. Positions are 1-based; every count has been truncated to 32 bits.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tfslice {

template <class C>
std::basic_string<C> left(std::basic_string_view<C> s, int32_t n) {
    if (n < 1) return {};
    return std::basic_string<C>(s.substr(0, size_t(n)));
}

template <class C>
std::basic_string<C> mid(std::basic_string_view<C> s, int32_t start, int32_t n) {
    if (start < 1) start = 1;
    if (n <= 0 || size_t(start) > s.size()) return {};
    return std::basic_string<C>(s.substr(size_t(start) - 1, size_t(n)));
}

// A negative n is compared unsigned with the length, so it asks for the whole text.
template <class C>
std::basic_string<C> right(std::basic_string_view<C> s, int32_t n) {
    uint32_t count = uint32_t(n);
    if (count >= s.size()) return std::basic_string<C>(s);
    return std::basic_string<C>(s.substr(s.size() - count));
}

template <class C>
int32_t pos(std::basic_string_view<C> s, std::basic_string_view<C> t, int32_t start) {
    if (s.empty() || t.empty()) return 0;
    if (start > 32767) start = 32767;
    if (start < 1) start = 1;
    if (size_t(start) > s.size()) return 0;
    size_t found = s.find(t, size_t(start) - 1);
    return found == s.npos ? 0 : int32_t(found + 1);
}

// The caller caps a written n at 32767; without one it passes the whole length.
template <class C>
int32_t lastPos(std::basic_string_view<C> s, std::basic_string_view<C> t, int32_t n) {
    if (s.empty() || t.empty() || n <= 0) return 0;
    std::basic_string_view<C> within = s.substr(0, size_t(n));
    size_t found = within.rfind(t);
    return found == within.npos ? 0 : int32_t(found + 1);
}

// The result's length is at most the sum of both lengths; the caller bounds it.
template <class C>
std::basic_string<C> replace(std::basic_string_view<C> s, int32_t start, int32_t n,
                             std::basic_string_view<C> t) {
    if (start < 1) start = 1;
    if (n < 0) n = 0;
    size_t before = size_t(start) - 1 < s.size() ? size_t(start) - 1 : s.size();
    size_t after = before + size_t(n) < s.size() ? before + size_t(n) : s.size();
    std::basic_string<C> out(s.substr(0, before));
    out.append(t);
    out.append(s.substr(after));
    return out;
}

// Exactly n units repeating s; the caller has checked n and that s is not empty.
template <class C>
std::basic_string<C> fill(std::basic_string_view<C> s, int32_t n) {
    std::basic_string<C> out;
    out.reserve(size_t(n));
    while (out.size() < size_t(n)) out.append(s.substr(0, size_t(n) - out.size()));
    return out;
}

}  // namespace tfslice
