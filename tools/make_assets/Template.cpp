// The template of the player's extra-proverb file, opened by the editor until the player saves.
#include <QDir>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Assets.h"
#include "text/Cp932.h"

namespace assets {
namespace {

// Exactly fourteen lines: the reader skips this many before looking for proverbs.
const char16_t* const kInstructions[] = {
    u"【ぬまべのとかげさん　追加問題のファイル】",
    u"ここに自分の好きなことわざを書くと、問題に出るようになります。",
    u"書き方：ことわざを1行に書き、すぐ次の行にその読みをひらがなで書きます。",
    u"　　　　（ことわざの行と読みの行、2行で1問です）",
    u"読みは5文字以上にしてください。4文字以下の問題は使われません。",
    u"読みの1文字が、はっぱ1まいにのります。",
    u"空いている行は、いくつあってもかまいません。",
    u"行のはじめと終わりにあるスペースは取りのぞかれます。",
    u"1行目から14行目までは説明なので、問題としては読まれません。",
    u"問題は15行目から下に書いてください。いくつ書いてもかまいません。",
    u"下の問題は見本です。消したり書きかえたりしてもかまいません。",
    u"「OK」で保存したあと、ゲームを始め直すと問題に出るようになります。",
    u"たくさん書いて、ことわざ名人をめざしましょう！",
    u"＝＝＝＝＝＝＝＝　ここから下が問題です　＝＝＝＝＝＝＝＝",
};

// Samples the built-in catalogue does not hold, so they add something real.
const char16_t* const kSamples[][2] = {
    {u"笑う門には福来る", u"わらうかどにはふくきたる"},
    {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"},
    {u"百聞は一見に如かず", u"ひゃくぶんはいっけんにしかず"},
    {u"雨垂れ石を穿つ", u"あまだれいしをうがつ"},
};

std::u16string TemplateText() {
  static_assert(std::size(kInstructions) == 14);
  std::u16string text;
  for (const char16_t* line : kInstructions) text += std::u16string(line) + u"\r\n";
  bool first = true;
  for (const auto& sample : kSamples) {
    if (!first) text += u"\r\n";
    first = false;
    text += std::u16string(sample[0]) + u"\r\n" + sample[1] + u"\r\n";
  }
  return text;
}

}  // namespace

void MakeTemplate(const QString& folder) {
  const std::string bytes = numabe::cp932::Encode(TemplateText());
  const std::string path = QDir(folder).filePath(DataName(numabe::assets::TuikaMondaiTemplate)).toStdString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assets
