/*
 * A throwaway PostgreSQL cluster for the database tests: initdb into a temporary
 * directory and a server on 127.0.0.1 with a free port (and its socket in that
 * directory), started once for the test program and stopped at its end. As root the
 * server runs as the "postgres" user, which initdb requires.
 */
#pragma once
#include <string>

// The cluster's connection form ("host=127.0.0.1 port=N user=... password=..."), or
// an empty text when no server could be started; why stands in startFailure().
const std::string& pgClusterConninfo();
const std::string& pgClusterStartFailure();
// The superuser's password of the cluster.
const char* pgClusterPassword();
