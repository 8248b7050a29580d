// The player's own proverbs: the start-up read of NewTuikamondai.txt and the button that opens the editor.
#include <utility>

#include "app/Unit1.h"
#include "store/Cp932TextFile.h"
#include "store/TuikaMondaiFile.h"
#include "store/Unit2.h"
#include "text/Utf.h"

namespace numabe {

void TForm1::ReadTuikaMondai() {
  const Cp932TextFile file = ReadCp932TextFile(DataFile(kTuikaMondaiFileName), services_.files);
  if (file.status == Cp932TextFile::Status::Missing) return;

  TuikaShutudaiCount = 0;
  if (file.status == Cp932TextFile::Status::Unreadable) {
    // Reported and left as it is; the game goes on without extra proverbs. That one message says
    // it all: a count of none read beside it would only contradict it.
    services_.dialogs.ShowMessage(u"追加問題のファイルを読み込めませんでした。");
    return;
  }
  std::vector<TuikaPair> pairs = ParseTuikaMondaiLines(SplitLines(file.text));

  TuikaJukugos = static_cast<int32_t>(pairs.size());
  TuikaJukugo.clear();
  TuikaYomi.clear();
  for (auto& p : pairs) {
    TuikaJukugo.push_back(std::move(p.Jukugo));
    TuikaYomi.push_back(std::move(p.Yomi));
  }
  TuikaShutudaiSumi.assign(pairs.size(), false);
  services_.dialogs.ShowMessage(FromUtf8(std::to_string(TuikaJukugos)) + u"個の追加問題を読み込みました。");
}

void TForm1::BtnTuikaMondaiClick() {
  const ShownOnReturn shown(*this);
  // What is saved here is read at the next start; this run keeps the proverbs it began with.
  TForm2 form2(services_.dialogs, services_.editor, DataFolda, Folda, services_.files);
  form2.Execute();
}

}  // namespace numabe
