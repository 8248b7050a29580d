// Accent plan to SSML: morae to espeak's phonemes, spans of equal pitch each opened by a mark,
// pauses between phrases, all inside one rate and pitch range.
#include "sound/SpeechSsml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace numabe {
namespace {

// How one kana sounds in espeak-ng's Japanese voice: its consonant and vowel, as the voice's own
// reading of the kana names them (ず and づ, じ and ぢ alike; を is お).
struct KanaSound {
  char16_t kana;
  std::string_view consonant;
  char vowel;  // 0 where the kana has none (ん, っ)
};

constexpr std::array<KanaSound, 84> kKanaSounds{{
    {u'あ', "", 'a'},     {u'い', "", 'i'},     {u'う', "", 'u'},     {u'え', "", 'e'},    {u'お', "", 'o'},
    {u'ぁ', "", 'a'},     {u'ぃ', "", 'i'},     {u'ぅ', "", 'u'},     {u'ぇ', "", 'e'},    {u'ぉ', "", 'o'},
    {u'か', "k", 'a'},    {u'き', "k", 'i'},    {u'く', "k", 'u'},    {u'け', "k", 'e'},   {u'こ', "k", 'o'},
    {u'が', "g", 'a'},    {u'ぎ', "g", 'i'},    {u'ぐ', "g", 'u'},    {u'げ', "g", 'e'},   {u'ご', "g", 'o'},
    {u'さ', "s", 'a'},    {u'し', "s\\", 'i'},  {u'す', "s", 'u'},    {u'せ', "s", 'e'},   {u'そ', "s", 'o'},
    {u'ざ', "z", 'a'},    {u'じ', "d_z\\", 'i'}, {u'ず', "z", 'u'},   {u'ぜ', "z", 'e'},   {u'ぞ', "z", 'o'},
    {u'た', "t", 'a'},    {u'ち', "t_s\\", 'i'}, {u'つ', "t_s", 'u'}, {u'て', "t", 'e'},   {u'と', "t", 'o'},
    {u'だ', "d", 'a'},    {u'ぢ', "d_z\\", 'i'}, {u'づ', "z", 'u'},   {u'で', "d", 'e'},   {u'ど', "d", 'o'},
    {u'な', "n", 'a'},    {u'に', "n", 'i'},    {u'ぬ', "n", 'u'},    {u'ね', "n", 'e'},   {u'の', "n", 'o'},
    {u'は', "h", 'a'},    {u'ひ', "C", 'i'},    {u'ふ', "p\\", 'u'},  {u'へ', "h", 'e'},   {u'ほ', "h", 'o'},
    {u'ば', "b", 'a'},    {u'び', "b", 'i'},    {u'ぶ', "b", 'u'},    {u'べ', "b", 'e'},   {u'ぼ', "b", 'o'},
    {u'ぱ', "p", 'a'},    {u'ぴ', "p", 'i'},    {u'ぷ', "p", 'u'},    {u'ぺ', "p", 'e'},   {u'ぽ', "p", 'o'},
    {u'ま', "m", 'a'},    {u'み', "m", 'i'},    {u'む', "m", 'u'},    {u'め', "m", 'e'},   {u'も', "m", 'o'},
    {u'や', "j", 'a'},    {u'ゆ', "j", 'u'},    {u'よ', "j", 'o'},    {u'ゃ', "j", 'a'},   {u'ゅ', "j", 'u'},
    {u'ょ', "j", 'o'},    {u'ら', "r`", 'a'},   {u'り', "r`", 'i'},   {u'る', "r`", 'u'},  {u'れ', "r`", 'e'},
    {u'ろ', "r`", 'o'},   {u'わ', "w", 'a'},    {u'ゎ', "w", 'a'},    {u'ゐ', "", 'i'},    {u'ゑ', "", 'e'},
    {u'を', "", 'o'},     {u'ゔ', "v", 'u'},    {u'ゕ', "k", 'a'},    {u'ゖ', "k", 'e'},
}};

char16_t Hiragana(char16_t c) { return c >= u'ァ' && c <= u'ヶ' ? static_cast<char16_t>(c - 0x60) : c; }

const KanaSound* SoundOf(char16_t kana) {
  const char16_t h = Hiragana(kana);
  for (const KanaSound& sound : kKanaSounds) {
    if (sound.kana == h) return &sound;
  }
  return nullptr;
}

bool IsLongMark(const Mora& mora) { return mora.kana == u"ー"; }
bool IsNasal(const Mora& mora) { return mora.kana == u"ん" || mora.kana == u"ン"; }
bool IsGeminate(const Mora& mora) { return mora.kana == u"っ" || mora.kana == u"ッ"; }

// An う right after a mora ending in ょ lengthens its o (しょう, きょう): it is never a vowel of
// its own there, while after a plain お-row kana it may be one (思う, 小唄).
bool LengthensYoon(const Mora& mora, const Mora* before) {
  if (before == nullptr || (mora.kana != u"う" && mora.kana != u"ウ")) return false;
  const char16_t last = before->kana.back();
  return last == u'ょ' || last == u'ョ';
}

// The consonant and vowel of an ordinary mora: one kana, or a kana with the small kana that
// joins it (きゃ, ふぁ, てぃ).
struct MoraSound {
  std::string consonant;
  char vowel = 0;
};

std::optional<MoraSound> SoundOfMora(const Mora& mora) {
  if (mora.kana.empty()) return std::nullopt;
  const KanaSound* base = SoundOf(mora.kana[0]);
  if (base == nullptr || base->vowel == 0) return std::nullopt;
  MoraSound sound{std::string(base->consonant), base->vowel};
  if (mora.kana.size() < 2) return sound;
  const char16_t small = Hiragana(mora.kana[1]);
  const KanaSound* joined = SoundOf(small);
  if (joined == nullptr || joined->vowel == 0) return sound;
  sound.vowel = joined->vowel;
  if (small == u'ゃ' || small == u'ゅ' || small == u'ょ') {
    // し, ち, じ and ひ are palatal already; the others take a palatal glide.
    const std::string_view c = sound.consonant;
    if (c.empty()) sound.consonant = "j";
    else if (c != "s\\" && c != "t_s\\" && c != "d_z\\" && c != "C") sound.consonant += "_j";
  } else if (sound.consonant.empty()) {
    sound.consonant = "w";  // うぃ, うぇ, うぉ
  }
  return sound;
}

// ん takes the place of the consonant after it: m before the lips, n before the tongue's tip,
// the back nasal before k and g, a nasal vowel before vowels and the other sounds, and the
// voice's own final ん at the end.
std::string NasalBefore(const std::optional<MoraSound>& next) {
  if (!next) return "N\\";
  const std::string_view c = next->consonant;
  if (c == "p" || c.starts_with("p_") || c.starts_with('b') || c.starts_with('m')) return "m";
  if (c.starts_with('t') || c.starts_with('d') || c.starts_with('n') || c.starts_with('r') || c.starts_with('z'))
    return "n";
  if (c.starts_with('k') || c.starts_with('g')) return "N";
  return "u~";
}

// っ is the first half of the consonant after it: a held closure, or a held hiss; before a vowel
// or at the end, a glottal stop.
std::string GeminateBefore(const std::optional<MoraSound>& next) {
  if (!next || next->consonant.empty()) return "?";
  std::string_view c = next->consonant;
  if (c.starts_with("t_s") || c.starts_with("d_z")) return std::string(c.substr(0, 1));
  if (c.ends_with("_j")) c.remove_suffix(2);
  return std::string(c);
}

int PitchOf(Pitch pitch, int declination) {
  const int low = std::max(kLowestPitch, kLowPitch - kDeclinationStep * declination);
  return pitch == Pitch::High ? low + kHighRise : low;
}

// A pause as espeak's pause phonemes rather than an SSML break: espeak lengthens a break by an
// amount that depends on what it said before (the same script could pause 75 ms or 160 ms),
// while its pause phonemes last the same every time. At the script's rate _: lasts about 52 ms
// and _ about 20 ms (measured from rendered speech; espeak steps its rate, so they are measured
// again whenever kRatePercent changes).
std::string PauseAfter(Pause pause) {
  constexpr int kLongPauseUnitMs = 52;
  constexpr int kShortPauseUnitMs = 20;
  const int ms = pause == Pause::Long ? kLongPauseMs : pause == Pause::Short ? kShortPauseMs : kPhraseBreakMs;
  std::string phonemes;
  for (int i = 0; i < ms / kLongPauseUnitMs; ++i) phonemes += "_:";
  if (ms % kLongPauseUnitMs >= kShortPauseUnitMs / 2) phonemes += "_";
  return "[[" + phonemes + "]] ";
}

// A ん that opens a span must carry the span's pitch, but espeak sets pitch from a word's first
// vowel on: a short nasal consonant before it keeps the pitch before it, and a final ん alone
// gets none at all (measured). A nasal held long (m:) is no cure: espeak reads a long consonant
// at a word's start as a doubled one and moves its first half to the end of the word before
// (-x shows "s,am mb,a"), so the ん starts at the old pitch. Followed by a syllable boundary
// (m-) the nasal is a syllable of its own, which espeak pitches at once; alone at the end it is
// said as the nasal vowel, which espeak pitches like any vowel.
std::string SpanInitialNasal(const std::string& nasal) {
  if (nasal == "N\\" || nasal == "u~") return "u~";
  return nasal + '-';
}

// Appends the spans of one phrase: a new span wherever the pitch changes; っ goes with the mora
// after it, whose consonant it holds.
void AddPhraseSpans(const AccentPhrase& phrase, int index, std::vector<SpeechSpan>& spans) {
  const std::vector<std::string> phonemes = PhrasePhonemes(phrase.morae);
  const size_t n = phrase.morae.size();
  for (size_t i = 0; i < n; ++i) {
    const Mora& mora = phrase.morae[i];
    const Pitch pitch = IsGeminate(mora) && i + 1 < n ? phrase.morae[i + 1].pitch : mora.pitch;
    std::string said = phonemes[i];
    if (i == 0 || pitch != spans.back().pitch) {
      spans.push_back(SpeechSpan{{}, pitch, index, PitchOf(pitch, phrase.declination), {}});
      if (IsNasal(mora)) said = SpanInitialNasal(said);
    }
    spans.back().text += mora.kana;
    spans.back().phonemes += said;
  }
}

}  // namespace

std::vector<std::string> PhrasePhonemes(const std::vector<Mora>& morae) {
  const size_t n = morae.size();
  std::vector<std::optional<MoraSound>> sounds(n);
  std::vector<bool> isLong(n, false);
  for (size_t i = 0; i < n; ++i) {
    isLong[i] = IsLongMark(morae[i]) || LengthensYoon(morae[i], i > 0 ? &morae[i - 1] : nullptr);
    if (!isLong[i] && !IsNasal(morae[i]) && !IsGeminate(morae[i])) sounds[i] = SoundOfMora(morae[i]);
  }
  auto next = [&](size_t i) { return i + 1 < n ? sounds[i + 1] : std::nullopt; };

  // Every syllable carries the same (secondary) stress: espeak then gives every mora about the
  // same length, as Japanese has it, instead of stretching the one it would stress itself.
  std::vector<std::string> out(n);
  char vowel = 0;           // the vowel a ー lengthens
  size_t vowelMora = n;     // the mora that vowel is spoken in
  for (size_t i = 0; i < n; ++i) {
    if (isLong[i]) {
      if (vowel == 0) continue;
      // The vowel is held through both morae: long where it starts, and again as a mora of its
      // own, so that the pair lasts about two morae and the pitch can turn between them.
      if (!out[vowelMora].ends_with(':')) out[vowelMora] += ':';
      out[i] = std::string(",") + vowel + ':';
      vowelMora = i;
    } else if (IsNasal(morae[i])) {
      out[i] = NasalBefore(next(i));
      vowel = 0;
    } else if (IsGeminate(morae[i])) {
      out[i] = GeminateBefore(next(i));
      vowel = 0;
    } else if (sounds[i]) {
      out[i] = "," + sounds[i]->consonant + sounds[i]->vowel;
      // A vowel alone is still a whole mora, but espeak gives it half the time of one with a
      // consonant; held, it comes to about two thirds.
      if (sounds[i]->consonant.empty()) out[i] += ':';
      vowel = sounds[i]->vowel;
      vowelMora = i;
    } else {
      vowel = 0;  // nothing espeak could say for it
    }
  }
  return out;
}

SpeechScript ScriptFromPlan(const AccentPlan& plan) {
  SpeechScript script;
  if (plan.empty()) return script;
  std::vector<size_t> phraseEnds;  // index of the first span after each phrase
  for (size_t p = 0; p < plan.size(); ++p) {
    AddPhraseSpans(plan[p], static_cast<int>(p), script.spans);
    phraseEnds.push_back(script.spans.size());
  }

  // A phoneme text must be followed by a space: right after ]] espeak would read a tag as text.
  std::string& ssml = script.ssml;
  ssml = "<speak><prosody rate=\"" + std::to_string(kRatePercent) + "%\" range=\"" + std::to_string(kPitchRange) +
         "\">";
  size_t phrase = 0;
  for (size_t i = 0; i < script.spans.size(); ++i) {
    const SpeechSpan& span = script.spans[i];
    ssml += "<mark name=\"" + std::to_string(i) + "\"/><prosody pitch=\"" + std::to_string(span.espeakPitch) +
            "\">[[" + span.phonemes + "]] </prosody>";
    if (i + 1 == phraseEnds[phrase]) {
      if (phrase + 1 < plan.size()) ssml += PauseAfter(plan[phrase].pauseAfter);
      ++phrase;
    }
  }
  ssml += "</prosody></speak>";
  return script;
}

}  // namespace numabe
