// Paints the comparison scene with the canvas painter on the page's canvas, once, and says so in
// NumabePage.painted.
#include <emscripten.h>

#include "ComparisonScene.h"
#include "game/AssetFiles.h"
#include "web/CanvasPainter.h"
#include "web/PageCalls.h"
#include "web/WebServices.h"

// Prepares the pictures, builds the game and paints it once, in that order, so that the game
// starts after the wait for its pictures. The same /app/ prefix serves the picture list and the
// game's data folder.
int main() {
  std::string pictures;
  for (const char* p : {numabe::assets::Background, numabe::assets::Leaf, numabe::assets::SnailLeft,
                        numabe::assets::SnailRight, numabe::assets::BtnShutudai, numabe::assets::BtnHint,
                        numabe::assets::BtnUndo, numabe::assets::BtnSeikairei, numabe::assets::BtnStop,
                        numabe::assets::BtnTuikaMondai, numabe::assets::BtnZukan, numabe::assets::Title,
                        numabe::assets::Logo})
    pictures += std::string("/app/") + p + '\n';
  numabe::web::PreparePage(pictures);
  numabe::web::WaitForPictures();
  numabe::web::WebTextMetrics metrics;
  numabe::paint::ComparisonGame game("/app/", metrics);
  // Setting a canvas's size clears it, so the fit comes before the painting.
  numabe_canvas_fit(game.scene.Root().Width(), game.scene.Root().Height());
  numabe::web::CanvasPainter painter;
  painter.Paint(game.scene, {});
  // Set last, so that the flag appears after Paint has returned.
  EM_ASM({ NumabePage.painted = true; });
}
