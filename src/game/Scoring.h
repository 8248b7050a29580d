// The game's scoring as one table: a judged question's points, a hint's price, the board's growth
// and the counts that end a stage of the game.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/Level.h"

namespace numabe {

// Questions solved at which the game is cleared (the genius questions begin), and at which the
// genius level is cleared and no question is posed any more.
inline constexpr int32_t kClearAt = 30;
inline constexpr int32_t kGeniusClearAt = 35;
// The board grows, and a checkpoint is taken, every this many solved questions.
inline constexpr int32_t kQuestionsPerSize = 5;
// Incorrect questions in a row that end the game.
inline constexpr int32_t kMissesToGameOver = 5;
// The side of the first board.
inline constexpr int32_t kFirstSide = 3;

// Points per row of the board for a solved question, and the penalty for an incorrect one.
inline constexpr int32_t PointsPerSide(Level level) { return level == Level::Easy ? 500 : 1000; }

// The points of a question solved with neither an undo nor a hint on an nn x nn board.
inline constexpr int32_t SolvedPoints(Level level, int32_t nn) { return nn * PointsPerSide(level); }

// What each undo and each hint takes off a solved question's points.
inline constexpr int32_t HelpPenalty(Level level) { return level == Level::Easy ? 50 : 100; }

// The gain of a solved question after `helps` undos and hints; never below 0.
inline constexpr int32_t SolvedGain(Level level, int32_t nn, int32_t helps) {
  return std::max(0, SolvedPoints(level, nn) - HelpPenalty(level) * helps);
}

// What an incorrect question (also one skipped or given up for a playback) takes off the score.
inline constexpr int32_t MissPenalty(Level level, int32_t nn) { return SolvedPoints(level, nn); }

// The price of a hint beyond the nn free ones of a question.
inline constexpr int32_t HintCost(Level level) { return level == Level::Easy ? 1000 : 2000; }

// The board's side for the next question after `solved` solved questions: five questions each on
// 3 x 3 .. 8 x 8, then the genius questions on 9 x 9.
inline constexpr int32_t BoardSide(int32_t solved) { return solved / kQuestionsPerSize + kFirstSide; }

// The checkpoint a game over restarts from: the first question of the current board size.
inline constexpr int32_t CheckpointOf(int32_t solved) { return solved / kQuestionsPerSize * kQuestionsPerSize; }

// A checkpoint is taken when a solved question makes this count.
inline constexpr bool IsCheckpoint(int32_t solved) { return solved % kQuestionsPerSize == 0; }

// This many incorrect questions in a row end the game.
inline constexpr bool EndsGame(int32_t renzokuFuseikai) { return renzokuFuseikai == kMissesToGameOver; }

// The game has reached the genius level (it was cleared at kClearAt).
inline constexpr bool InGeniusLevel(int32_t solved) { return solved >= kClearAt; }

}  // namespace numabe
