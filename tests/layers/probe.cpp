// One include, named by the test, compiled with one target's include directories: whether it
// compiles says whether that target's files can reach the header.
#include RAVELON_PROBE_HEADER
