// The host program's update action, compiled into the test beside the other
// program sources (see program_sources.cpp).
#include "host/program/update_actions.cpp"
