// The test host's collection window: records every page it showed and chooses entries from a script.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "services/Zukan.h"

namespace numabe::testhost {

class ScriptedZukan : public IZukanDialog {
 public:
  // Chooses the scripted entries in turn, as a double-click or Enter on them would, met or not
  // (the game decides what is spoken), then closes. The pages are kept for the test to read.
  void ShowModal(const ZukanPage& page) override {
    shown.push_back(page);
    while (!choices.empty()) {
      const std::size_t index = choices.front();
      choices.pop_front();
      if (page.speak) page.speak(index);
    }
  }

  std::deque<std::size_t> choices;  // entry indices to choose at the next opening
  std::vector<ZukanPage> shown;     // every page shown, in order
};

}  // namespace numabe::testhost
