// linkload_icon_pixels: a build step. Decodes one of the program's icon PNG files and writes its
// pixels as they stand in memory (32-bit premultiplied ARGB, row after row, no header), so the
// program takes its window icon without decoding a PNG at start-up.
//
//   linkload_icon_pixels ICON.png OUT
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: linkload_icon_pixels ICON.png OUT\n");
    return 2;
  }
  const QImage image =
      QImage(QFile::decodeName(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "linkload_icon_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  QFile out(QFile::decodeName(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "linkload_icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  const qsizetype rowBytes = qsizetype(image.width()) * 4;
  for (int row = 0; row < image.height(); ++row) {
    if (out.write(reinterpret_cast<const char*>(image.constScanLine(row)), rowBytes) != rowBytes)
      return 1;
  }
  return out.flush() ? 0 : 1;
}
