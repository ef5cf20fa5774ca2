/*
 * The web-service proxy assembly of a report whose data source is a web service,
 * generated when its definition is compiled. Generation needs the host's proxy
 * generator, which is not reached yet: no assembly is made, and the compile goes on.
 */
#pragma once

struct TFParseContext;

// The answer when no assembly could be made although no error stops the compile.
constexpr int kWSAssemblyNotGenerated = -2;

// Generates the assembly for the report under construction; on a failure that must
// stop the compile, leaves an error text in the context. Answers 0 when an assembly was
// made, kWSAssemblyNotGenerated when none was (retrieve and update then say so).
int tfGenerateWSAssemblyOnCompile(TFParseContext* ctx);
