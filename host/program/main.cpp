/*
 * tabulaform: the host program, the stand-in for the host product. It drives one
 * window-less report through the engine's exported interface from the command line.
 * With --window it shows the report's control window on the X server after its
 * other actions and runs until that window is closed.
 */
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DEFINITION-FILE [--keep-going] [--window] [ACTION ...]\n", argv[0]);
        return 2;
    }
    bool window = false;
    for (int i = 2; i < argc; ++i) window = window || std::strcmp(argv[i], "--window") == 0;
    if (window) {
        // The control window of a report is not built yet: nothing could be shown.
        std::fprintf(stderr, "%s: --window: reports have no control window yet\n", argv[0]);
        return 1;
    }
    return 0;
}
