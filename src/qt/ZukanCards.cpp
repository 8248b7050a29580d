// The cards of the collection window: a coloured kana badge, the written form with its furigana, and the meaning.
#include "qt/ZukanCards.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "qt/GameFont.h"
#include "scene/RubyLayout.h"

namespace numabe::qt {
namespace {

// Card geometry in pixels, inside the item's rectangle.
constexpr int kMarginX = 6;
constexpr int kMarginY = 4;
constexpr int kBadge = 44;
constexpr int kBadgeLeft = 12;
constexpr int kTextLeft = kMarginX + kBadgeLeft + kBadge + 14;
constexpr int kTextRight = kMarginX + 16;
constexpr int kTopPad = 10;
constexpr int kMeaningGap = 4;  // between the written form and the meaning
constexpr int kBottomPad = 12;
constexpr int kUnmetHeight = 62;

// Sizes of the card's texts; large enough for a child to read at arm's length.
constexpr int kWrittenSize = 26;
constexpr int kMeaningSize = 17;
constexpr int kBadgeSize = 24;

const QColor kInk(64, 36, 20);
const QColor kReadingColour(156, 96, 36);
const QColor kMeaningColour(28, 60, 112);
const QColor kHiddenColour(168, 158, 138);
const QColor kMetFill(255, 255, 255);
const QColor kMetBorder(242, 196, 130);
const QColor kUnmetFill(236, 231, 220);
const QColor kUnmetBorder(214, 206, 190);
const QColor kChosenFill(255, 248, 214);
const QColor kChosenBorder(238, 140, 36);
const QColor kGrey(176, 168, 152);

QFont Font(float size, bool bold = false) {
  QFont font = GameFont({}, size);
  font.setBold(bold);
  return font;
}

// The written form in bold with its furigana in the plain face, laid out as the game lays out its
// own written form, within width.
scene::RubyLine WrittenLine(const QString& written, const std::vector<RubySpan>& furigana, int width) {
  const auto measureIn = [](bool bold) {
    return [bold](const std::u16string& text, float size) {
      const QFontMetricsF fm(Font(size, bold));
      return TextSize{static_cast<float>(fm.horizontalAdvance(QString::fromStdU16String(text))),
                      static_cast<float>(fm.height())};
    };
  };
  return scene::LayOutRubyLine(written.toStdU16String(), furigana, kWrittenSize, static_cast<float>(width),
                               measureIn(true), measureIn(false));
}

}  // namespace

QVariant FuriganaData(const std::vector<RubySpan>& spans) {
  QVariantList list;
  for (const RubySpan& s : spans)
    list.append(QVariant(QVariantList{qulonglong(s.start), qulonglong(s.length), QString::fromStdU16String(s.reading)}));
  return list;
}

std::vector<RubySpan> FuriganaFromData(const QVariant& data) {
  std::vector<RubySpan> spans;
  for (const QVariant& item : data.toList()) {
    const QVariantList parts = item.toList();
    if (parts.size() != 3) continue;
    spans.push_back({static_cast<std::size_t>(parts[0].toULongLong()), static_cast<std::size_t>(parts[1].toULongLong()),
                     parts[2].toString().toStdU16String()});
  }
  return spans;
}

QColor KanaRowColour(QChar kana) {
  // The kana of each row, small and voiced ones with their plain kana.
  static const QString kRows[] = {
      QStringLiteral("ぁあぃいぅうゔぇえぉお"),         QStringLiteral("かがきぎくぐけげこご"),
      QStringLiteral("さざしじすずせぜそぞ"),           QStringLiteral("ただちぢっつづてでとど"),
      QStringLiteral("なにぬねの"),                     QStringLiteral("はばぱひびぴふぶぷへべぺほぼぽ"),
      QStringLiteral("まみむめも"),                     QStringLiteral("ゃやゅゆょよ"),
      QStringLiteral("らりるれろ"),                     QStringLiteral("ゎわゐゑをん"),
  };
  static const QColor kColours[] = {
      QColor(232, 84, 84),  QColor(240, 140, 40), QColor(214, 168, 20),  QColor(92, 168, 64),
      QColor(36, 164, 150), QColor(56, 146, 220), QColor(92, 108, 216),  QColor(150, 98, 210),
      QColor(226, 96, 166), QColor(168, 110, 68),
  };
  for (int row = 0; row < 10; ++row) {
    if (kRows[row].contains(kana)) return kColours[row];
  }
  return kGrey;
}

ZukanCardDelegate::ZukanCardDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

int ZukanCardDelegate::MeaningWidth() const {
  return std::max(80, view_->viewport()->width() - kTextLeft - kTextRight);
}

QSize ZukanCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const int width = view_->viewport()->width();
  if (!index.data(kZukanMetRole).toBool()) return {width, kUnmetHeight};
  const QString meaning = index.data(kZukanMeaningRole).toString();
  const QRect meaningBox = QFontMetrics(Font(kMeaningSize))
                               .boundingRect(QRect(0, 0, MeaningWidth(), 1000), Qt::TextWordWrap, meaning);
  const scene::RubyLine line = WrittenLine(index.data(Qt::DisplayRole).toString(),
                                           FuriganaFromData(index.data(kZukanFuriganaRole)), MeaningWidth());
  return {width, kMarginY * 2 + kTopPad + static_cast<int>(std::ceil(line.height)) + kMeaningGap + meaningBox.height() +
                     kBottomPad};
}

void ZukanCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool met = index.data(kZukanMetRole).toBool();
  const bool chosen = option.state & QStyle::State_Selected;
  const QString reading = index.data(kZukanReadingRole).toString();  // its first kana is the badge
  const QRectF card = QRectF(option.rect).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);

  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);

  // The card: white once met, a muted beige while the proverb still waits; the chosen one glows.
  p->setPen(QPen(chosen ? kChosenBorder : (met ? kMetBorder : kUnmetBorder), chosen ? 3.5 : 1.6));
  p->setBrush(chosen ? kChosenFill : (met ? kMetFill : kUnmetFill));
  p->drawRoundedRect(card, 12, 12);

  // The badge with the first kana of the reading, in the colour of its row.
  const QChar first = reading.isEmpty() ? QChar() : reading.front();
  const double badgeTop = met ? card.top() + kTopPad : card.center().y() - kBadge / 2.0;
  const QRectF badge(card.left() + kBadgeLeft, badgeTop, kBadge, kBadge);
  p->setPen(QPen(Qt::white, 3));
  p->setBrush(met ? KanaRowColour(first) : kGrey);
  p->drawEllipse(badge);
  p->setPen(Qt::white);
  p->setFont(Font(kBadgeSize, true));
  p->drawText(badge.adjusted(0, -1, 0, 0), Qt::AlignCenter, QString(first));

  const double left = option.rect.left() + kTextLeft;
  const double width = option.rect.width() - kTextLeft - kTextRight;
  if (!met) {
    p->setPen(kHiddenColour);
    p->setFont(Font(kWrittenSize, true));
    p->drawText(QRectF(left, card.top(), width, card.height()), Qt::AlignVCenter | Qt::AlignLeft,
                index.data(Qt::DisplayRole).toString());
    p->restore();
    return;
  }

  // The furigana over the written form, where the game's own layout puts them.
  const QString written = index.data(Qt::DisplayRole).toString();
  const scene::RubyLine line = WrittenLine(written, FuriganaFromData(index.data(kZukanFuriganaRole)), MeaningWidth());
  double y = card.top() + kTopPad - 2;
  p->setPen(kReadingColour);
  p->setFont(Font(line.rubyFontSize));
  for (const scene::RubyPlace& ruby : line.rubies) {
    p->drawText(QRectF(left + ruby.x, y, ruby.width + 1, line.rubyHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                QString::fromStdU16String(ruby.text));
  }
  p->setPen(kInk);
  p->setFont(Font(line.fontSize, true));
  p->drawText(QRectF(left, y + line.textY, line.textWidth + 1, line.textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
              written);
  y += line.height + kMeaningGap;
  p->setPen(kMeaningColour);
  p->setFont(Font(kMeaningSize));
  p->drawText(QRectF(left, y, MeaningWidth(), card.bottom() - y), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
              index.data(kZukanMeaningRole).toString());
  p->restore();
}

}  // namespace numabe::qt
