// The host program's database actions, compiled into the test beside the other
// program sources (see program_sources.cpp).
#include "host/program/db_actions.cpp"
