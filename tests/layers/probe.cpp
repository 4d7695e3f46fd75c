// One include, named by the build, compiled with one layer's include roots: whether it compiles
// says whether that layer may include the header.
#include RAVELON_PROBE_HEADER
