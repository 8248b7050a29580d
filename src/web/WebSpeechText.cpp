// The browser voice's text and rate from the accent plan.
#include "web/WebSpeechText.h"

namespace numabe::web {

std::u16string VoiceText(const AccentPlan& plan) {
  std::u16string text;
  for (const AccentPhrase& phrase : plan) {
    for (const Mora& mora : phrase.morae) text += mora.kana;
    switch (phrase.pauseAfter) {
      case Pause::Short: text += u'、'; break;
      case Pause::Long: text += u'。'; break;
      case Pause::None: text += u' '; break;
    }
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

double VoiceRate(int speed) {
  // A browser's Japanese voice reads about seven morae a second at its own rate; the child's pace
  // of the espeak scripts (SpeechSsml.h) is about five and a half.
  constexpr double kChildPace = 0.8;
  return kChildPace * (speed > 0 ? speed : 100) / 100.0;
}

int MoraCount(const AccentPlan& plan) {
  int morae = 0;
  for (const AccentPhrase& phrase : plan) morae += static_cast<int>(phrase.morae.size());
  return morae;
}

}  // namespace numabe::web
