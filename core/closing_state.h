#pragma once

#include "link_host.h"

namespace linkload {

// Whether the program has been asked to end. From then on every box answers Cancel at once,
// without showing: a command still running finishes without waiting for anybody, and no answer
// asks for the end again. The link run's boxes, the windows' and the report's all keep to this
// rule through Ask(); nothing else decides it.
class ClosingState {
 public:
  bool Closing() const { return closing_; }
  void SetClosing(bool closing) { closing_ = closing; }

  // The answer of the box `show()` shows, or Cancel without calling it once the program is
  // closing.
  template <typename Show>
  BoxAnswer Ask(Show&& show) const {
    return closing_ ? BoxAnswer::Cancel : show();
  }

 private:
  bool closing_ = false;
};

}  // namespace linkload
