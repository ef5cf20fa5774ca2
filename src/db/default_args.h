/*
 * A statement with literal defaults in place of its retrieval-argument references,
 * for preparing or describing it before any argument value exists.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct TFArgumentBlock;
struct ZVDbiTransaction;

struct TFDefaultedStatement {
    std::u16string text;
    int16_t unusedIndex;          // -1 when every argument is referred to, else the first unused one
};

// The statement with each ":name" outside '...', "...", /*...*/, a -- comment and a
// "::" cast replaced by its argument's default (tf_default_args.h); nothing when a reference names no argument
// of the block (or there is no block), or a date default has no transaction to write it.
std::optional<TFDefaultedStatement> tfDefaultStatement(const char16_t* statement, ZVDbiTransaction* transaction,
                                                       const TFArgumentBlock* arguments);
