/*
 * Draws a small film-strip icon from a character map instead of an image file. The map is painted
 * twice into one 32x16 indexed image, in normal colours on the left and disabled ones on the
 * right. The icon cuts out the cell for the mode asked for and makes its background transparent,
 * and this happens only when a picture is first needed.
 */
#include "go_glyph.h"

#include <QBitmap>
#include <QPixmap>

#include "deferred_icon.h"

namespace {

// The first cell, one character a pixel: K black, R red, . olive.
constexpr const char* kFilmStrip[16] = {
    "................",  //
    "KKKKKKKKKKKKKKKK",  // top band
    "K.KK.KK.KK.KK.KK",  // with its perforations
    "KKKKKKKKKKKKKKKK",  //
    "K...RR.K....RR.K",  // two frames, a line between them,
    "K...RR.K....RR.K",  // and the runner in two poses
    "K.RRRR.K..RRR..K",  //
    "KR.RR.RK.R.RRR.K",  //
    "K..RR..K...RR..K",  //
    "K.R..R.K..R.R..K",  //
    "KR....RK.R..R..K",  //
    "KR.....K....R..K",  //
    "KKKKKKKKKKKKKKKK",  // bottom band
    "K.KK.KK.KK.KK.KK",  //
    "KKKKKKKKKKKKKKKK",  //
    "................",  //
};

// The 16 standard colours, in their usual order.
const QRgb kStandardColours[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
// Positions in the colour table above, so its order must not change.
constexpr int kBlack = 0, kOlive = 3, kGrey = 7, kRed = 9, kWhite = 15;

int ColourIndex(char pixel, bool disabled) {
  switch (pixel) {
    case 'K':
      return disabled ? kGrey : kBlack;
    case 'R':
      return disabled ? kWhite : kRed;
    default:
      return kOlive;
  }
}

QPixmap Cell(const QImage& glyph, int cell) {
  QPixmap pixmap =
      QPixmap::fromImage(glyph.copy(cell * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32));
  // The bottom left pixel of the whole image serves both cells, as olive is the background in
  // each. Olive pixels inside the strip, such as the perforations, turn transparent too.
  const QColor background = glyph.pixelColor(0, glyph.height() - 1);
  pixmap.setMask(pixmap.createMaskFromColor(background, Qt::MaskInColor));
  return pixmap;
}

}  // namespace

QImage GoGlyphImage() {
  QImage glyph(32, 16, QImage::Format_Indexed8);
  glyph.setColorTable(QList<QRgb>(std::begin(kStandardColours), std::end(kStandardColours)));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // In an indexed image setPixel takes a colour table index, not a colour.
      glyph.setPixel(x, y, static_cast<uint>(ColourIndex(kFilmStrip[y][x], false)));
      glyph.setPixel(x + 16, y, static_cast<uint>(ColourIndex(kFilmStrip[y][x], true)));
    }
  }
  return glyph;
}

QIcon GoGlyphIcon() {
  return DeferredIcon({QSize(16, 16)}, [](const QSize&, QIcon::Mode mode) {
    switch (mode) {
      case QIcon::Normal:
      case QIcon::Active:
        return Cell(GoGlyphImage(), 0);
      case QIcon::Disabled:
        return Cell(GoGlyphImage(), 1);
      default:
        // A null picture makes the deferred icon derive this mode from the Normal one.
        return QPixmap();
    }
  });
}
