#pragma once

// Deletes every window a test left open (the top-level windows without a parent), the
// main window with them.
void deleteTopLevelWindows();
