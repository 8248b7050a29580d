// Writes an easy-level saved game that waits for its next question after a number of solved ones (for screenshots).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/FileSystem.h"
#include "store/RecordLayout.h"

namespace {

// A game between two questions: the board of the last one eaten empty, nothing on it to restore,
// the counters, score and high score as given.
numabe::TDataRec BetweenQuestions(int32_t solved, int32_t score) {
  numabe::TDataRec rec;
  rec.SeikaiCount = solved;
  rec.NN = 3;
  rec.LeafCount = 9;
  rec.MondaiCount = 0;
  rec.SeikaiSumiBunNo = -1;
  for (auto& row : rec.RecordMap) {
    for (auto& cell : row) cell = numabe::TSavedCell{-1, -1, 0, false};
  }
  rec.Score = score;
  rec.HighScore = score;
  rec.OldScore = score;
  rec.IsEasy = true;
  rec.IsSound = true;
  return rec;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER SOLVED_QUESTIONS SCORE\n", argv[0]);
    return 2;
  }
  const int solved = std::atoi(argv[2]);
  const int score = std::atoi(argv[3]);
  if (solved < 0 || solved >= 35 || score < 0) {
    std::fprintf(stderr, "solved questions must be 0 to 34 and the score not negative\n");
    return 2;
  }
  const numabe::TRecordImage image = numabe::Pack(BetweenQuestions(solved, score));
  const std::string path = std::string(argv[1]) + "/record_easy.dat";
  try {
    numabe::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  } catch (const numabe::FileError& e) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), e.what());
    return 1;
  }
  return 0;
}
