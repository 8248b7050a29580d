// SDL2, SDL2_mixer and espeak-ng loaded at run time, on first use, instead of linked: the dynamic
// loader would otherwise map them and the few dozen libraries they pull in (sound servers, codecs,
// Wayland) before main, on the thread that then builds the window. They are loaded by the threads
// that open the audio device and the speech engine, once the window's first frame is shown.
//
// The libraries' own headers still give every type and constant; a table below holds a pointer
// of each function's own type, so a call reads `sdl.Mix_PlayChannel(...)`.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <espeak-ng/espeak_ng.h>

#include <string>
#include <vector>

namespace numabe {

// The file names (sonames) of the installed libraries, as the dynamic loader looks them up.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
inline constexpr const char* kEspeakLibrary = "libespeak-ng.so.1";

// Every function of SDL and SDL_mixer the game calls, each named once. Some mixer names are
// macros in its header that stand for SDL functions (Mix_GetError is SDL_GetError): call the SDL
// function itself through the table.
#define NUMABE_SDL_FUNCTIONS(X)                                                                        \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_RWFromConstMem)      \
  X(SDL_Delay) X(SDL_TLSCleanup) X(Mix_OpenAudio) X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_HaltChannel)          \
  X(Mix_LoadWAV) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_Playing) \
  X(Mix_QuerySpec)

// Every function of espeak-ng the game calls, each named once.
#define NUMABE_ESPEAK_FUNCTIONS(X)                                                                     \
  X(espeak_ng_InitializePath) X(espeak_ng_Initialize) X(espeak_ng_ClearErrorContext)                  \
  X(espeak_ng_InitializeOutput) X(espeak_SetSynthCallback) X(espeak_ng_SetVoiceByName)                \
  X(espeak_ng_SetParameter) X(espeak_ng_GetSampleRate) X(espeak_ng_Synthesize)

#define NUMABE_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;

// A table is complete or it is not used: a library or a function that could not be loaded leaves
// failure set (dlerror's message) and the table counts as missing, however many were found.
struct SdlFunctions {
  NUMABE_SDL_FUNCTIONS(NUMABE_DECLARE_FUNCTION)
  std::string failure;
  bool IsLoaded() const { return failure.empty(); }
};

struct EspeakFunctions {
  NUMABE_ESPEAK_FUNCTIONS(NUMABE_DECLARE_FUNCTION)
  std::string failure;
  bool IsLoaded() const { return failure.empty(); }
};

#undef NUMABE_DECLARE_FUNCTION

// The tables loaded from the given libraries (file names or paths), each function looked up in
// them in turn, together with the libraries they depend on. The first call for a list of names
// loads it, from whichever thread makes it; later calls, from any thread, return the same table,
// which lives as long as the process: the libraries are never unloaded, since their own threads
// may still run their code until the process ends. By default the installed libraries.
const SdlFunctions& LoadSdl(const std::vector<std::string>& libraries = {kSdlLibrary, kMixerLibrary});
const EspeakFunctions& LoadEspeak(const std::vector<std::string>& libraries = {kEspeakLibrary});

}  // namespace numabe
