// The seven sound effects, composed note by note and synthesized.
#include <QDir>

#include "Assets.h"
#include "Synth.h"

namespace assets {
namespace {

using namespace synth;

// Note numbers of the pitches used below (C4 = 60).
enum : int { D3 = 50, F3 = 53, A3 = 57, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69,
             C5 = 72, E5 = 76, G5 = 79, A5 = 81, C6 = 84, E6 = 88, G6 = 91, C7 = 96, E7 = 100 };

// A kana is eaten and flies off: a soft rising pop with a breath of air behind it.
std::vector<float> MojiIdo() {
  Track t(0.24);
  t.Glide(0.0, 0.13, 480, 1150, 1.0);
  t.Whoosh(0.02, 0.2, 350, 1800, 0.35);
  return t.Finish(0.7);
}

// A new question: one bright ding with a fifth above it.
std::vector<float> Shutudai() {
  Track t(0.7);
  t.Note(Bell(), 0.0, 0.6, Hz(A5), 0.7);
  t.Note(Bell(), 0.05, 0.55, Hz(E6), 0.4);
  t.Reverb(0.25);
  return t.Finish(0.75);
}

// Solved: a rising major triad, the last note ringing.
std::vector<float> Seikai() {
  Track t(1.0);
  t.Note(Celesta(), 0.00, 0.30, Hz(E5), 0.8);
  t.Note(Celesta(), 0.11, 0.30, Hz(G5), 0.8);
  t.Note(Bell(), 0.22, 0.75, Hz(C6), 0.9);
  t.Reverb(0.25);
  return t.Finish(0.8);
}

// Solved perfectly: a quick two-octave arpeggio landing on a sparkling chord.
std::vector<float> Kanzen() {
  Track t(1.45);
  const int run[] = {C5, E5, G5, C6, E6, G6};
  for (int i = 0; i < 6; ++i) t.Note(Bell(), i * 0.065, 0.35, Hz(run[i]), 0.6);
  for (int n : {C6, E6, G6}) t.Note(Bell(), 0.42, 0.95, Hz(n), 0.45);
  t.Note(Celesta(), 0.55, 0.6, Hz(C7), 0.3);
  t.Note(Celesta(), 0.62, 0.6, Hz(E7), 0.22);
  t.Reverb(0.3);
  return t.Finish(0.8);
}

// Incorrect: a soft falling minor third, kind rather than harsh.
std::vector<float> Fuseikai() {
  Track t(0.85);
  t.Note(SoftFlute(), 0.0, 0.34, Hz(G4), 0.8);
  t.Note(SoftFlute(), 0.3, 0.5, Hz(E4), 0.8);
  t.Reverb(0.2);
  return t.Finish(0.75);
}

// Game over: a slow phrase falling down D minor to the tonic over a low minor chord.
std::vector<float> GameOver() {
  Track t(1.65);
  const int phrase[] = {A4, F4, E4};
  for (int i = 0; i < 3; ++i) t.Note(SoftFlute(), i * 0.32, 0.38, Hz(phrase[i]), 0.8);
  t.Note(SoftFlute(), 0.96, 0.66, Hz(D4), 0.85);
  for (int n : {D3, F3, A3}) t.Note(SoftFlute(), 0.96, 0.66, Hz(n), 0.3);
  t.Reverb(0.25);
  return t.Finish(0.8);
}

// Game clear: a horn fanfare, da-da-da DAA da DAAA, over a full major chord and a sparkle.
std::vector<float> GameClear() {
  Track t(2.2);
  const Instrument horn = Brass();
  for (double at : {0.0, 0.12, 0.24}) t.Note(horn, at, 0.11, Hz(G4), 0.7);
  t.Note(horn, 0.36, 0.36, Hz(C5), 0.8);
  t.Note(horn, 0.76, 0.14, Hz(E5), 0.7);
  t.Note(horn, 0.92, 1.2, Hz(G5), 0.85);
  for (int n : {C4, E4, G4, C5}) t.Note(horn, 0.92, 1.2, Hz(n), 0.3);
  const int sparkle[] = {C6, E6, G6, C7};
  for (int i = 0; i < 4; ++i) t.Note(Bell(), 1.0 + i * 0.08, 0.9, Hz(sparkle[i]), 0.25);
  t.Reverb(0.25);
  return t.Finish(0.85);
}

}  // namespace

void MakeSounds(const QString& folder) {
  const QDir dir(folder);
  auto write = [&](const char* name, const std::vector<float>& samples) {
    WriteWav(samples, dir.filePath(DataName(name)).toStdString());
  };
  write(numabe::assets::SndMojiIdo, MojiIdo());
  write(numabe::assets::SndShutudai, Shutudai());
  write(numabe::assets::SndSeikai, Seikai());
  write(numabe::assets::SndKanzen, Kanzen());
  write(numabe::assets::SndFuseikai, Fuseikai());
  write(numabe::assets::SndGameOver, GameOver());
  write(numabe::assets::SndGameClear, GameClear());
}

}  // namespace assets
