// The program's entry point. On Windows the program is entered through SDL's WinMain, which
// hands the command line on in UTF-8 to a function it calls SDL_main: main is renamed so here
// (as SDL's own header would). Elsewhere main stays main.
#pragma once

#ifdef _WIN32
#define main SDL_main
extern "C" int SDL_main(int argc, char* argv[]);
#endif
