// The yardstick of the start-up benchmark: a bare Qt window of the game's size showing one Japanese label.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "qt/FirstFrameReport.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("ものさし"));
  window.setFixedSize(778, 580);
  auto* label = new QLabel(QStringLiteral("ぬまべのとかげさん"), &window);
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(24);
  label->setFont(font);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label, 0, Qt::AlignCenter);
  numabe::qt::ReportFirstFrame(window);
  window.show();
  return app.exec();
}
