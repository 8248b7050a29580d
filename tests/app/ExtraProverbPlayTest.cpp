// The player's own proverbs in play: drawn into a question, judged and shown, never spoken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/GameFixture.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Rules;

struct Extra {
  std::u16string jukugo, yomi;
};

// More than ten, so that with every built-in proverb used the draw does not start a new cycle.
const std::vector<Extra> kExtras = {
    {u"笑う門には福来る", u"わらうかどにはふくきたる"}, {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"},
    {u"百聞は一見に如かず", u"ひゃくぶんはいっけんにしかず"}, {u"雨垂れ石を穿つ", u"あまだれいしをうがつ"},
    {u"猫に小判", u"ねこにこばん"},           {u"花より団子", u"はなよりだんご"},
    {u"急がば回れ", u"いそがばまわれ"},       {u"塵も積もれば山となる", u"ちりもつもればやまとなる"},
    {u"馬の耳に念仏", u"うまのみみにねんぶつ"}, {u"石の上にも三年", u"いしのうえにもさんねん"},
    {u"弘法も筆の誤り", u"こうぼうもふでのあやまり"}, {u"七転び八起き", u"ななころびやおき"},
};

class ExtraProverbPlay : public testing::Test {
 protected:
  ExtraProverbPlay() {
    std::u16string text;
    for (int i = 1; i <= 14; ++i) text += u"説明\r\n";
    for (const Extra& e : kExtras) text += e.jukugo + u"\r\n" + e.yomi + u"\r\n";
    std::filesystem::create_directories(host_.DataFolder());
    std::ofstream(host_.DataFolder() / "NewTuikamondai.txt", std::ios::binary) << cp932::Encode(text);
    host_.Create();
    host_.FinishTitle();
  }

  // Poses the next question with every built-in proverb already used, so it draws only extras.
  void PoseExtrasOnly() {
    TForm1& f = *host_.form;
    testhost::ChangeState(f, [](TGameState& s) {
      for (int n = 1; n <= kCatalogueSize; ++n) s.ShutudaiSumi[n] = true;
      s.ShutudaiCount = kCatalogueSize;
    });
    ASSERT_EQ(host_.scene.ClickAt(Looks(f).View("BtnShutudai").AbsoluteX() + 10,
                                  Looks(f).View("BtnShutudai").AbsoluteY() + 10),
              &Looks(f).View<scene::Button>("BtnShutudai"));
    ASSERT_GT(Game(f).MondaiCount, 0);
    for (int i = 0; i < Game(f).MondaiCount; ++i) ASSERT_GT(Game(f).MondaiNo[i], kCatalogueSize);
    host_.speech.spoken.clear();
  }

  // Lets the clock run until the snail is ready for the next click.
  void SettleSnail() {
    TForm1& f = *host_.form;
    for (int i = 0; i < 400 && !(Game(f).Mushi.Ido && !Rules(f).MushiAutoMove && Rules(f).FlyingLeaf < 0); ++i)
      host_.Advance(50);
    ASSERT_TRUE(Game(f).Mushi.Ido && !Rules(f).MushiAutoMove && Rules(f).FlyingLeaf < 0)
        << "the snail never came to rest";
  }

  // The leaf holding kana pos (from 1) of question slot, or -1 once it is eaten.
  int LeafOf(int slot, int pos) const {
    const TForm1& f = *host_.form;
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        if (!Game(f).Map[r][c].Moji.empty() && Game(f).Map[r][c].OldMondaiNo == slot &&
            Game(f).Map[r][c].OldMojiNo == pos)
          return LeafIndex(r, c);
    return -1;
  }

  GameHost host_;
};

TEST_F(ExtraProverbPlay, AQuestionOfExtraProverbsIsJudgedAndShownWithoutSpeech) {
  PoseExtrasOnly();
  TForm1& f = *host_.form;
  ASSERT_TRUE(Looks(f).Checked().sound);
  std::set<std::u16string> posed;
  for (int i = 0; i < Game(f).MondaiCount; ++i)
    posed.insert(Rules(f).TuikaJukugo[Game(f).MondaiNo[i] - kCatalogueSize - 1]);

  // The player eats the board in the order it was laid for: the last proverb first.
  std::set<std::u16string> shown;
  for (int slot = Game(f).MondaiCount - 1; slot >= 0; --slot) {
    for (int pos = 1; LeafOf(slot, pos) >= 0; ++pos) {
      const int k = LeafOf(slot, pos);
      const scene::Image& leaf = Looks(f).LeafControl(k);
      ASSERT_EQ(host_.scene.ClickAt(leaf.AbsoluteX() + leaf.Width() / 2, leaf.AbsoluteY() + leaf.Height() / 2),
                &leaf);
      SettleSnail();
      if (Looks(f).Shown().seikai) shown.insert(Looks(f).ShownSeikai());
    }
  }

  EXPECT_EQ(shown, posed) << "every extra proverb's written form was shown once spelled";
  EXPECT_EQ(Game(f).SeikaiBunCount, Game(f).MondaiCount);
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_TRUE(Game(f).Clear);
  EXPECT_TRUE(host_.speech.spoken.empty()) << "extra proverbs have no speech";
  EXPECT_FALSE(host_.sound.played.empty());
  EXPECT_EQ(host_.sound.played.back(), Looks(f).AssetPath(assets::SndKanzen));
}

TEST_F(ExtraProverbPlay, TheExamplePlaybackSpellsExtraProverbsWithoutSpeech) {
  PoseExtrasOnly();
  TForm1& f = *host_.form;
  ASSERT_EQ(host_.scene.ClickAt(Looks(f).View("BtnSeikairei").AbsoluteX() + 10,
                                Looks(f).View("BtnSeikairei").AbsoluteY() + 10),
            &Looks(f).View<scene::Button>("BtnSeikairei"));
  for (int i = 0; i < 2000 && Game(f).SeikaiReiHyoji; ++i) host_.Advance(50);
  EXPECT_FALSE(Game(f).SeikaiReiHyoji) << "the playback came to its end";
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c) EXPECT_TRUE(Game(f).Map[r][c].Moji.empty()) << "every kana was eaten";
  EXPECT_EQ(Game(f).SeikaiCount, 0) << "a played example is not the player's solution";
  EXPECT_TRUE(host_.speech.spoken.empty());
}

}  // namespace
}  // namespace numabe
