// The game as the program builds it, on the Qt host: a mouse click on a leaf of the title board in
// the real window arrives at that leaf's click event.
#include "qt/GameSetup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "QtTestSupport.h"

namespace numabe::qt {
namespace {

TEST(GameOnTheQtHost, MouseClickOnALeafOfTheTitleBoardReachesThatLeaf) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  std::vector<std::string> errors;
  game.Window().SetErrorReport([&](const std::string& what) { errors.push_back(what); });
  ASSERT_TRUE(game.Start());
  game.Window().show();
  TForm1& f = game.Form();
  ASSERT_EQ(game.Window().CurrentScene(), &game.TheScene());
  EXPECT_EQ(game.Window().size(), QSize(778, 580));

  std::vector<const scene::Control*> clicked;
  for (scene::Image* leaf : f.Leaf) leaf->OnClick = [&](scene::Control& c) { clicked.push_back(&c); };

  // Every leaf of the title board that nothing covers: a press and release at its centre. The title
  // demonstration is kept from starting, so that however late a click arrives the snail is still
  // where the aim was taken.
  f.Timer1->SetEnabled(false);
  std::vector<const scene::Control*> aimed;
  for (scene::Image* leaf : f.Leaf) {
    const float x = leaf->AbsoluteX() + leaf->Width() / 2;
    const float y = leaf->AbsoluteY() + leaf->Height() / 2;
    if (game.TheScene().ControlAt(x, y) != leaf) continue;  // hidden, or the snail sits on it
    testing::ClickAt(game.Window(), QPointF(x, y));
    aimed.push_back(leaf);
  }
  EXPECT_GE(aimed.size(), 8u) << "the title board shows nine leaves, one of them under the snail";
  EXPECT_EQ(clicked, aimed);
  EXPECT_TRUE(errors.empty());

  // Closing the window shuts the game down as the program does: the speech instance goes.
  const bool spoke = f.FhMe == 1;
  EXPECT_TRUE(game.Window().close());
  EXPECT_FALSE(game.Window().isVisible());
  if (spoke) {
    EXPECT_EQ(f.FhMe, 0u);
  }
}

}  // namespace
}  // namespace numabe::qt
