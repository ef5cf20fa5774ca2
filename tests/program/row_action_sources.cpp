// The host program's row actions and its value reader, compiled into the test beside
// the other program sources (see program_sources.cpp).
#include "host/program/row_actions.cpp"
#include "host/program/typed_value.cpp"
