#include "game/frame_flags.h"

// All off until the frame reads the command-line words at start-up.
int gDebug = 0;
int gWindowed = 0;
int gFramePacingOff = 0;
int gNoRefreshRate = 0;
int gDrawAtDisplayRate = 0;
