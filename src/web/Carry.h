// The player's files carried to and from another computer in the page: a zip offered as a download, and what the player picked read in.
#pragma once
#include <vector>

#include "services/CarriedFiles.h"

namespace numabe::web {

// Offers the files to the player as one zip download (ぬまべのとかげさん.zip); returns when it is made.
void OfferZip(const std::vector<CarriedFile>& files);

// What the player picked last (a zip or the files one by one): its listing judged by the engine
// before anything is inflated, then its files, or why it is refused.
CarriedSet PickedSet();

// Starts the page again, so the game starts from the stored files.
void ReloadPage();

}  // namespace numabe::web
