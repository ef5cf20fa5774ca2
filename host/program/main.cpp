/*
 * tabulaform: the host program, the stand-in for the host product. It drives one
 * window-less report through the engine's exported interface from the command line.
 */
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DEFINITION-FILE [--keep-going] [ACTION ...]\n", argv[0]);
        return 2;
    }
    return 0;
}
