#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "link_session.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

// The textbook's linking loader on the main window: the two checkable commands at the end of
// the Program menu, after a separator ("Hexadecimal Fields" and "Relocate and Link", both off at
// start), the execution address shown below the table while Relocate and Link is on, in a
// corner the described window leaves empty, and the box that lists a run's problems once it is
// over.
class TextbookCommands : public QObject {
  Q_OBJECT

 public:
  // `names` gives the names of the files in ListBox1 to ListBox3, for the problems' box. The
  // labels are the window's own, kept over the client area at their places in it, so that the
  // client area holds the described components alone.
  TextbookCommands(linkload::LinkSession& session, QMenu* programMenu, QWidget* window,
                   QWidget* client, std::function<std::array<std::string, 3>()> names);

  QAction* HexadecimalFields1() const { return hexadecimalFields_; }
  QAction* RelocateandLink1() const { return relocateAndLink_; }
  QLabel* Label14() const;  // "Execution Address"
  QLabel* Label15() const;  // the address itself

  // After each GO!, however it ended: the execution address, and the problems' box when this
  // GO! listed any.
  void AfterRun();
  // After Load Files, which forgets what the runs left.
  void AfterLoad() { ShowExecutionAddress(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowExecutionAddress();
  void MakeLabels() const;
  void PlaceLabels() const;

  linkload::LinkSession& session_;
  std::function<std::array<std::string, 3>()> names_;
  QAction* hexadecimalFields_;
  QAction* relocateAndLink_;
  QWidget* window_;
  QWidget* client_;
  mutable QLabel* caption_ = nullptr;
  mutable QLabel* address_ = nullptr;
  std::uint64_t runsShown_ = 0;
};
