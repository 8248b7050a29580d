// The test host's folders and scripted dialogs.
#include "host/TestHost.h"

#include <atomic>
#include <chrono>
#include <unistd.h>

namespace numabe::testhost {

Answer ScriptedDialogs::Ask(const std::u16string& text) {
  questions.push_back(text);
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front().answer;
  answers.pop_front();
  return a;
}

TempFolders::TempFolders() {
  static std::atomic<int> counter{0};
  root = std::filesystem::temp_directory_path() /
         ("numabe-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root);
  exeDir = root / "bin";
  docsDir = root / "Documents";
  std::filesystem::create_directories(exeDir);
  std::filesystem::create_directories(docsDir);
}

TempFolders::~TempFolders() {
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace numabe::testhost
