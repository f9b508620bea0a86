#include "text_saver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "errors.h"

void SaveTextFile(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw linkload::FileCreateError(QFile::encodeName(path).toStdString());
  }
  if (QFileInfo::exists(path)) file.setPermissions(QFile::permissions(path));
  const qint64 size = static_cast<qint64>(bytes.size());
  // A short text waits in the write buffer; flushed inside commit(), a failed write there would
  // go unreported and the cut-off text would replace the target. Flushing first reports it.
  if (file.write(bytes.data(), size) != size || !file.flush() || !file.commit()) {
    file.cancelWriting();
    throw linkload::StreamWriteError();
  }
}
