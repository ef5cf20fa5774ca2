/*
 * The optional shared libraries of the host's heavy services (the PostScript
 * interpreter, the XML parser, the X11 presenter, the PostgreSQL client), each
 * wrapped in a module of our own that is opened when its service is first used, so
 * that a program that never needs one does not load it at start-up.
 *
 * Modules are looked for in the folder the environment variable ZV_MODULE_PATH names,
 * else in the folder of the platform library itself (where the build puts them). A
 * module that cannot be opened, or whose own libraries are missing, gives a text
 * that names it and says why.
 */
#pragma once
#include <string>

// Opens the module file (a file name, as "libzvx11.so") once per process; null with
// `failure` set when it cannot be opened.
void* pfOpenOptionalModule(const char* fileName, std::string* failure);
// The address of an entry of an opened module; null with `failure` set when the
// module has none of that name.
void* pfOptionalModuleEntry(void* module, const char* fileName, const char* entry, std::string* failure);
