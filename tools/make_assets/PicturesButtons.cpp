// The command buttons: seven friendly candy-coloured faces with Japanese labels.
#include "Art.h"
#include "Assets.h"

namespace assets {
namespace {

using namespace art;

constexpr int kWidth = 119;
constexpr int kHeight = 53;

struct ButtonFace {
  const char* file;
  QString label;
  QColor base;
  ButtonIcon icon;
};

}  // namespace

void MakeButtonPictures(const QString& folder) {
  // Each command its own colour, so a child can find it again by colour alone.
  const ButtonFace buttons[] = {
      {numabe::assets::BtnShutudai, QStringLiteral("出題"), QColor(76, 186, 84), ButtonIcon::Star},
      {numabe::assets::BtnHint, QStringLiteral("ヒント"), QColor(64, 164, 232), ButtonIcon::Bulb},
      {numabe::assets::BtnUndo, QStringLiteral("やり直し"), QColor(156, 112, 222), ButtonIcon::Back},
      {numabe::assets::BtnSeikairei, QStringLiteral("正解例"), QColor(250, 118, 132), ButtonIcon::Play},
      {numabe::assets::BtnStop, QStringLiteral("中止"), QColor(226, 72, 64), ButtonIcon::Stop},
      {numabe::assets::BtnTuikaMondai, QStringLiteral("問題の追加"), QColor(40, 178, 160), ButtonIcon::Plus},
      // Six characters would be too small on one line.
      {numabe::assets::BtnZukan, QStringLiteral("ことわざ\n図鑑"), QColor(238, 140, 36), ButtonIcon::Book},
  };
  for (const ButtonFace& b : buttons) {
    QImage face = NewCanvas(kWidth, kHeight);
    DrawRoundedButton(face, ButtonStyle{b.base, b.icon}, b.label);
    SavePng(face, folder, DataName(b.file), kWidth, kHeight);
  }
}

}  // namespace assets
