/*
 * The leak checker's default options in the sanitizer build's programs: the
 * suppressions file of the source tree, so that a program run by hand, by CTest
 * or by a test reports the same leaks, and says nothing of what it left out (the
 * tests read the host program's streams whole).
 */
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:suppressions=" TF_LEAK_SUPPRESSIONS; }
