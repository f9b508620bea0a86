#include "command_guard.h"

#include <QFile>

#include "errors.h"
#include "latin1.h"
#include "message_boxes.h"

QString FailureMessage(const std::exception& failure) {
  // A file name is shown in the file system's encoding; every other message is bytes from the
  // object files or the program itself.
  if (const auto* file = dynamic_cast<const linkload::FileError*>(&failure)) {
    return latin1::ToQt(file->Prefix()) + QFile::decodeName(file->Path().c_str());
  }
  return latin1::ToQt(failure.what());
}

void RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    boxes::ShowFailure(FailureMessage(failure));
  }
}
