#pragma once

// Shows the program's messages as real message boxes. Installed by the program at
// start; tests leave it out and queue their answers instead.
void installMessageBoxPresenter();
