// The yardstick of the start-up and rest benchmarks: a bare Qt window of the game's size showing one
// Japanese label; with --crawl, one that also repaints a rectangle the size of the snail on the
// title board four times a second from eight ready images, as little as Qt lets a window do for
// the snail's crawl at rest.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <cstring>

#include "qt/FirstFrameReport.h"

namespace {

// Where the snail rests on the title board (a third of the board, with the repaint's margin).
const QRect kCrawl(10, 240, 188, 142);
constexpr int kFrameMs = 250;  // eight frames in two seconds

class Crawl : public QWidget {
 public:
  explicit Crawl(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(kCrawl);
    for (size_t i = 0; i < frames_.size(); ++i) {
      frames_[i] = QImage(kCrawl.size(), QImage::Format_RGB32);
      frames_[i].fill(QColor(40 + 20 * static_cast<int>(i), 110, 70));
    }
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      frame_ = (frame_ + 1) % frames_.size();
      repaint();
    });
    timer_.start(kFrameMs);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), frames_[frame_]);
  }

 private:
  std::array<QImage, 8> frames_;
  size_t frame_ = 0;
  QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool crawl = argc > 1 && std::strcmp(argv[1], "--crawl") == 0;
  QWidget window;
  window.setWindowTitle(crawl ? QStringLiteral("ものさし（はう）") : QStringLiteral("ものさし"));
  window.setFixedSize(778, 580);
  auto* label = new QLabel(QStringLiteral("ぬまべのとかげさん"), &window);
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(24);
  label->setFont(font);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label, 0, Qt::AlignCenter);
  if (crawl) new Crawl(&window);
  numabe::qt::ReportFirstFrame(window);
  window.show();
  return app.exec();
}
