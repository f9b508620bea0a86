#pragma once

#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contents_lines.h"

class QPainter;

// The memo's lines laid out in its font, kept between paints and queries: a line is laid out
// again only when its text changed, so a key press lays out the line it edits and no other, and
// the caret's place, a click's column and a line's width are read from the layouts the paint
// uses. Only the lines asked for are laid out, those in view and few others; KeepOnly() forgets
// the rest. Each line is one row, never wrapped.
//
// A very long line (a pasted million characters) is laid out in pieces of kPiece characters,
// each only when a part of it is asked for or in view, and placed one after the other by the
// widths of their characters and pairs in the font, summed without laying them out, a tab going on
// to the line's next stop (each piece is given the stops of the line across it): a key on such a
// line lays out the piece or two in view, not the whole line (about 0.17 s a key at a million
// characters when the whole line was laid out, more than a plain text edit takes).
class MemoLayout {
 public:
  explicit MemoLayout(const linkload::ContentsLines& lines) : lines_(lines) {}

  void SetFont(const QFont& font);
  // The input method's text not yet committed, shown at `place` with its own caret `caret`
  // characters into it (an empty text: none).
  void SetPreedit(linkload::TextPlace place, const QString& text, int caret);

  // The x of the boundary at `place` (at the pending text's place, its own caret).
  int XOfPlace(linkload::TextPlace place) const;
  // The same to the fraction of a pixel, as a move up or down keeps it.
  qreal MoveXOf(linkload::TextPlace place) const;
  // The column of the boundary nearest to `x` on `line`.
  int ColumnAtX(int line, qreal x) const;
  // How wide line `line` is.
  int Width(int line) const;

  // What a line shows besides its text: the selected columns, the caret and where a drop
  // would go.
  struct Marks {
    int selectedFrom = 0, selectedTo = 0;
    QTextCharFormat selected;
    std::optional<int> caret, drop;
  };
  // Paints line `line` with its start at `origin`, the part of it between `left` and `right`.
  void Draw(QPainter& painter, int line, QPointF origin, qreal left, qreal right,
            const Marks& marks) const;

  // Forgets the layouts of the lines outside `first` to `last`.
  void KeepOnly(int first, int last);

  // Lines longer than this are laid out in pieces of kPiece characters.
  static constexpr int kPiece = 512;
  static constexpr std::size_t kLongLine = 4 * kPiece;

 private:
  struct Entry {
    std::string text;  // the line as it was laid out
    std::uint64_t revision = 0;
    bool withPreedit = false;
    std::unique_ptr<QTextLayout> whole;  // a line of up to kLongLine characters
    std::vector<qreal> starts;           // a longer line: where each piece starts, and its end
    mutable std::map<int, std::unique_ptr<QTextLayout>> pieces;
  };
  const Entry& Find(int line) const;
  void Build(Entry& entry, int line) const;
  // Lays out `text` in the memo's font, the pending text underlined at `preeditAt` if any.
  void LayOut(QTextLayout& layout, QString text, std::optional<int> preeditAt,
              const QList<QTextOption::Tab>& tabs = {}) const;
  // The piece of a long line that holds `column`, the one a point `x` across falls in, and its
  // layout.
  int PieceOf(const Entry& entry, int column) const;
  int PieceAtX(const Entry& entry, qreal x) const;
  const QTextLayout& Piece(const Entry& entry, int piece) const;
  // The tab stops of the line that piece `piece` (its text `bytes`) needs, from its start.
  QList<QTextOption::Tab> TabsOf(const Entry& entry, int piece, std::string_view bytes) const;
  // A column within the layout that shows it: the pending text counted at its place.
  int ShownColumn(linkload::TextPlace place) const;
  // How far `text` reaches laid out alone as a line is.
  qreal LaidOutWidth(const QString& text) const;
  void KnowAdvances() const;
  // The first tab stop after `x` on a line.
  qreal NextTabStop(qreal x) const;
  // How much the font's kerning moves `second` when it follows `first`, found once a pair.
  qreal Kerning(unsigned char first, unsigned char second) const;
  bool PreeditOn(int line) const { return !preedit_.isEmpty() && line == preeditPlace_.line; }

  const linkload::ContentsLines& lines_;
  QFont font_;
  // Of each Latin-1 character in the font, found when a long line first needs them (not at
  // start-up, which lays out no long line).
  mutable std::vector<qreal> advances_;
  mutable std::vector<float> kerning_;  // of each pair, NaN until asked
  mutable qreal tabStop_ = 0;           // how far apart the tab stops are
  linkload::TextPlace preeditPlace_;
  QString preedit_;
  int preeditCaret_ = 0;
  // A cache: asking for a line lays it out if needed, so the queries above stay const.
  mutable std::unordered_map<int, Entry> cache_;
};
