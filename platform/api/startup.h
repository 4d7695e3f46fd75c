// What the entry point (or a test) sets before the program's code runs.
#pragma once

namespace platform {

// Records the command line that GetCommandLineA returns: argv joined by single spaces, argv[0]
// in double quotes when it holds a space.
void SetCommandLine(int argc, const char *const *argv);
void SetCommandLineText(const char *line);

// Destroys every window and forgets every timer, queued message and the cursor count: a clean
// slate for a test, or the end of the program.
void ResetState();

} // namespace platform
