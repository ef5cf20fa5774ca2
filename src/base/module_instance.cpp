/*
 * The engine's module handle (see module_instance.h): the address of a byte of the
 * engine, which no other module can have.
 */
#include "base/module_instance.h"

HINSTANCE tfModuleInstance() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}
