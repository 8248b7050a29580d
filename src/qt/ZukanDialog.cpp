// The collection window: a warm header with the count, the card list, and the keys that move and speak.
#include "qt/ZukanDialog.h"
#include "qt/DialogPlacement.h"
#include "qt/GameMessageBox.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "qt/CarryZip.h"
#include "qt/GameFont.h"
#include "qt/ZukanCards.h"

namespace numabe::qt {
namespace {

// Shows the proverbs of a ZukanPage as a modal list of cards and lets the player hear a met one or
// carry the game's files out and in. ShowModal hands the page to Fill, which keeps a copy in page_
// and builds one list item per entry, in order, so a list row is also an index into page_.entries.
// Double clicks and Enter in the list meet in Choose; the two file buttons run SaveFiles and
// ReadFiles. These three act through callbacks held in page_, which work only until ShowModal
// clears it after exec returns.
constexpr int kWidth = 600;
constexpr int kHeight = 560;
constexpr int kBandHeight = 92;
constexpr int kCarryRow = 44;  // the row of the two buttons that carry the files, above the footer

const QColor kBandTop(250, 178, 84);
const QColor kBandBottom(232, 128, 30);
const QColor kPaper(255, 244, 214);
const QColor kBrown(110, 62, 24);

const QString kCaption = QStringLiteral("ことわざ図鑑");
const QString kHidden = QStringLiteral("？？？？");
const QString kSpeakHint = QStringLiteral("えらんで Enter キーかダブルクリックで読み上げます。");
// The save picker offers only zips; the picker for reading takes a zip or the loose files
// themselves, several at once.
const QString kZipFilter = QStringLiteral("ZIP ファイル (*.zip)");
const QString kPickFilter = QStringLiteral("ゲームのファイル (*.zip *.dat *.ini *.txt)");
const QString kZipName = QStringLiteral("ぬまべのとかげさん.zip");
const QString kSilentHint = QStringLiteral("サウンドをオンにすると、ことわざを読み上げます。");

QFont Font(int size, bool bold = false) {
  QFont font = GameFont({}, static_cast<float>(size));
  font.setBold(bold);
  return font;
}

}  // namespace

ZukanDialog::ZukanDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kCaption);
  // CustomizeWindowHint turns off the title bar's default set, so each part wanted is named here;
  // minimise and maximise buttons are left out, as the layout below is in fixed pixels.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);

  LblTitle = new QLabel(kCaption, this);
  LblTitle->setObjectName(QStringLiteral("LblTitle"));
  LblTitle->setGeometry(24, 10, 300, 44);
  LblTitle->setFont(Font(30, true));
  LblTitle->setStyleSheet(QStringLiteral("color: white;"));

  LblCount = new QLabel(this);
  LblCount->setObjectName(QStringLiteral("LblCount"));
  // The right edge, 410 + 166 = 576, is also that of the bar below (24 + 552). The radius of 20 in
  // the style is half the height of 40, which gives the label round ends.
  LblCount->setGeometry(410, 12, 166, 40);
  LblCount->setFont(Font(24, true));
  LblCount->setAlignment(Qt::AlignCenter);
  LblCount->setStyleSheet(QStringLiteral("color: #6e3e18; background: white; border-radius: 20px;"));

  BarCount = new QProgressBar(this);
  BarCount->setObjectName(QStringLiteral("BarCount"));
  BarCount->setGeometry(24, 62, 552, 16);
  BarCount->setTextVisible(false);
  BarCount->setStyleSheet(QStringLiteral(
      "QProgressBar { background: #fff4d6; border: 2px solid white; border-radius: 8px; }"
      "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #9be15d, stop:1 #4caf3c);"
      " border-radius: 6px; }"));

  ListZukan = new QListWidget(this);
  ListZukan->setObjectName(QStringLiteral("ListZukan"));
  // With the constants above the list runs from y = 98 for 560 - 92 - 74 - 44 = 350 pixels, to
  // 448. The carry buttons follow at 454 to 488, the footer line at 494 and the close button at
  // 502. A change to one height has to keep these from overlapping.
  ListZukan->setGeometry(12, kBandHeight + 6, kWidth - 24, kHeight - kBandHeight - 74 - kCarryRow);
  // A view does not own its delegate; this one is freed with the list because its constructor
  // passes the list on as its QObject parent.
  ListZukan->setItemDelegate(new ZukanCardDelegate(ListZukan));
  ListZukan->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cards differ in height, 62 pixels for an unmet proverb and as much as the text needs for a met
  // one, so scrolling by whole items would jump unevenly.
  ListZukan->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The scroll bar always stands, so a card's width (and the lines its meaning takes) never
  // changes; a change of the list's width lays the cards out again.
  ListZukan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListZukan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ListZukan->setResizeMode(QListView::Adjust);
  ListZukan->setFrameShape(QFrame::NoFrame);
  ListZukan->setStyleSheet(QStringLiteral(
      "QListWidget { background: transparent; outline: none; }"
      "QScrollBar:vertical { background: #f6e2b8; width: 16px; border-radius: 8px; margin: 2px; }"
      "QScrollBar::handle:vertical { background: #f0a040; border-radius: 6px; min-height: 40px; }"
      "QScrollBar::handle:vertical:hover { background: #e8801e; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
  // The filter sees a key before the list does, which is how eventFilter takes Enter for itself.
  ListZukan->installEventFilter(this);
  connect(ListZukan, &QListWidget::doubleClicked, this, [this](const QModelIndex& index) { Choose(index.row()); });

  LblHint = new QLabel(this);
  LblHint->setObjectName(QStringLiteral("LblHint"));
  LblHint->setGeometry(24, kHeight - 60, 420, 48);
  LblHint->setFont(Font(15));
  LblHint->setWordWrap(true);
  LblHint->setStyleSheet(QStringLiteral("color: #6e3e18;"));

  BtnClose = new QPushButton(QStringLiteral("とじる"), this);
  BtnClose->setObjectName(QStringLiteral("BtnClose"));
  BtnClose->setGeometry(kWidth - 144, kHeight - 58, 120, 44);
  BtnClose->setFont(Font(20, true));
  BtnClose->setAutoDefault(false);  // Enter belongs to the list: it speaks
  BtnClose->setStyleSheet(QStringLiteral(
      "QPushButton { color: white; background: #e8801e; border: 2px solid white; border-radius: 14px; }"
      "QPushButton:hover { background: #f59a3c; }"
      "QPushButton:pressed { background: #c86a10; }"
      "QPushButton:focus { border: 3px solid #6e3e18; }"));
  connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });

  // Smaller and quieter than the close button: they are not what the window is for.
  const QString carryStyle = QStringLiteral(
      "QPushButton { color: #6e3e18; background: #fff9ea; border: 2px solid #e8c896; border-radius: 12px; }"
      "QPushButton:hover { background: white; }"
      "QPushButton:pressed { background: #f6e2b8; }"
      "QPushButton:focus { border: 3px solid #e8801e; }");
  BtnSaveFiles = new QPushButton(QStringLiteral("ファイルに保存(&S)…"), this);
  BtnSaveFiles->setObjectName(QStringLiteral("BtnSaveFiles"));
  BtnSaveFiles->setGeometry(24, kHeight - 66 - kCarryRow + 4, 262, 34);
  BtnReadFiles = new QPushButton(QStringLiteral("ファイルから読み込む(&O)…"), this);
  BtnReadFiles->setObjectName(QStringLiteral("BtnReadFiles"));
  BtnReadFiles->setGeometry(kWidth - 24 - 262, kHeight - 66 - kCarryRow + 4, 262, 34);
  for (QPushButton* button : {BtnSaveFiles, BtnReadFiles}) {
    button->setFont(Font(15, true));
    button->setAutoDefault(false);
    button->setStyleSheet(carryStyle);
  }
  connect(BtnSaveFiles, &QPushButton::clicked, this, [this] { SaveFiles(); });
  connect(BtnReadFiles, &QPushButton::clicked, this, [this] { ReadFiles(); });
  // Without these calls Tab would follow the order of construction and reach the close button
  // before the two file buttons above it.
  setTabOrder(ListZukan, BtnSaveFiles);
  setTabOrder(BtnSaveFiles, BtnReadFiles);
  setTabOrder(BtnReadFiles, BtnClose);

  // SaveFiles and ReadFiles ask for paths only through these two members, so another function can
  // take a dialog's place. An empty result, or an empty member, counts as the player cancelling.
  ChooseSavePath = [this] {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(this, QStringLiteral("ゲームのファイルを保存"), documents + "/" + kZipName,
                                        kZipFilter);
  };
  ChooseReadPaths = [this] {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getOpenFileNames(this, QStringLiteral("ゲームのファイルを読み込む"), documents, kPickFilter);
  };
}

// Collects the files first, so a player with nothing to save is told so before being asked for a
// place. Whatever filesOut or ZipOf throws as a std::exception ends up in the message at the
// bottom.
void ZukanDialog::SaveFiles() {
  if (!page_.filesOut) return;
  try {
    const std::vector<CarriedFile> files = page_.filesOut();
    if (files.empty()) {
      GameMessageBox::Tell(this, QMessageBox::Information, kCaption, QStringLiteral("保存するファイルがまだありません。"));
      return;
    }
    QString path = ChooseSavePath ? ChooseSavePath() : QString();
    if (path.isEmpty()) return;
    // "memo" becomes "memo.zip", while "memo.ZIP" is kept as it is.
    if (!path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) path += QStringLiteral(".zip");
    const std::string zip = ZipOf(files);
    // Written aside and renamed into place: a failure never leaves half a zip under the name.
    QSaveFile out(path);
    // The order matters: commit runs only after the file has opened and taken every byte, a short
    // write counting as failure. Returning without a commit lets QSaveFile drop what it wrote and
    // leave an existing file of that name as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(zip.data(), static_cast<qint64>(zip.size())) != static_cast<qint64>(zip.size()) ||
        !out.commit()) {
      GameMessageBox::Tell(this, QMessageBox::Warning, kCaption, QStringLiteral("ファイルを保存できませんでした。"));
      return;
    }
    GameMessageBox::Tell(this, QMessageBox::Information, kCaption,
                         QStringLiteral("ゲームのファイルを「%1」に保存しました。").arg(QFileInfo(path).fileName()));
  } catch (const std::exception& e) {
    GameMessageBox::Tell(this, QMessageBox::Warning, kCaption, QString::fromUtf8(e.what()));
  }
}

// Reads the picked files into the game and, only if filesIn reports that they replaced the game's
// own, leads on to the restart.
void ZukanDialog::ReadFiles() {
  if (!page_.filesIn) return;
  const QStringList paths = ChooseReadPaths ? ChooseReadPaths() : QStringList();
  if (paths.isEmpty()) return;
  bool replaced = false;
  try {
    // SetOfPicked runs before filesIn is entered, so if it throws, the game has been handed
    // nothing. Either way a throw leaves replaced false, and the window stays open after the
    // message.
    replaced = page_.filesIn(SetOfPicked(paths));
  } catch (const std::exception& e) {
    GameMessageBox::Tell(this, QMessageBox::Warning, kCaption, QString::fromUtf8(e.what()));
  }
  if (!replaced) return;
  // The game starts afresh from the files read in: this window and the game's window close (the
  // close saves nothing over them), and the program starts again.
  AskRestart();
  reject();
  // Queued, so the close runs from the event loop once this click handler has returned, not in the
  // middle of it. The parent may be a widget inside the game's window, hence window() to reach the
  // top-level one.
  if (QWidget* owner = parentWidget()) QMetaObject::invokeMethod(owner->window(), "close", Qt::QueuedConnection);
}

// Rebuilds the list, the count and the hint from page. Items must stay one per entry and in the
// same order, since Choose uses the row to index page_.entries and passes it to speak.
void ZukanDialog::Fill(const ZukanPage& page) {
  page_ = page;
  int met = 0;
  int firstMet = -1;
  ListZukan->clear();
  for (const ZukanEntry& entry : page_.entries) {
    auto* item = new QListWidgetItem(entry.met ? QString::fromStdU16String(entry.written) : kHidden);
    item->setData(kZukanMetRole, entry.met);
    item->setData(kZukanReadingRole, QString::fromStdU16String(entry.reading));
    item->setData(kZukanMeaningRole, QString::fromStdU16String(entry.meaning));
    item->setData(kZukanFuriganaRole, FuriganaData(entry.furigana));
    ListZukan->addItem(item);
    // met goes up only for met entries, and the old value 0 marks the first of them. For unmet,
    // unmet, met, unmet, met this leaves firstMet at 2 and met at 2, and the label reads "2 / 5".
    if (entry.met && met++ == 0) firstMet = ListZukan->count() - 1;
  }
  const int total = static_cast<int>(page_.entries.size());
  LblCount->setText(QStringLiteral("%1 / %2").arg(met).arg(total));
  // A range of 0 to 0 would turn the bar into Qt's moving busy indicator, so an empty page gets 0
  // to 1 and stands at 0.
  BarCount->setRange(0, std::max(1, total));
  BarCount->setValue(met);
  LblHint->setText(page_.canSpeak ? kSpeakHint : kSilentHint);
  // With no proverb met firstMet is still -1, and the first card is chosen instead.
  if (total > 0) ListZukan->setCurrentRow(std::max(firstMet, 0));
  ListZukan->setFocus();
}

// Blocks in exec's own event loop until the window closes. The page has to be filled in before
// that, as showEvent scrolls to the row Fill chose.
void ZukanDialog::ShowModal(const ZukanPage& page) {
  Fill(page);
  exec();
  // The page's callback reaches into the game; it is not kept beyond the opening.
  page_ = {};
  ListZukan->clear();
}

// Speaks the proverb of a row. An unmet one does nothing, so its card gives nothing away, and the
// range check also covers the -1 that currentRow gives when no row is chosen.
void ZukanDialog::Choose(int row) {
  if (speaking_ || row < 0 || row >= static_cast<int>(page_.entries.size())) return;
  if (!page_.entries[row].met || !page_.speak) return;
  // Stays set while speak runs and while a failure message is open, so a further Enter or double
  // click that arrives through a nested event loop is dropped, not queued.
  speaking_ = true;
  try {
    page_.speak(static_cast<std::size_t>(row));
  } catch (const std::exception& e) {
    // The dialog's own event loop is a host boundary: a failure is told, and the window stays.
    GameMessageBox::Tell(this, QMessageBox::Warning, kCaption, QString::fromUtf8(e.what()));
  }
  speaking_ = false;
}

bool ZukanDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListZukan && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Choose(ListZukan->currentRow());
      // True ends the key press here: neither the list nor the dialog's own handling of Enter sees
      // it. Other keys go on to the base class, so the arrows still move the selection.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ZukanDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kPaper);
  // The orange band of the header, in the colour of the collection's button.
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, kBandTop);
  band.setColorAt(1, kBandBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  // The rectangle starts 20 pixels outside the window on the left, top and right, which hides the
  // upper corners and nearly all of the lower curves; its bottom edge falls at -20 + 112 = 92, the
  // band's height.
  p.drawRoundedRect(QRectF(-20, -20, kWidth + 40, kBandHeight + 20), 24, 24);
  // A soft line above the footer.
  p.setPen(QPen(QColor(232, 200, 150), 2));
  p.drawLine(QPointF(18, kHeight - 66), QPointF(kWidth - 18, kHeight - 66));
}

// Scrolling waits until here because Fill runs before exec shows the window, and centring a card
// depends on the list's final size and layout.
void ZukanDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnOwner(*this);
  // The player's first proverb in the middle of the list, with those around it in view.
  if (QListWidgetItem* current = ListZukan->currentItem()) {
    ListZukan->scrollToItem(current, QAbstractItemView::PositionAtCenter);
  }
  ListZukan->setFocus();
}

}  // namespace numabe::qt
