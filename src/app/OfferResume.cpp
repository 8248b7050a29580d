// The end of the title screen: the offer to go on with the last saved game.
#include "app/Unit1.h"
#include "game/Scoring.h"

namespace numabe {

namespace {
const std::u16string kResumeOffer = u"前回の続きからゲームを始めますか？";
const std::u16string kStartPrompt = u"[出題]ボタンを押せば始まります。";
}  // namespace

std::optional<Level> TForm1::ResumableLevel() {
  // A refused record counts as no saved game.
  const bool easy = !RecordRefused_Easy && services_.files.IsFile(RecordFile(Level::Easy));
  const bool hard = !RecordRefused_Hard && services_.files.IsFile(RecordFile(Level::Hard));
  // A game cleared at 30 goes on to the genius level; one cleared at 35 is over.
  auto worthResuming = [](bool exists, const TDataRec& rec) {
    return exists && (!rec.GameClear || rec.SeikaiCount == kClearAt);
  };
  if (!worthResuming(easy, DataRec_Easy) && !worthResuming(hard, DataRec_Hard)) return std::nullopt;
  // Whenever the easy file is there, the easy game is the one loaded.
  return easy ? Level::Easy : Level::Hard;
}

void TForm1::OfferResume() {
  services_.pump.ProcessMessages();
  const std::optional<Level> level = ResumableLevel();
  const Answer answer = level ? services_.dialogs.Ask(kResumeOffer) : Answer::No;
  // A question closed without an answer is asked again before a new game's first question; until
  // then, and after No until that question, the title board is all there is and nothing is saved.
  ResumeUnanswered = answer == Answer::Cancelled;
  const bool loading = answer == Answer::Yes;
  if (loading) {
    // The title's playback is over. The load decides the rest by the rule of every load path: a
    // game saved during its own example playback waits for the next question.
    // The title ends before the load, so the labels show the loaded game as in play.
    SeikaiReiHyoji = false;
    Title = false;
    LoadGame(*level);
  } else {
    TextMsg->SetText(kStartPrompt);
  }
  BtnShutudai->SetEnabled(true);
  BtnTuikaMondai->SetEnabled(true);
  Title = false;
  if (!loading) SeikaiReiHyoji = false;
}

bool TForm1::AnswerResumeOffer() {
  if (!ResumeUnanswered) return true;
  const std::optional<Level> level = ResumableLevel();
  const Answer answer = level ? services_.dialogs.Ask(kResumeOffer) : Answer::No;
  if (answer == Answer::Cancelled) return false;
  ResumeUnanswered = false;
  if (answer == Answer::No) return true;
  LoadGame(*level);
  return false;
}

}  // namespace numabe
