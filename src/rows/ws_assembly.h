/*
 * The web-service proxy assembly of a report whose data source is a web service,
 * generated when its definition is compiled. Generation needs the host's proxy
 * generator; until it is reached, compiling asks for nothing and succeeds.
 */
#pragma once

struct TFParseContext;

// Generates the assembly for the report under construction; on failure leaves an
// error text in the context. Answers 0 on success.
int tfGenerateWSAssemblyOnCompile(TFParseContext* ctx);
