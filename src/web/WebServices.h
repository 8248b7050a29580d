// The services of the browser host: HTML dialogs, the editor and the collection window over the
// canvas, the event pump, folders, the random source, text metrics, and the hold on input while
// the voice speaks.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "services/Dialogs.h"
#include "services/Editor.h"
#include "services/EventPump.h"
#include "services/Folders.h"
#include "services/Random.h"
#include "services/SoundEffects.h"
#include "services/Speech.h"
#include "services/TextMetrics.h"
#include "services/Zukan.h"

namespace numabe::web {

class WebHost;

// Message boxes and Yes/No questions in the page, centred on the board, with Japanese buttons. The
// game goes on under them (its timer, its animations), as under the desktop's modal boxes; the
// board takes no input meanwhile. A message given before the board is shown is kept and shown
// once it is (ShowKept).
class WebDialogs : public IDialogs {
 public:
  WebDialogs(WebHost& host, std::u16string caption) : host_(host), caption_(std::move(caption)) {}
  void ShowMessage(const std::u16string& text) override;
  // はい / いいえ; Escape is Cancelled.
  Answer Ask(const std::u16string& text) override;
  void ShowKept();

 private:
  Answer Run(int kind, const std::u16string& text);

  WebHost& host_;
  std::u16string caption_;
  std::vector<std::u16string> kept_;
};

// The proverb editor: a <textarea> (so the device's Japanese input works) with OK and キャンセル.
class WebEditor : public IEditorDialog {
 public:
  explicit WebEditor(WebHost& host) : host_(host) {}
  void ShowModal(const std::u16string& text, const EditorButtons& buttons) override;

 private:
  WebHost& host_;
};

// The collection window (ことわざ図鑑) as an HTML list of cards.
class WebZukan : public IZukanDialog {
 public:
  explicit WebZukan(WebHost& host) : host_(host) {}
  void ShowModal(const ZukanPage& page) override;
  // The page as the page's script reads it: canSpeak, then one record per entry (met, written,
  // reading, meaning, furigana as "start,length,reading" runs split by U+001D), fields split by
  // U+001F and records by U+001E. Proverb texts go in as text
  // and the page shows them as text, never as markup.
  static std::u16string PageText(const ZukanPage& page);

 private:
  WebHost& host_;
};

class WebEventPump : public IEventPump {
 public:
  explicit WebEventPump(WebHost& host) : host_(host) {}
  // Lets the page run for a moment, handles its events, ticks the clock and paints.
  void ProcessMessages() override;
  // Blocks the engine under a held scene: nothing fires, and the clicks and keys given meanwhile
  // reach the held scene (a stop is kept for afterwards); the clock then jumps over the slept time.
  void Sleep(int ms) override;

 private:
  WebHost& host_;
};

// The page's files: pictures and the template under /app/Data, the player's under /documents.
class WebFolders : public IFolders {
 public:
  std::string ExecutableFolder() override { return "/app/"; }
  std::string DocumentsFolder() override { return "/documents"; }
};

class WebRandom : public IRandom {
 public:
  void Randomize() override;
  int Uniform(int n) override;

 private:
  std::mt19937 gen_;
};

// Measures with the canvas's own text metrics, in the font the canvas draws with.
class WebTextMetrics : public ITextMetrics {
 public:
  TextSize Measure(const std::u16string& text, float fontSize) override;
};

// Speech under which the player's clicks and keys reach the held scene, as on the desktop: none is
// acted on afterwards, but a press of 中止 stops the playback once the proverb has been spoken.
class HeldInputSpeech final : public ISpeech {
 public:
  HeldInputSpeech(WebHost& host, ISpeech& inner) : host_(host), inner_(inner) {}
  bool Create() override { return inner_.Create(); }
  void PlaySync(const std::u16string& notation, int speed) override;
  void Release() override { inner_.Release(); }

 private:
  WebHost& host_;
  ISpeech& inner_;
};

}  // namespace numabe::web
