#pragma once

// What the window benchmarks share to time a change until it is on screen: a watch on the
// widgets' paints, the event loop run until they have all painted, and a memo's listing text.

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace linkload::bench {

// Notes every paint of the watched widgets' viewports.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(std::initializer_list<QAbstractScrollArea*> areas) {
    for (QAbstractScrollArea* area : areas) {
      area->viewport()->installEventFilter(this);
      watched_.push_back(area->viewport());
    }
  }
  void Reset() { painted_.clear(); }
  bool AllPainted() const { return painted_.size() == watched_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(watched);
    return false;
  }

 private:
  std::vector<QObject*> watched_;
  std::set<QObject*> painted_;
};

// Delivers what the window has pending (layouts, updates, the paints they lead to) until every
// watched widget has painted and what that left pending has been delivered too; false when they
// have not all painted after a few seconds.
inline bool ProcessUntilPainted(PaintWatch& watch) {
  QElapsedTimer waited;
  waited.start();
  do {
    QCoreApplication::processEvents();
    if (watch.AllPainted()) {
      QCoreApplication::processEvents();
      return true;
    }
  } while (waited.elapsed() < 5000);
  return false;
}

inline void ProcessPendingEvents() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// `lines` lines of a listing, each the same sixteen bytes.
inline std::string ListingText(int lines) {
  const std::string_view line = "A54DCA18 2530BB1D 6D132CDE D6237B2E";
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * (line.size() + 1));
  for (int k = 0; k < lines; ++k) {
    if (k != 0) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace linkload::bench
