// The extra-proverb editor and the collection window, built the first time the game shows them.
// Their widgets (a text memo, a list, a progress bar, fonts for each) cost the start-up about a
// fiftieth of a second, and most games open neither; the window's first frame need not wait.
#pragma once
#include <memory>

#include "qt/EditorDialog.h"
#include "qt/ZukanDialog.h"
#include "services/Editor.h"
#include "services/Zukan.h"

class QWidget;

namespace numabe::qt {

class EditorOnFirstUse final : public IEditorDialog {
 public:
  // The dialog, when built, belongs to owner (centred on it, modal over it).
  explicit EditorOnFirstUse(QWidget* owner) : owner_(owner) {}
  void ShowModal(const std::u16string& text, const EditorButtons& buttons) override;
  // The dialog once built; null before the first ShowModal.
  EditorDialog* Built() const { return dialog_.get(); }

 private:
  QWidget* owner_;
  std::unique_ptr<EditorDialog> dialog_;
};

class ZukanOnFirstUse final : public IZukanDialog {
 public:
  explicit ZukanOnFirstUse(QWidget* owner) : owner_(owner) {}
  void ShowModal(const ZukanPage& page) override;
  ZukanDialog* Built() const { return dialog_.get(); }

 private:
  QWidget* owner_;
  std::unique_ptr<ZukanDialog> dialog_;
};

}  // namespace numabe::qt
