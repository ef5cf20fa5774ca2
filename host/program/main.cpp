/*
 * tabulaform: the host program, the stand-in for the host product. It drives one
 * report through its control window and the engine's exported interface from the
 * command line; everything it does is runHostProgram's.
 */
#include <iostream>
#include <string>
#include <vector>

#include "host/program/host_program.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> words(argv + 1, argv + argc);
    return tabulaform::runHostProgram(words, std::cin, std::cout, std::cerr);
}
