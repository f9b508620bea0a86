#include "scroll_pairing.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>

ScrollPairing::ScrollPairing(QAbstractScrollArea* first, QAbstractScrollArea* second)
    : QObject(first) {
  sides_[0].view = first;
  sides_[1].view = second;
  for (int side = 0; side < 2; ++side) {
    sides_[side].ownMaximum = sides_[side].view->verticalScrollBar()->maximum();
    Watch(side);
  }
  Widen();
  Follow(0, first->verticalScrollBar()->value());
}

void ScrollPairing::Watch(int side) {
  QScrollBar* bar = sides_[side].view->verticalScrollBar();
  // Direct connections: the range is widened inside the view's own setRange, before the bar
  // bounds its value, so a view that shrinks its range does not pull the pair back.
  connect(bar, &QScrollBar::rangeChanged, this,
          [this, side](int, int maximum) { RangeSet(side, maximum); });
  connect(bar, &QScrollBar::valueChanged, this, [this, side](int value) { Follow(side, value); });
}

void ScrollPairing::RangeSet(int side, int maximum) {
  if (widening_) return;
  sides_[side].ownMaximum = maximum;
  Widen();
}

void ScrollPairing::Follow(int side, int value) {
  const Side& other = sides_[1 - side];
  if (other.view) other.view->verticalScrollBar()->setValue(value);
}

void ScrollPairing::Widen() {
  if (!sides_[0].view || !sides_[1].view) return;
  // A bar shows only when its own rows go past the view, as without the pairing. Changing that
  // lays the view out again, which may set its range anew and come back here first.
  for (Side& side : sides_) {
    const Qt::ScrollBarPolicy policy =
        side.ownMaximum > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (side.view->verticalScrollBarPolicy() != policy) {
      side.view->setVerticalScrollBarPolicy(policy);
    }
  }
  const int maximum = std::max(sides_[0].ownMaximum, sides_[1].ownMaximum);
  widening_ = true;
  for (Side& side : sides_) {
    QScrollBar* bar = side.view->verticalScrollBar();
    if (bar->maximum() != maximum) bar->setRange(bar->minimum(), maximum);
  }
  widening_ = false;
}

void PairScrolling(QAbstractScrollArea* first, QAbstractScrollArea* second) {
  new ScrollPairing(first, second);
}
