// How one proverb of the collection window looks: a card with a kana badge, and the proverb in full once met.
#pragma once
#include <QColor>
#include <QStyledItemDelegate>
#include <QVariant>
#include <vector>

#include "text/Ruby.h"

class QListView;

namespace numabe::qt {

// Item data of a card beside Qt::DisplayRole (the written form, or ？？？？ for a proverb not met).
enum ZukanRole {
  kZukanMetRole = Qt::UserRole + 1,  // bool
  kZukanReadingRole,                 // the reading, or only its first kana
  kZukanMeaningRole,                 // the meaning; empty when not met
  kZukanFuriganaRole,                // the furigana over the written form (FuriganaData)
};

// The furigana of a card as item data: a list of [start, length, reading] lists.
QVariant FuriganaData(const std::vector<RubySpan>& spans);
std::vector<RubySpan> FuriganaFromData(const QVariant& data);

// The colour of a kana's row of the syllabary (あ行 red, か行 orange, ...), so the badges of the list
// change colour as it moves on through あいうえお; grey for anything else.
QColor KanaRowColour(QChar kana);

// Paints the cards of the collection list and sizes them to their text in the list's width.
class ZukanCardDelegate : public QStyledItemDelegate {
 public:
  explicit ZukanCardDelegate(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The width the meaning (and the written form) may fill on a card of the list's current width.
  int MeaningWidth() const;

  QListView* view_;
};

}  // namespace numabe::qt
