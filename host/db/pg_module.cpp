/*
 * The PostgreSQL back end's connections, made by its module (libzvdbpg.so), which is
 * opened at the first PostgreSQL connection so that a program that never connects to
 * PostgreSQL never loads its client library.
 */
#include "host/db/backend.h"
#include "host/shr/optional_modules.h"

std::unique_ptr<ZVDbiConnection> zvdbiNewPostgresConnection() {
    static ZVPostgresEntry entry = nullptr;
    if (!entry) entry = zvshrOptionalEntry<ZVPostgresEntry>(kZvPostgresModule, kZvPostgresEntry);
    return std::unique_ptr<ZVDbiConnection>(entry ? entry() : nullptr);
}
