#pragma once

#include <functional>

// Ends the program at once, as after new season data was installed: every window closes
// without asking or saving, and the application quits.
void endProgramNow();
// True from endProgramNow on: windows that ask before closing close without a word.
bool programEnding();

// Tests take the end here instead of quitting the application; the windows still close.
using ProgramEndHook = std::function<void()>;
void setProgramEndHook(ProgramEndHook hook);
// Forgets an end that a test took, so the next start runs as usual.
void resetProgramEnd();
