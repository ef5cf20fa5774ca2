/*
 * Web-service assembly generation at compile time. No proxy generator is reached from
 * here: nothing is generated, the compile goes on (the definition is kept whole, so
 * it describes and writes back), and retrieving or updating such a report fails with
 * a message of its own.
 */
#include "definition/ws_assembly.h"

int tfGenerateWSAssemblyOnCompile(TFParseContext*) { return kWSAssemblyNotGenerated; }
