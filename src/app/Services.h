// The services the main window receives at construction; the hosts provide them.
#pragma once
#include "services/Dialogs.h"
#include "services/Editor.h"
#include "services/EventPump.h"
#include "services/Folders.h"
#include "services/Random.h"
#include "services/SoundEffects.h"
#include "services/Speech.h"
#include "services/Zukan.h"
#include "store/FileSystem.h"

namespace numabe {

struct Services {
  IDialogs& dialogs;
  IEventPump& pump;
  IFolders& folders;
  IRandom& random;
  ISoundEffects& sound;
  ISpeech& speech;
  IEditorDialog& editor;
  IZukanDialog& zukan;
  // Every read, write and existence check of the game's files.
  IFileSystem& files;
};

}  // namespace numabe
