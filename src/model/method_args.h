/*
 * Stored-procedure method arguments of the table block's update methods and web-
 * service blocks: reading them from definition text and writing them back.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "base/text_buffer.h"
#include "model/table_block.h"

struct TFParseContext;
struct TFModifyContext;

// Reads "( (name, kind) ... )" after the "=": kind COLUMN(column, ORIG|NEW, IN|OUT|INOUT),
// COMPUTE(name), EXPRESSION(text) or UNUSED, an "=" after the kind word optional,
// commas between entries optional. False on any other shape.
bool tfParseMethodArgs(TFParseContext* ctx, std::vector<TFMethodArg>& args);
// The same from Modify text; an expression argument must compile at once.
bool tfModifyMethodArgs(TFModifyContext* ctx, std::vector<TFMethodArg>& args);

// Reads "( word = value ... )": ASSEMBLY, NAMESPACE, CLASSNAME, METHOD, METHODDEFINITION,
// STRUCTURENAME, INPUTPARMS, WSDL (strings) and RESULTSETPARM (a whole number). A block
// without "(" is empty. False for another word or a bad value.
bool tfParseWebServiceBlock(TFParseContext* ctx, TFWebServiceSource& source);

// Resolves each column argument to the last column whose database name or name equals
// its column name (compared exactly), or 0.
void tfResolveMethodArgs(const TFTableBlock* table, TFMethodArg* args, uint16_t count);

// "( ( "name", COLUMN=("col", ORIG, IN)), ... )" as the definition reader reads it.
void tfDescribeUpdateArgs(TFTextBuffer* out, const TFMethodArg* args, uint16_t count);

// "(" WSDL=, assembly= ... resultsetparm=N ")" as the definition reader reads it;
// texts that are not set are left out, so the block reads back to the same source.
void tfWriteWebServiceBlock(TFTextBuffer* out, const TFWebServiceSource& source);
