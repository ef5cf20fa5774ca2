// The four catalogue tables of a test database, made and dropped by the tests that
// give the definition generators catalogue entries.
#pragma once
#include "host/db/dbi.h"

// Creates the tables (empty) and commits; the test fails when one cannot be made.
void zvtCreateCatalogTables(ZVDbiTransaction* t);
// Drops whichever of them exist and commits.
void zvtDropCatalogTables(ZVDbiTransaction* t);
