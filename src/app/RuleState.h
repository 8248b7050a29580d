// The play rules' own state beyond the saved game, in plain groups that keep the game's names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/RouteSearch.h"

namespace numabe {

// The snail's walk to a kana: the target, the route the search returned and how far it has gone.
struct TWalk : TRoute {
  // The kana the snail walks to, blinking until it is eaten; -1 when no walk leads to a kana.
  int32_t SeikaiIkisakiTate = -1;
  int32_t SeikaiIkisakiYoko = -1;
  int32_t SeikaiIdoCount = 0;     // route leaves walked so far
  bool MushiAutoMove = false;     // the snail walks to a leaf the player clicked
};

// A kana's flight between its leaf and the answer field.
struct TFlight {
  // The leaf whose kana is flying (to the answer field or back), -1 when none. A flight of a
  // board that has been replaced meanwhile lands without effect.
  int32_t FlyingLeaf = -1;
  bool MojiBack = false;  // the kana flies back to its leaf: an undo
  // The leaf whose kana landed last and lies hidden where its flight ended, -1 when none: the
  // answer field has grown since, so that place is no longer where a kana would land now.
  int32_t LandedLeaf = -1;
};

// The example playback (and the title's demonstration); SeikaiReiHyoji, that it is on show, is
// saved with the game.
struct TPlayback {
  bool SeikaiIdo = false;              // the playback walks the snail
  int32_t SeikaireiHyojibunCount = 0;  // proverbs the playback has completed
  // A playback was asked for while the snail walked to a clicked leaf or a kana flew; it starts
  // when that move has ended.
  bool SeikaireiPending = false;
};

// The player's own proverbs of this run, numbered on after the catalogue (167 ...), and which of
// them this cycle has posed.
struct TExtraProverbs {
  int32_t TuikaJukugos = 0;
  std::vector<std::u16string> TuikaJukugo;  // written forms
  std::vector<std::u16string> TuikaYomi;    // readings
  std::vector<bool> TuikaShutudaiSumi;
  int32_t TuikaShutudaiCount = 0;
};

// The rules' own state as a whole: what the window keeps beside the game itself.
struct TRuleState : TWalk, TFlight, TPlayback, TExtraProverbs {};

}  // namespace numabe
