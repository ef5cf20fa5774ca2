/*
 * The bodies of the two definition generators (tfSyntaxFromDesc and tfSyntaxFromSQL
 * of include/tf_syntax.h run them at their export boundary).
 */
#pragma once
#include "host/shr/heap.h"
#include "tf_syntax.h"

char16_t* tfGenerateFromDesc(ZVHeap* heap, ZVGroup group, TFSyntaxDesc* desc, const char16_t* sql,
                             const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer);
char16_t* tfGenerateFromSql(ZVHeap* heap, ZVGroup group, ZVDbiTransaction* transaction, const char16_t* sql,
                            const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer);
