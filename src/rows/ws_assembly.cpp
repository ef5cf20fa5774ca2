/*
 * Web-service assembly generation at compile time: the host's proxy generator is
 * not reached yet, so there is nothing to generate.
 */
#include "rows/ws_assembly.h"

int tfGenerateWSAssemblyOnCompile(TFParseContext*) { return 0; }
