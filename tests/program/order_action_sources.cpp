// The host program's sort and filter actions, compiled into the test beside the
// other program sources (see program_sources.cpp).
#include "host/program/order_actions.cpp"
