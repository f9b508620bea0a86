#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "file_dialogs.h"
#include "latin1.h"
#include "message_boxes.h"
#include "program_windows.h"

// The program's windows for one test or benchmark, with the test hooks of the boxes and dialogs
// reset, and a folder for object files.
class ProgramFixture {
 public:
  ProgramFixture() {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RegisterFontSubstitutes();
    KeepNothingBetweenStarts();
    boxes::ResetForTests();
    file_dialogs::ResetForTests();
    windows = std::make_unique<ProgramWindows>();
  }
  ~ProgramFixture() {
    boxes::ResetForTests();
    file_dialogs::ResetForTests();
  }

  TForm1& form1() { return windows->Form1(); }
  TForm2& form2() { return windows->Form2(); }
  TForm3& form3() { return windows->Form3(); }

  // Writes bytes to a file in the test's folder and returns its full path.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

  // Load Files with these names chosen, the prompt answered.
  void LoadFiles(const QStringList& files) {
    file_dialogs::SetNextOpenResult(files);
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
    form1().LoadFile1Click();
  }

  QTemporaryDir folder;
  std::unique_ptr<ProgramWindows> windows;
};

inline QString ExamplePath(const char* name) {
  // The build names the examples' folder, so a test run by hand finds them as CTest does.
  return QStringLiteral(LINKLOAD_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// The entries of a list view, as shown.
inline QStringList Shown(const QAbstractItemView* list) {
  QStringList entries;
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    entries << model->data(model->index(row, 0)).toString();
  }
  return entries;
}

// The order in which Tab visits the given widgets, starting from the first of them.
inline QList<QWidget*> TabOrderOf(const QList<QWidget*>& widgets) {
  QList<QWidget*> order;
  QWidget* widget = widgets.first();
  do {
    if (widgets.contains(widget) && !order.contains(widget)) order << widget;
    widget = widget->nextInFocusChain();
  } while (widget != widgets.first());
  return order;
}

// A memo's whole text, whichever widget shows it.
inline QString MemoText(const QWidget* memo) {
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(memo)) return plain->toPlainText();
  return memo->property("plainText").toString();
}

inline QStringList Boxes() {
  QStringList texts;
  for (const auto& box : boxes::History()) texts << box.caption + u'|' + box.text;
  return texts;
}

// Runs `act` on the next modal widget to open, from the event loop, as a user would.
inline void WhenModalOpens(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}
