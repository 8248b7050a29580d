// The collection window (ことわざ図鑑): the count, the list of proverb cards, a hint and a close button.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "services/Zukan.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace numabe::qt {

class ZukanDialog : public QDialog, public IZukanDialog {
 public:
  // Caption "ことわざ図鑑", a fixed 600 x 560 client area, centred on the screen when shown.
  explicit ZukanDialog(QWidget* parent = nullptr);

  // Fills the window from the page and shows it modally until it is closed (Escape, the close
  // button or the title bar), the first met proverb current. Double-click or Enter on a met
  // proverb speaks it through the page.
  void ShowModal(const ZukanPage& page) override;
  // Fills the window from the page without showing it (ShowModal's first half, for pictures).
  void Fill(const ZukanPage& page);

  QLabel* LblTitle = nullptr;
  QLabel* LblCount = nullptr;  // "N / 166"
  QProgressBar* BarCount = nullptr;
  QListWidget* ListZukan = nullptr;
  QLabel* LblHint = nullptr;
  QPushButton* BtnClose = nullptr;
  // The player's files carried to another computer as one zip, and read in from one.
  QPushButton* BtnSaveFiles = nullptr;
  QPushButton* BtnReadFiles = nullptr;

  // Where the zip is written, and what is read in; a file dialog each unless a test sets them. An
  // empty answer is the player's cancel.
  std::function<QString()> ChooseSavePath;
  std::function<QStringList()> ChooseReadPaths;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SaveFiles();
  void ReadFiles();
  // Speaks the entry in the given row when it is met; one speech at a time.
  void Choose(int row);

  ZukanPage page_;
  bool speaking_ = false;
};

}  // namespace numabe::qt
