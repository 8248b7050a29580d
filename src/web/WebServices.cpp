// The browser host's dialogs, editor, collection window, pump, random source and text metrics.
#include "web/WebServices.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>

#include "scene/Scene.h"
#include "web/PageCalls.h"
#include "web/WebHost.h"

namespace numabe::web {
namespace {

constexpr char16_t kFieldSeparator = 0x1F;
constexpr char16_t kRecordSeparator = 0x1E;
constexpr char16_t kSpanSeparator = 0x1D;

// The separators never occur in a proverb; one that did would only split its own card.
std::u16string Clean(const std::u16string& text) {
  std::u16string out;
  for (char16_t ch : text) out += (ch == kFieldSeparator || ch == kRecordSeparator || ch == kSpanSeparator) ? u' ' : ch;
  return out;
}

std::u16string ToUtf16Number(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// Turns the loop until the page answers the dialog on top with one of the given kinds.
WebHost::DialogEvent WaitForAnswer(WebHost& host, std::initializer_list<EventKind> kinds) {
  for (;;) {
    host.Turn();
    for (WebHost::DialogEvent e; (e = host.TakeDialogEvent()).kind != EventKind::None;) {
      for (EventKind k : kinds)
        if (e.kind == k) return e;
    }
  }
}

}  // namespace

void WebDialogs::ShowMessage(const std::u16string& text) {
  if (!host_.CurrentScene()) {
    kept_.push_back(text);
    return;
  }
  Run(0, text);
}

Answer WebDialogs::Ask(const std::u16string& text) { return Run(1, text); }

void WebDialogs::ShowKept() {
  std::vector<std::u16string> kept;
  kept.swap(kept_);
  for (const std::u16string& text : kept) Run(0, text);
}

Answer WebDialogs::Run(int kind, const std::u16string& text) {
  numabe_dialog_open(kind, text.data(), static_cast<int>(text.size()), caption_.data(),
                     static_cast<int>(caption_.size()));
  const WebHost::DialogEvent e = WaitForAnswer(host_, {EventKind::DialogAnswer});
  host_.FocusHome();
  if (kind == 0) return Answer::Yes;
  return e.value == 0 ? Answer::Yes : e.value == 1 ? Answer::No : Answer::Cancelled;
}

void WebEditor::ShowModal(const std::u16string& text, const EditorButtons& buttons) {
  static const std::u16string kCaption = u"追加問題の編集";
  numabe_editor_open(text.data(), static_cast<int>(text.size()), kCaption.data(), static_cast<int>(kCaption.size()));
  for (;;) {
    const WebHost::DialogEvent e = WaitForAnswer(host_, {EventKind::EditorOk, EventKind::EditorCancel});
    if (e.kind == EventKind::EditorCancel) {
      if (buttons.cancel) buttons.cancel();
      break;
    }
    char16_t* edited = nullptr;
    const int length = numabe_editor_text(&edited);
    std::u16string typed(edited ? edited : u"", edited ? static_cast<size_t>(length) : 0);
    std::free(edited);
    // The page's line ends are '\n' already; false keeps the editor open with the text as it is.
    if (!buttons.ok || buttons.ok(typed)) break;
  }
  numabe_editor_close();
  host_.FocusHome();
}

std::u16string WebZukan::PageText(const ZukanPage& page) {
  std::u16string out(page.canSpeak ? u"1" : u"0");
  for (const ZukanEntry& e : page.entries) {
    out += kRecordSeparator;
    out += e.met ? u"1" : u"0";
    for (const std::u16string* field : {&e.written, &e.reading, &e.meaning}) {
      out += kFieldSeparator;
      out += Clean(*field);
    }
    // The furigana: start, length and reading of each run over the written form.
    out += kFieldSeparator;
    for (std::size_t i = 0; i < e.furigana.size(); ++i) {
      const RubySpan& span = e.furigana[i];
      if (i > 0) out += kSpanSeparator;
      out += ToUtf16Number(span.start) + u',' + ToUtf16Number(span.length) + u',' + Clean(span.reading);
    }
  }
  return out;
}

void WebZukan::ShowModal(const ZukanPage& page) {
  const std::u16string text = PageText(page);
  numabe_zukan_open(text.data(), static_cast<int>(text.size()));
  for (;;) {
    const WebHost::DialogEvent e = WaitForAnswer(host_, {EventKind::ZukanChoose, EventKind::ZukanClose});
    if (e.kind == EventKind::ZukanClose) break;
    if (e.value < 0 || static_cast<size_t>(e.value) >= page.entries.size() || !page.entries[e.value].met ||
        !page.speak)
      continue;
    // The window's own loop is a host boundary: a failure is told, and the window stays.
    host_.RunHandler([&] { page.speak(static_cast<size_t>(e.value)); });
  }
  numabe_zukan_close();
  host_.FocusHome();
}

void WebEventPump::ProcessMessages() { host_.Turn(4); }

void WebEventPump::Sleep(int ms) {
  if (ms <= 0) return;
  std::optional<scene::SceneHold> held;
  if (scene::Scene* scene = host_.CurrentScene()) held.emplace(*scene);
  SleepOnPage(ms);
  host_.DeliverHeldInput();
  held.reset();
  host_.SkipTime(ms);
}

void WebRandom::Randomize() {
  std::random_device device;
  const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{device(), device(), static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
  gen_.seed(seed);
}

int WebRandom::Uniform(int n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

void HeldInputSpeech::PlaySync(const std::u16string& notation, int speed) {
  inner_.PlaySync(notation, speed);
  // Still under the game's hold: what the player did meanwhile reaches the held scene.
  host_.DeliverHeldInput();
}

TextSize WebTextMetrics::Measure(const std::u16string& text, float fontSize) {
  float out[2] = {0, 0};
  numabe_measure_text(text.data(), static_cast<int>(text.size()), fontSize, out);
  return {out[0], out[1]};
}

}  // namespace numabe::web
