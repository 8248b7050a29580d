// The test host's folders and scripted dialogs.
#include "host/TestHost.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace numabe::testhost {

Answer ScriptedDialogs::Ask(const std::u16string& text) {
  questions.push_back(text);
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front().answer;
  answers.pop_front();
  return a;
}

// A fresh folder of its own, made by mkdtemp: test programs running at once never share one, not
// even under node, where every program has the same process id.
TempFolders::TempFolders() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numabe-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  root = pattern;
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
