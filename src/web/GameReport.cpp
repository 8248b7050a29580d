// Writes the game's report as JSON.
#include "web/GameReport.h"

#include <cstdio>

#include "game/Board.h"
#include "text/Utf.h"

namespace numabe::web {
namespace {

std::string Quote(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char ch : utf8) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}
std::string Quote(const std::u16string& text) { return Quote(ToUtf8(text)); }
std::string Number(double v) {
  char buf[32];
  // Three decimals in fixed notation, so 12.5 is written 12.500 and never with an exponent.
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}
// Returns bare members without braces, so that callers can set them among their own, as the cells
// below do.
std::string Place(const scene::Control& c) {
  return "\"x\":" + Number(c.AbsoluteX()) + ",\"y\":" + Number(c.AbsoluteY()) + ",\"w\":" + Number(c.Width()) +
         ",\"h\":" + Number(c.Height());
}
std::string ControlReport(const scene::Control& c) {
  std::string out = "{" + Place(c) + ",\"enabled\":" + (c.AbsoluteEnabled() ? "true" : "false") +
                    ",\"visible\":" + (c.AbsoluteVisible() ? "true" : "false");
  // Only these two kinds are a Toggle, which makes the cast below valid; other controls have no
  // "checked" member at all.
  if (c.Kind() == scene::ControlKind::CheckBox || c.Kind() == scene::ControlKind::RadioButton)
    out += std::string(",\"checked\":") + (static_cast<const scene::Toggle&>(c).Checked() ? "true" : "false");
  return out + "}";
}

}  // namespace

// The three text fields must exist, as they are read without a test. The controls in the table may
// be null and are then left out, and a null focused is reported as an empty name.
std::string GameReport(const TForm1& f, const scene::Control* focused, bool idle) {
  const TGameState& game = f.State();
  const TRuleState& rules = f.Rules();
  std::string out = "{";
  // Tells whether the title object exists, not what state it is in.
  out += "\"title\":" + std::string(f.Title ? "true" : "false");
  out += ",\"message\":" + Quote(f.TextMsg->Str());
  out += ",\"answer\":" + Quote(f.TextKaito->Str());
  out += ",\"seikai\":" + Quote(f.TextSeikai->Str());
  out += ",\"score\":" + std::to_string(game.Score) + ",\"seikaiCount\":" + std::to_string(game.SeikaiCount);
  out += ",\"fuseikaiCount\":" + std::to_string(game.FuseikaiCount) + ",\"nn\":" + std::to_string(game.NN);
  out += ",\"mondaiCount\":" + std::to_string(game.MondaiCount) +
         ",\"leafMojiCount\":" + std::to_string(game.LeafMojiCount);
  out += ",\"isSaved\":" + std::string(f.IsSaved ? "true" : "false");
  // Held: the game waits for the voice, and a click given meanwhile is dropped. Ready only while
  // idle: a landing's handler still saves the collection before the proverb is spoken, and a tap
  // that reaches the page once the voice has begun is dropped.
  const bool held = f.TextMsg->OwnerScene().Held();
  // One condition that fails is enough to make it false. FlyingLeaf counts as none only when
  // negative, so leaf 0 in flight already blocks.
  const bool ready = idle && game.Mushi.Ido && !rules.MushiAutoMove && !game.SeikaiReiHyoji && !rules.SeikaiIdo &&
                     rules.FlyingLeaf < 0 && !held;
  out += ",\"held\":" + std::string(held ? "true" : "false");
  out += ",\"idle\":" + std::string(idle ? "true" : "false");
  // The example playback walks (SeikaiIdo); a stopped one waits with the example still shown.
  out += ",\"playback\":" + std::string(rules.SeikaiIdo ? "true" : "false");
  out += ",\"example\":" + std::string(game.SeikaiReiHyoji ? "true" : "false");
  out += ",\"mondaiSerial\":" + std::to_string(f.MondaiSerial);
  out += ",\"ready\":" + std::string(ready ? "true" : "false");
  out += ",\"snail\":{\"row\":" + std::to_string(game.Mushi.Tate) + ",\"col\":" + std::to_string(game.Mushi.Yoko) + "}";
  out += ",\"focused\":" + Quote(focused ? focused->Name() : std::string());
  out += ",\"cursor\":{\"shown\":" + std::string(f.Cursor.Shown() ? "true" : "false") +
         ",\"row\":" + std::to_string(f.Cursor.Row()) + ",\"col\":" + std::to_string(f.Cursor.Col()) + "}";
  out += ",\"controls\":{";
  // The strings are the keys that readers of the report look up, so they must stay fixed even if a
  // member of the form is renamed.
  const std::pair<const char*, const scene::Control*> controls[] = {
      {"BtnShutudai", f.BtnShutudai},         {"BtnHint", f.BtnHint},
      {"BtnUndo", f.BtnUndo},                 {"BtnSeikairei", f.BtnSeikairei},
      {"BtnTuikaMondai", f.BtnTuikaMondai},   {"BtnZukan", f.BtnZukan},
      {"RadioButtonEasy", f.RadioButtonEasy}, {"RadioButtonHard", f.RadioButtonHard},
      {"CheckBoxSound", f.CheckBoxSound},     {"CheckBoxTensai", f.CheckBoxTensai},
      {"ImgTitle", f.ImgTitle},               {"RectLeafs", f.RectLeafs}};
  bool first = true;
  for (const auto& [name, c] : controls) {
    if (!c) continue;
    // The comma depends on what has been written, not on the index, so a null control at the start
    // of the table leaves no stray comma.
    out += (first ? "\"" : ",\"") + std::string(name) + "\":" + ControlReport(*c);
    first = false;
  }
  out += "},\"cells\":[";
  first = true;
  // Bounded by NN and by the real size of Map, so a board that is not yet filled gives an empty
  // list even when NN is already set.
  for (int r = 0; r < game.NN && r < static_cast<int>(game.Map.size()); ++r) {
    for (int c = 0; c < game.NN && c < static_cast<int>(game.Map[r].size()); ++c) {
      const TMap& m = game.Map[r][c];
      // Leaf and ColorAni share the index of the cell, and both must hold an object for each cell
      // reported, as neither is tested for null.
      const scene::Control& leaf = *f.Leaf[LeafIndex(r, c)];
      out += (first ? "" : ",") + std::string("{\"row\":") + std::to_string(r) + ",\"col\":" + std::to_string(c) +
             ",\"kana\":" + Quote(m.Moji) + ",\"slot\":" + std::to_string(m.OldMondaiNo) +
             ",\"moji\":" + std::to_string(m.OldMojiNo) +
             ",\"flashing\":" + (f.ColorAni[LeafIndex(r, c)]->Running() ? "true" : "false") + "," + Place(leaf) + "}";
      first = false;
    }
  }
  return out + "]}";
}

}  // namespace numabe::web
