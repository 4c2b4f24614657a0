// The frame's process-wide flags, read by scenes. Set from the command-line words at start;
// the brick game switches frame pacing off while it runs.
#pragma once

extern int gDebug;           // "debug": shorter waits, debug keys, the information line
extern int gWindowed;        // "window": no display-mode change
extern int gFramePacingOff;  // "fullfps": the main loop never sleeps
extern int gNoRefreshRate;   // "notopfreq": the first mode attempts ask for no refresh rate
