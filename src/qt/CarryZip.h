// The player's files as one zip (libzip), and the files a player picks to read in.
#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "services/CarriedFiles.h"

namespace numabe::qt {

// A zip holding the files at its top level by their names, deflated. Throws std::runtime_error
// when libzip cannot make it, or cannot be loaded (see qt/ZipLibrary.h).
std::string ZipOf(const std::vector<CarriedFile>& files);

// The files of a zip, or why it is refused: its listing is judged by the engine before anything
// is inflated (names, count, the sizes it claims), and a file that inflates to other than the size
// it claims, or fails its checksum, makes the zip damaged. Throws std::runtime_error, with a message
// for the player, when libzip cannot be loaded.
CarriedSet SetOfZip(const std::string& bytes);

// What the player picked to read in: one zip, or the data folder's files one by one (each named
// by its file name, read no further than the largest file of ours and one byte).
CarriedSet SetOfPicked(const QStringList& paths);

// Asks that the program starts again once its window has closed (after files were carried in).
void AskRestart();
bool RestartAsked();

}  // namespace numabe::qt
