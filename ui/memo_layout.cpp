#include "memo_layout.h"

#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

#include "latin1.h"

using linkload::TextPlace;

namespace {

// Enough for any view: past it the cache starts afresh rather than grow between paints.
constexpr std::size_t kMostLines = 1024;

// How far apart a plain text edit's tab stops are, before the font's scale.
constexpr qreal kTabStopDistance = 80;

// The line of a layout, if it has one.
std::optional<QTextLine> Row(const QTextLayout& layout) {
  if (layout.lineCount() == 0) return std::nullopt;
  return layout.lineAt(0);
}

}  // namespace

void MemoLayout::SetFont(const QFont& font) {
  font_ = font;
  advances_.clear();
  kerning_.clear();
  cache_.clear();
}

qreal MemoLayout::LaidOutWidth(const QString& text) const {
  QTextLayout layout;
  LayOut(layout, text, std::nullopt);
  const auto row = Row(layout);
  return row ? row->cursorToX(static_cast<int>(text.size())) : 0;
}

// Measured as a layout shows them rather than by the font's metrics, which give a soft hyphen, a
// form feed or some C1 controls a width that a layout does not; the first tab stop too, which the
// font's scale may move.
void MemoLayout::KnowAdvances() const {
  if (!advances_.empty()) return;
  advances_.resize(256);
  for (int c = 0; c < 256; ++c) advances_[c] = LaidOutWidth(QString(QChar(c)));
  tabStop_ = LaidOutWidth(QStringLiteral("\t"));
  if (tabStop_ <= 0) tabStop_ = kTabStopDistance;
}

qreal MemoLayout::NextTabStop(qreal x) const { return (std::floor(x / tabStop_) + 1) * tabStop_; }

qreal MemoLayout::Kerning(unsigned char first, unsigned char second) const {
  if (kerning_.empty()) kerning_.assign(256 * 256, std::numeric_limits<float>::quiet_NaN());
  float& kerning = kerning_[first * 256 + second];
  if (std::isnan(kerning)) {
    const QString pair = QString(QChar(first)) + QChar(second);
    kerning = static_cast<float>(LaidOutWidth(pair) - advances_[first] - advances_[second]);
  }
  return kerning;
}

void MemoLayout::SetPreedit(TextPlace place, const QString& text, int caret) {
  if (!preedit_.isEmpty()) cache_.erase(preeditPlace_.line);
  preeditPlace_ = place;
  preedit_ = text;
  preeditCaret_ = caret;
  if (!preedit_.isEmpty()) cache_.erase(place.line);
}

void MemoLayout::LayOut(QTextLayout& layout, QString text, std::optional<int> preeditAt,
                        const QList<QTextOption::Tab>& tabs) const {
  if (preeditAt) {
    text.insert(*preeditAt, preedit_);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    layout.setFormats({{*preeditAt, static_cast<int>(preedit_.size()), underline}});
  }
  layout.setText(text);
  layout.setFont(font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(kTabStopDistance);
  option.setTabs(tabs);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine row = layout.createLine();
  if (row.isValid()) {
    row.setLineWidth(1e7);
    row.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

void MemoLayout::Build(Entry& entry, int line) const {
  const std::string_view bytes = lines_.Line(line);
  entry.text.assign(bytes);
  entry.revision = lines_.Revision();
  entry.withPreedit = PreeditOn(line);
  entry.pieces.clear();
  entry.starts.clear();
  entry.whole.reset();
  if (bytes.size() <= kLongLine) {
    entry.whole = std::make_unique<QTextLayout>();
    LayOut(*entry.whole, latin1::ToQt(bytes),
           entry.withPreedit ? std::optional(preeditPlace_.column) : std::nullopt);
    return;
  }
  // Each piece after the one before, by the widths of its characters and the kerning of each
  // pair, the pair across two pieces too, so that each piece starts where it would in the line
  // laid out whole. A tab goes on to the line's next stop, and nothing kerns with it (a layout
  // shapes the text between tabs apart).
  const std::size_t pieces = (bytes.size() + kPiece - 1) / kPiece;
  // The pending text goes in before the character at its place, or after the last.
  const std::size_t preeditAt = entry.withPreedit
                                    ? std::min<std::size_t>(preeditPlace_.column, bytes.size())
                                    : bytes.size() + 1;
  const qreal preeditWidth = entry.withPreedit ? LaidOutWidth(preedit_) : 0;
  entry.starts.reserve(pieces + 1);
  KnowAdvances();
  qreal x = 0;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    entry.starts.push_back(x);
    const std::size_t end = std::min(bytes.size(), (piece + 1) * kPiece);
    for (std::size_t at = piece * kPiece; at < end; ++at) {
      if (at == preeditAt) x += preeditWidth;
      const auto character = static_cast<unsigned char>(bytes[at]);
      if (character == '\t') {
        x = NextTabStop(x);
        continue;
      }
      x += advances_[character];
      if (at + 1 < bytes.size() && bytes[at + 1] != '\t') {
        x += Kerning(character, static_cast<unsigned char>(bytes[at + 1]));
      }
    }
  }
  if (preeditAt == bytes.size()) x += preeditWidth;
  entry.starts.push_back(x);
}

const MemoLayout::Entry& MemoLayout::Find(int line) const {
  if (cache_.size() >= kMostLines && !cache_.contains(line)) cache_.clear();
  Entry& entry = cache_[line];
  const bool built = entry.whole || !entry.starts.empty();
  if (built && entry.revision == lines_.Revision()) return entry;
  // Lines move when breaks come and go, so a line's layout is good while its text is the same.
  // (A change of the pending text drops the layouts it touches.)
  if (!built || entry.text != lines_.Line(line)) Build(entry, line);
  entry.revision = lines_.Revision();
  return entry;
}

int MemoLayout::PieceOf(const Entry& entry, int column) const {
  const int pieces = static_cast<int>(entry.starts.size()) - 1;
  return std::clamp(column / kPiece, 0, pieces - 1);
}

int MemoLayout::PieceAtX(const Entry& entry, qreal x) const {
  const auto after = std::upper_bound(entry.starts.begin(), entry.starts.end() - 1, x);
  const int pieces = static_cast<int>(entry.starts.size()) - 1;
  return std::clamp(static_cast<int>(after - entry.starts.begin()) - 1, 0, pieces - 1);
}

const QTextLayout& MemoLayout::Piece(const Entry& entry, int piece) const {
  std::unique_ptr<QTextLayout>& layout = entry.pieces[piece];
  if (!layout) {
    const std::size_t from = static_cast<std::size_t>(piece) * kPiece;
    const std::string_view bytes = std::string_view(entry.text).substr(from, kPiece);
    std::optional<int> preeditAt;
    if (entry.withPreedit && PieceOf(entry, preeditPlace_.column) == piece) {
      preeditAt = preeditPlace_.column - static_cast<int>(from);
    }
    layout = std::make_unique<QTextLayout>();
    LayOut(*layout, latin1::ToQt(bytes), preeditAt, TabsOf(entry, piece, bytes));
  }
  return *layout;
}

QList<QTextOption::Tab> MemoLayout::TabsOf(const Entry& entry, int piece,
                                           std::string_view bytes) const {
  QList<QTextOption::Tab> tabs;
  if (bytes.find('\t') == std::string_view::npos) return tabs;
  // A layout puts its stops from its own start, so the piece is given the line's stops that
  // fall across it, measured from where it starts. A stop is given as the layout's distance is,
  // before the scale it applies to both.
  const qreal start = entry.starts[piece], end = entry.starts[piece + 1];
  const qreal scale = tabStop_ / kTabStopDistance;
  for (qreal stop = NextTabStop(start); stop <= NextTabStop(end); stop += tabStop_) {
    tabs.append(QTextOption::Tab((stop - start) / scale, QTextOption::LeftTab));
  }
  return tabs;
}

int MemoLayout::ShownColumn(TextPlace place) const {
  if (preedit_.isEmpty() || place != preeditPlace_) return place.column;
  return place.column + preeditCaret_;
}

int MemoLayout::XOfPlace(TextPlace place) const { return qRound(MoveXOf(place)); }

qreal MemoLayout::MoveXOf(TextPlace place) const {
  const Entry& entry = Find(place.line);
  if (entry.whole) {
    const auto row = Row(*entry.whole);
    return row ? row->cursorToX(ShownColumn(place)) : 0;
  }
  const int piece = PieceOf(entry, place.column);
  const auto row = Row(Piece(entry, piece));
  const int column = ShownColumn(place) - piece * kPiece;
  return entry.starts[piece] + (row ? row->cursorToX(column) : 0);
}

int MemoLayout::ColumnAtX(int line, qreal x) const {
  const Entry& entry = Find(line);
  const int size = static_cast<int>(entry.text.size());
  if (entry.whole) {
    const auto row = Row(*entry.whole);
    if (!row) return 0;
    return std::clamp(row->xToCursor(x, QTextLine::CursorBetweenCharacters), 0, size);
  }
  const int piece = PieceAtX(entry, x);
  const auto row = Row(Piece(entry, piece));
  const int column =
      row ? row->xToCursor(x - entry.starts[piece], QTextLine::CursorBetweenCharacters) : 0;
  return std::clamp(piece * kPiece + column, 0, size);
}

int MemoLayout::Width(int line) const {
  const Entry& entry = Find(line);
  if (!entry.whole) return static_cast<int>(std::ceil(entry.starts.back()));
  const auto row = Row(*entry.whole);
  return row ? static_cast<int>(std::ceil(row->naturalTextWidth())) : 0;
}

void MemoLayout::Draw(QPainter& painter, int line, QPointF origin, qreal left, qreal right,
                      const Marks& marks) const {
  const Entry& entry = Find(line);
  // One layout drawn with its part of the marks: it shows columns `first` to `end`, and the
  // caret or the drop place when at `first` to `lastPlace`.
  auto draw = [&](const QTextLayout& layout, QPointF at, int first, int end, int lastPlace) {
    QList<QTextLayout::FormatRange> selection;
    const int from = std::max(marks.selectedFrom, first), to = std::min(marks.selectedTo, end);
    if (from < to) selection.append({from - first, to - from, marks.selected});
    layout.draw(&painter, at, selection);
    if (marks.caret && *marks.caret >= first && *marks.caret <= lastPlace) {
      layout.drawCursor(&painter, at, ShownColumn({line, *marks.caret}) - first, 1);
    }
    if (marks.drop && *marks.drop >= first && *marks.drop <= lastPlace) {
      layout.drawCursor(&painter, at, *marks.drop - first, 1);
    }
  };
  const int size = static_cast<int>(entry.text.size());
  if (entry.whole) return draw(*entry.whole, origin, 0, size, size);
  const int firstPiece = PieceAtX(entry, left - origin.x());
  const int lastPiece = PieceAtX(entry, right - origin.x());
  for (int piece = firstPiece; piece <= lastPiece; ++piece) {
    const int first = piece * kPiece;
    const int end = std::min(size, first + kPiece);
    // A place where two pieces meet is drawn by the later one, unless it is not drawn.
    draw(Piece(entry, piece), origin + QPointF(entry.starts[piece], 0), first, end,
         piece == lastPiece ? end : end - 1);
  }
}

void MemoLayout::KeepOnly(int first, int last) {
  std::erase_if(cache_, [first, last](const auto& entry) {
    return entry.first < first || entry.first > last;
  });
}
