// Plays the comparison game to its moment on the virtual clock.
#include "ComparisonScene.h"

#include <stdexcept>

#include "host/Probe.h"

namespace numabe::paint {

// Starts a game on the scene and drives it with virtual time and clicks until a kana is on its
// way. The text metrics are set before the form is made, so that they are in place while it is
// built. Throws when the title does not end within 60 virtual seconds or when no kana borders the
// snail.
ComparisonGame::ComparisonGame(std::string dataParent, ITextMetrics& metrics) : folders(std::move(dataParent)) {
  scene.SetTextMetrics(&metrics);
  form = std::make_unique<TForm1>(scene, services);
  form->FormCreate();
  auto& clock = scene.TheClock();
  for (int i = 0; i < 600 && testhost::Looks(*form).Title(); ++i) clock.Advance(100);
  if (testhost::Looks(*form).Title()) throw std::runtime_error("the title demonstration did not end");
  const scene::Control& button = testhost::Looks(*form).View<scene::Button>("BtnShutudai");
  scene.ClickAt(button.AbsoluteX() + button.Width() / 2, button.AbsoluteY() + button.Height() / 2);
  clock.Advance(400);
  // A kana next to the snail: it is eaten on the next tick and flies over the board.
  for (int r = 0; r < testhost::Game(*form).NN; ++r) {
    for (int c = 0; c < testhost::Game(*form).NN; ++c) {
      if (testhost::Game(*form).Map[r][c].Moji.empty()) continue;
      // Next means sharing an edge: same row and one column off, or same column and one row off.
      // Diagonals do not count.
      const bool next = (r == testhost::Game(*form).Mushi.Tate &&
                         (c == testhost::Game(*form).Mushi.Yoko - 1 || c == testhost::Game(*form).Mushi.Yoko + 1)) ||
                        (c == testhost::Game(*form).Mushi.Yoko &&
                         (r == testhost::Game(*form).Mushi.Tate - 1 || r == testhost::Game(*form).Mushi.Tate + 1));
      if (!next) continue;
      const scene::Control& leaf = testhost::Looks(*form).LeafControl(LeafIndex(r, c));
      scene.ClickAt(leaf.AbsoluteX() + leaf.Width() / 2, leaf.AbsoluteY() + leaf.Height() / 2);
      clock.Advance(450);
      // Stops at the first match in row order, so the same board gives the same kana.
      return;
    }
  }
  throw std::runtime_error("no kana next to the snail");
}

}  // namespace numabe::paint
