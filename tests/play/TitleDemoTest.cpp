// The title demonstration: the game spells its own name once after start-up, then waits for play.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

TEST(TitleDemo, PlaysOnceFromStartUpSpellsAndSpeaksTheNameAndEndsWaitingForTheFirstQuestion) {
  GameHost host;
  host.InstallData();
  TForm1& f = host.Create();
  TickRecorder rec;
  rec.Attach(host);
  int fadeIns = 0;
  auto fadeInEnd = Looks(f).TitleFade().OnFinish;
  Probe(f).Writable(Looks(f).TitleFade()).OnFinish = [&](scene::Animation& a) {
    ++fadeIns;
    fadeInEnd(a);
  };
  ASSERT_EQ(Game(f).NN, 3);
  EXPECT_EQ(Looks(f).Answer(), u"ぬ");
  EXPECT_EQ(KanaOnBoard(f), 8);

  host.Advance(199);
  EXPECT_FALSE(Game(f).SeikaiReiHyoji);
  EXPECT_FALSE(Looks(f).Shown().title);
  host.Advance(1);  // the first tick starts the playback of the name and the title's fade-in
  EXPECT_TRUE(Game(f).SeikaiReiHyoji);
  EXPECT_TRUE(Rules(f).SeikaiIdo);
  EXPECT_TRUE(Looks(f).Shown().title);
  EXPECT_TRUE(Looks(f).TitleFade().Running());
  EXPECT_FLOAT_EQ(Looks(f).View("ImgTitle").Opacity(), 0);
  ASSERT_EQ(rec.ticks.size(), 1u);
  EXPECT_TRUE(rec.Moved(rec.ticks[0]));  // the same tick takes the first step

  // Clicks on leaves and on the disabled buttons do nothing while the name is spelled.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) host.ClickLeaf(r, c);
  EXPECT_FALSE(Rules(f).MushiAutoMove);
  for (const char* button : {"BtnShutudai", "BtnHint", "BtnUndo", "BtnSeikairei", "BtnTuikaMondai"}) {
    EXPECT_FALSE(host.Click(button)) << button;
  }

  // The credit line appears 4 s after the title picture.
  host.Advance(3999);
  ASSERT_TRUE(Looks(f).Title());
  EXPECT_FALSE(Looks(f).Shown().logo);
  host.Advance(1);
  EXPECT_TRUE(Looks(f).Shown().logo);
  EXPECT_FLOAT_EQ(Looks(f).View("ImgTitle").Opacity(), 1);

  host.AdvanceUntil([&] { return !Looks(f).Title(); });
  EXPECT_EQ(Game(f).KaitoranHyojiBun, u"ぬまべのとかげさん");
  EXPECT_EQ(Looks(f).Answer(), u"ぬまべのとかげさん");
  EXPECT_EQ(KanaOnBoard(f), 0);
  EXPECT_EQ(Plays(host, GameSound::KanaEaten), 8);
  ASSERT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(host.speech.spoken[0], kTitleNotation);
  EXPECT_EQ(host.speech.speeds[0], 100);
  EXPECT_FALSE(Looks(f).Shown().seikai);  // the name is only spoken
  EXPECT_TRUE(host.pump.sleeps.empty());   // and no standstill follows it
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せば始まります。");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  EXPECT_TRUE(Looks(f).Enabled().tuikaMondai);
  EXPECT_FALSE(Looks(f).Enabled().hint);
  EXPECT_FALSE(Looks(f).Enabled().undo);
  EXPECT_FALSE(Game(f).SeikaiReiHyoji);
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_TRUE(Looks(f).Shown().title);
  EXPECT_TRUE(Looks(f).Shown().logo);
  // Nothing of the game was counted.
  EXPECT_EQ(Game(f).Score, 0);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:00");

  // Exactly once: later ticks start nothing again.
  host.Advance(20000);
  EXPECT_EQ(fadeIns, 1);
  EXPECT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(Plays(host, GameSound::KanaEaten), 8);
  EXPECT_FLOAT_EQ(Looks(f).View("ImgTitle").Opacity(), 1);

  // The first question hides the title and the credit line.
  host.PoseQuestion();
  EXPECT_FALSE(Looks(f).Shown().title);
  EXPECT_FALSE(Looks(f).Shown().logo);
  EXPECT_EQ(Plays(host, GameSound::NewQuestion), 1);
  EXPECT_EQ(Game(f).LeafMojiCount, 8);
  EXPECT_TRUE(Game(f).Mushi.Ido);
}

TEST(TitleDemo, EatsTheNameKanaByKanaInItsOrder) {
  GameHost host;
  TForm1& f = host.Create();
  std::vector<std::u16string> answers;
  for (int k = 0; k < kLeafViews; ++k) {
    auto game = Looks(f).FlightY(k).OnFinish;
    Probe(f).Writable(Looks(f).FlightY(k)).OnFinish = [&, game](scene::Animation& a) {
      game(a);
      answers.push_back(Game(f).KaitoranHyojiBun);
    };
  }
  host.FinishTitle();
  const std::u16string name = u"ぬまべのとかげさん";
  ASSERT_EQ(answers.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(answers[i], CharsLeft(name, i + 2));
}

}  // namespace
}  // namespace numabe
