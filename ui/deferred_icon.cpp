/*
 * An icon engine that holds only the sizes on offer and a maker function, and calls the maker when
 * a picture is first wanted. Painting goes through pixmap(), which picks the best offered size,
 * fetches that picture through a cache keyed by size and mode, and scales it down if needed. The
 * size reported and the size drawn rest on the same choice, so they agree.
 */
#include "deferred_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <memory>

namespace {

class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QList<QSize> sizes, std::shared_ptr<const MakeIconPixmap> make)
      : sizes_(std::move(sizes)), make_(std::move(make)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    if (sizes_.isEmpty() || size.isEmpty()) return {};
    const QSize best = BestSize(size);
    // The cache holds pictures at their offered sizes; the scaling below is done anew on each
    // call.
    QPixmap picture = Picture(best, mode);
    if (picture.isNull()) return {};
    const QSize shown = actualSize(size, mode, QIcon::Off);
    return shown == picture.size()
               ? picture
               : picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap picture = pixmap(rect.size(), mode, state);
    const QSize size = picture.size();
    painter->drawPixmap(rect.x() + (rect.width() - size.width()) / 2,
                        rect.y() + (rect.height() - size.height()) / 2, picture);
  }

  // As an icon of image files: the best picture, scaled down to fit, never up.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (sizes_.isEmpty()) return {};
    const QSize best = BestSize(size);
    // A 48x48 picture asked for at 20x30 gives 20x20, while a 16x16 one stays 16x16.
    return best.width() <= size.width() && best.height() <= size.height()
               ? best
               : best.scaled(size, Qt::KeepAspectRatio);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
  // The clone shares the maker but starts with an empty cache.
  QIconEngine* clone() const override { return new DeferredIconEngine(sizes_, make_); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }

 private:
  // The smallest size that covers `wanted`, else the largest.
  QSize BestSize(const QSize& wanted) const {
    QSize best = sizes_.first();
    for (const QSize& size : sizes_) {
      const bool covers = size.width() >= wanted.width() && size.height() >= wanted.height();
      const bool bestCovers = best.width() >= wanted.width() && best.height() >= wanted.height();
      // Among covering sizes the narrower wins, otherwise the wider: with 16, 32 and 48 squares, a
      // wanted 24 gives 32 and a wanted 64 gives 48.
      if (covers ? (!bestCovers || size.width() < best.width())
                 : (!bestCovers && size.width() > best.width())) {
        best = size;
      }
    }
    return best;
  }

  QPixmap Picture(const QSize& size, QIcon::Mode mode) {
    // Mode takes the low 8 bits, height starts at bit 8 and width at bit 40, so the fields do not
    // overlap.
    const quint64 key =
        (quint64(size.width()) << 40) | (quint64(size.height()) << 8) | quint64(mode);
    if (auto found = made_.constFind(key); found != made_.constEnd()) return *found;
    QPixmap picture = (*make_)(size, mode);
    if (picture.isNull() && mode != QIcon::Normal) {
      // Recurses once at most, since Normal does not enter this branch.
      picture = Picture(size, QIcon::Normal);
      // Styles belong to QApplication; under a plainer application object the Normal picture stays
      // unchanged.
      if (mode != QIcon::Active && !picture.isNull() && qobject_cast<QApplication*>(qApp)) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
      }
    }
    // Null results are stored too, so a failed picture is not asked for again.
    made_.insert(key, picture);
    return picture;
  }

  QList<QSize> sizes_;
  std::shared_ptr<const MakeIconPixmap> make_;
  QHash<quint64, QPixmap> made_;
};

}  // namespace

QIcon DeferredIcon(const QList<QSize>& sizes, MakeIconPixmap make) {
  return QIcon(
      new DeferredIconEngine(sizes, std::make_shared<const MakeIconPixmap>(std::move(make))));
}
