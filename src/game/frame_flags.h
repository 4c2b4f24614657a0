// The frame's process-wide flags, read by scenes. Set from the command-line words at start;
// the brick game draws at the display's rate while it runs.
#pragma once

extern int gDebug;           // "debug": shorter waits, debug keys, the information line
extern int gWindowed;        // "window": no display-mode change
extern int gFramePacingOff;  // "fullfps": the main loop never sleeps
extern int gNoRefreshRate;   // "notopfreq": the first mode attempts ask for no refresh rate
// A pass draws and presents only when a frame of the display is due since the last drawn one
// (at most as many pictures as the display shows); the others only update. The brick game
// sets it while it exists.
extern int gDrawAtDisplayRate;
