/*
 * Empties what earlier runs left, then loads the three chosen paths in turn, so a failure keeps
 * the later slots from being loaded.
 */
#include "link_session.h"

namespace linkload {

void LinkSession::LoadFiles(const ChooseFiles& choose) {
  Reset();
  const std::optional<StringList> chosen = choose();
  if (!chosen) return;
  objectSlots.ListBox1.LoadFromFile(std::string(chosen->Get(0)));
  objectSlots.ListBox2.LoadFromFile(std::string(chosen->Get(1)));
  objectSlots.ListBox3.LoadFromFile(std::string(chosen->Get(2)));
}

// Leaves objectSlots, closing and stepGate as they are.
void LinkSession::Reset() {
  state.Reset();
  table.Clear();
  memoryAddresses.Clear();
  contents.Clear();
  origins.Forget();
  textbook.Forget();
  lastRun.Forget();
}

}  // namespace linkload
