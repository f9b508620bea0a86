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
  if (file.write(bytes.data(), size) != size || !file.commit()) {
    file.cancelWriting();
    throw linkload::StreamWriteError();
  }
}
