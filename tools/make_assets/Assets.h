// The makers of the game's Data folder, one per kind of asset.
#pragma once
#include <QString>

namespace assets {

// Each writes its files into the folder and throws std::runtime_error when it cannot.
void MakeScenePictures(const QString& folder);      // background.png, leaf.png
void MakeSnailPictures(const QString& folder);      // snail_left.png, snail_right.png
void MakeButtonPictures(const QString& folder);     // the six command buttons
void MakeLetteringPictures(const QString& folder);  // title.png, logo.png and the result pictures
void MakeSounds(const QString& folder);             // the seven effects
void MakeTemplate(const QString& folder);           // tuikamondai.txt

}  // namespace assets
