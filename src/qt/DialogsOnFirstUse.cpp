// Building the editor and the collection window when they are first shown.
#include "qt/DialogsOnFirstUse.h"

namespace numabe::qt {

void EditorOnFirstUse::ShowModal(const std::u16string& text, const EditorButtons& buttons) {
  if (!dialog_) dialog_ = std::make_unique<EditorDialog>(owner_);
  dialog_->ShowModal(text, buttons);
}

void ZukanOnFirstUse::ShowModal(const ZukanPage& page) {
  if (!dialog_) dialog_ = std::make_unique<ZukanDialog>(owner_);
  dialog_->ShowModal(page);
}

}  // namespace numabe::qt
