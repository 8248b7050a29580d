// The real dialogs, event pump, folders and random source of the Qt host.
#include "qt/QtServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <cstdint>

#include "qt/GameWindow.h"

namespace numabe::qt {

namespace {

// A box opened while a modal dialog (the proverb editor) is up belongs over that dialog.
QWidget* BoxParent(QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : &window;
}

}  // namespace

void QtDialogs::ShowMessage(const std::u16string& text) {
  QMessageBox box(QMessageBox::NoIcon, window_.windowTitle(), QString::fromStdU16String(text), QMessageBox::Ok,
                  BoxParent(window_));
  box.exec();
}

bool QtDialogs::Confirm(const std::u16string& text) {
  QMessageBox box(QMessageBox::Question, window_.windowTitle(), QString::fromStdU16String(text),
                  QMessageBox::Yes | QMessageBox::No, BoxParent(window_));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtEventPump::ProcessMessages() {
  const scene::Scene* scene = window_.CurrentScene();
  const uint64_t before = scene ? scene->ChangeCount() : 0;
  QCoreApplication::processEvents();
  window_.Tick();
  scene = window_.CurrentScene();
  if (!scene || scene->ChangeCount() == before) QThread::msleep(5);
}

void QtEventPump::Sleep(int ms) {
  if (ms <= 0) return;
  QThread::msleep(static_cast<unsigned long>(ms));
  window_.SkipTime(ms);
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
