// The proverb collection (ことわざ図鑑): its file, meeting proverbs, the meaning line and the window.
#include <array>
#include <string>
#include <utility>

#include "app/Unit1.h"
#include "game/Meanings.h"
#include "store/CollectionFile.h"
#include "store/CollectionOrder.h"
#include "text/Utf.h"

namespace numabe {

namespace {
const std::u16string kImiPrefix = u"意味：";
const std::u16string kZukanHozonError = u"ことわざ図鑑を保存できませんでした。";
const std::u16string kZukanYomikomiError =
    u"ことわざ図鑑のファイルを読み込めませんでした。ファイルはそのまま残し、今回出会ったことわざは保存しません。";
}  // namespace

void TForm1::ReadZukan() {
  CollectionFileContent read = ReadCollectionFile(DataFile(std::string(kCollectionFileName).c_str()), services_.files);
  Zukan = read.met;
  ZukanText = std::move(read.text);
  // A file that is there but cannot be read, or is in another encoding, may still hold the
  // player's collection: it is never overwritten this run, and the collection goes on in memory.
  ZukanFileKept = read.state == CollectionFileState::Unreadable;
  if (ZukanFileKept) services_.dialogs.ShowMessage(kZukanYomikomiError);
}

void TForm1::ShowImi(int proverbNo) {
  const std::u16string& imi = MeaningOf(proverbNo);
  // The meaning only fills an empty line: a message of the game (a hint of the playback, the end
  // of a game) always has the line to itself. Extra proverbs have no meaning.
  if (Title || imi.empty() || !TextMsg->Str().empty()) return;
  ImiHyojiBun = kImiPrefix + imi;
  TextMsg->SetText(ImiHyojiBun);
}

void TForm1::ClearImi() {
  if (!ImiHyojiBun.empty() && TextMsg->Str() == ImiHyojiBun) TextMsg->SetText(u"");
  ImiHyojiBun.clear();
}

void TForm1::MeetProverb(int proverbNo) {
  if (!Zukan.Add(proverbNo)) return;  // met before, or not a built-in proverb
  if (ZukanFileKept) return;
  // The file is written back with every line it held and the new reading after them.
  ZukanText = WithReadingAdded(std::move(ZukanText), proverbNo);
  if (WriteCollectionFile(DataFile(std::string(kCollectionFileName).c_str()), ZukanText, services_.files)) return;
  // Play goes on; the proverb stays met for this run and the next successful save keeps it.
  if (ZukanHozonErrorReported) return;
  ZukanHozonErrorReported = true;
  services_.dialogs.ShowMessage(kZukanHozonError);
}

void TForm1::BtnZukanClick() {
  const ShownOnReturn shown(*this);
  if (Title) return;
  const std::array<int, kCatalogueSize> order = CatalogueInGojuonOrder();
  ZukanPage page;
  page.entries.reserve(order.size());
  for (int n : order) {
    ZukanEntry entry;
    entry.met = Zukan.Contains(n);
    if (entry.met) {
      entry.written = WrittenFormOf(n);
      entry.reading = ReadingOf(n);
      entry.meaning = MeaningOf(n);
      entry.furigana = FuriganaOf(n);
    } else {
      // Only the first kana, so the list tells where a proverb still waits without giving it away.
      entry.reading = CharAt(ReadingOf(n), 0);
    }
    page.entries.push_back(std::move(entry));
  }
  page.canSpeak = CheckBoxSound->Checked();
  page.speak = [this, order](std::size_t index) {
    if (index < order.size() && Zukan.Contains(order[index])) Speak(SpeakMoji[order[index]]);
  };
  page.filesOut = [this] { return CarryOutFiles(); };
  page.filesIn = [this](const CarriedSet& set) { return CarryIn(set); };
  services_.zukan.ShowModal(page);
}

}  // namespace numabe
