/*
 * An environment variable set (or, for null, removed) for a scope of a test, the old
 * value put back at its end.
 */
#pragma once
#include <cstdlib>
#include <string>

struct ScopedVariable {
    std::string name, saved;
    bool had;
    ScopedVariable(const char* n, const char* value) : name(n) {
        const char* old = std::getenv(n);
        had = old != nullptr;
        if (old) saved = old;
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~ScopedVariable() {
        if (had)
            setenv(name.c_str(), saved.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
};
