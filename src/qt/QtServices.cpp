// The real dialogs, event pump, folders and random source of the Qt host.
#include "qt/QtServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>

#include "qt/GameMessageBox.h"
#include "qt/GameWindow.h"
#include "qt/WindowSpeech.h"
#include "scene/Scene.h"

namespace numabe::qt {

namespace {

// A box opened while a modal dialog (the proverb editor) is up belongs over that dialog. One opened
// before the window was first shown shows the window first.
QWidget* BoxParent(QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal) return modal;
  if (!window.isVisible() && !window.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
    window.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return &window;
}

}  // namespace

void QtDialogs::ShowMessage(const std::u16string& text) {
  if (!window_.isVisible() && !QApplication::activeModalWidget()) {
    kept_.push_back(text);
    return;
  }
  GameMessageBox::Tell(BoxParent(window_), QMessageBox::NoIcon, window_.windowTitle(), QString::fromStdU16String(text));
}

void QtDialogs::ShowKept() {
  std::vector<std::u16string> kept;
  kept.swap(kept_);
  for (const std::u16string& text : kept)
    GameMessageBox::Tell(BoxParent(window_), QMessageBox::NoIcon, window_.windowTitle(), QString::fromStdU16String(text));
}

Answer QtDialogs::Ask(const std::u16string& text) {
  GameMessageBox box(QMessageBox::Question, window_.windowTitle(), QString::fromStdU16String(text), BoxParent(window_));
  box.MakeQuestion();
  return box.Run();
}

void QtEventPump::ProcessMessages() {
  const scene::Scene* scene = window_.CurrentScene();
  const uint64_t before = scene ? scene->ChangeCount() : 0;
  QCoreApplication::processEvents();
  window_.Tick();
  // What the tick changed is on screen before this returns: a caller that goes on to block the
  // thread (speech) leaves the player looking at the latest frame.
  window_.PaintNow();
  scene = window_.CurrentScene();
  if (!scene || scene->ChangeCount() == before) QThread::msleep(5);
}

void QtEventPump::Sleep(int ms) {
  if (ms <= 0) return;
  scene::Scene* scene = window_.CurrentScene();
  const int64_t before = scene ? scene->TheClock().Now() : 0;
  {
    // The game waits, but the window stays alive as it does while a proverb is spoken: it paints
    // when uncovered, nothing fires, and a click given meanwhile goes to the held scene rather than
    // waiting in the queue to act afterwards on a game that has moved on.
    std::optional<scene::SceneHold> held;
    if (scene) held.emplace(*scene);
    InputHold hold(&window_);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // The window's own ticks may have passed part of the time already.
  scene = window_.CurrentScene();
  const int64_t passed = scene ? scene->TheClock().Now() - before : 0;
  if (passed < ms) window_.SkipTime(static_cast<int>(ms - passed));
}

QString FolderHoldingData(const QString& executableFolder, const QString& dataFromExecutable) {
  const QDir beside(executableFolder);
  QString folder = beside.absolutePath();
  if (!QFileInfo(beside, QStringLiteral("Data")).isDir() && !dataFromExecutable.isEmpty()) {
    const QDir installed(QDir::cleanPath(beside.absoluteFilePath(dataFromExecutable)));
    if (QFileInfo(installed, QStringLiteral("Data")).isDir()) folder = installed.absolutePath();
  }
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

std::string QtFolders::ExecutableFolder() {
  return FolderHoldingData(QCoreApplication::applicationDirPath(), QStringLiteral(NUMABE_SHARE_FROM_BIN)).toStdString();
}

std::string QtFolders::DocumentsFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
  return dir.toStdString();
}

void ClockRandom::Randomize() {
  const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
  gen_.seed(seed);
}

int ClockRandom::Uniform(int n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

}  // namespace numabe::qt
