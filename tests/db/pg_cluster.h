/*
 * A throwaway PostgreSQL cluster for the database tests: initdb into a temporary
 * directory and a server on 127.0.0.1 with a free port (and its socket in that
 * directory), started once for the test program and stopped at its end. Test
 * programs run side by side (ctest -j, several builds on one machine), so a port
 * another server took first is given up for a new one. As root the server runs as
 * the "postgres" user, which initdb requires.
 */
#pragma once
#include <string>

// The cluster's connection form ("host=127.0.0.1 port=N user=... password=..."), or
// an empty text when no server could be started; why stands in startFailure().
const std::string& pgClusterConninfo();
const std::string& pgClusterStartFailure();
// The cluster's port as text ("54321"); empty when no server runs.
const std::string& pgClusterPort();
// The superuser's password of the cluster.
const char* pgClusterPassword();
