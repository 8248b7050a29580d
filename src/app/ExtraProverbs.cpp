// Start-up read of the player's own proverbs from NewTuikamondai.txt in the data folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Unit1.h"
#include "text/Cp932.h"
#include "text/Utf.h"
#include "store/TuikaMondaiFile.h"

namespace numabe {

void TForm1::ReadTuikaMondai() {
  const std::string path = DataFile("NewTuikamondai.txt");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;

  std::vector<TuikaPair> pairs;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto text = cp932::TryDecode(bytes.str());
  if (in.bad() || !text) {
    // An unreadable file is reported and left as it is; the game goes on without extra proverbs.
    services_.dialogs.ShowMessage(u"追加問題のファイルを読み込めませんでした。");
  } else {
    pairs = ParseTuikaMondaiLines(SplitLines(*text));
  }

  TuikaJukugos = static_cast<int32_t>(pairs.size());
  TuikaJukugo.clear();
  TuikaYomi.clear();
  for (auto& p : pairs) {
    TuikaJukugo.push_back(std::move(p.Jukugo));
    TuikaYomi.push_back(std::move(p.Yomi));
  }
  TuikaShutudaiSumi.assign(pairs.size(), false);
  TuikaShutudaiCount = 0;
  services_.dialogs.ShowMessage(FromUtf8(std::to_string(TuikaJukugos)) + u"個の追加問題を読み込みました。");
}

}  // namespace numabe
