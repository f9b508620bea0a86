#include "link_session.h"

namespace linkload {

void LinkSession::Reset() {
  state.Reset();
  table.Clear();
  memoryAddresses.Clear();
  contents.Clear();
  origins.Forget();
  textbook.Forget();
}

}  // namespace linkload
