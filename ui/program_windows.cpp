#include "program_windows.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QResource>
#include <QSettings>
#include <QThreadPool>
#include <cstring>

#include "contents_memo_accessible.h"
#include "deferred_icon.h"
#include "message_boxes.h"
#include "shortcut_keys.h"
#include "window_roles.h"

void RegisterFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
}

void KeepNothingBetweenStarts() {
  // Qt's file dialogs read and write their last folder and history in the user's settings, and
  // nothing turns that off. The program keeps no state from one start to the next, so its
  // settings are put where no file can ever be made: inside /dev/null, which is no folder for
  // anyone, root included. Writing there fails unseen, reading finds nothing, and no folder is
  // made that a killed program could leave behind.
  const QString nowhere = QStringLiteral("/dev/null/linkload-settings");
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}

namespace {

// One size of the program's icon from the pixels the build decoded from its PNG file (see
// ui/CMakeLists.txt): the same picture, copied instead of decoded.
QPixmap IconPixels(int side) {
  const QResource pixels(QStringLiteral(":/icons/linkload-%1.argb32pm").arg(side));
  const qint64 bytes = qint64(side) * side * 4;
  if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
      pixels.size() != bytes) {
    return {};
  }
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  std::memcpy(image.bits(), pixels.data(), size_t(bytes));  // the image's rows have no padding
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

QIcon ProgramIcon() {
  QList<QSize> sizes;
  for (int size : {16, 32, 48, 256}) sizes << QSize(size, size);
  return DeferredIcon(sizes, [](const QSize& size, QIcon::Mode mode) {
    if (mode != QIcon::Normal) return QPixmap();
    return IconPixels(size.width());
  });
}

void EndProgramWhenAsked(TForm1& mainWindow, TForm3* editor) {
  // exit(), not quit(): quit() would first ask the windows to close, and the main window answers
  // a close by asking for the end again.
  QObject::connect(
      &mainWindow, &TForm1::closeRequested, qApp,
      [editor = QPointer<TForm3>(editor)] {
        if (editor && editor->HasUnsavedChanges()) {
          // The boxes answered Cancel unseen since the end was asked; from here the user sees
          // them again, Save's included, and if the end is called off the program goes on.
          boxes::SetProgramClosing(false);
          if (!editor->MayEndProgram()) return;
        }
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}

ProgramWindows::ProgramWindows() {
  // Qt paints a fill of 96 rows or more in pieces of about 64 rows on the global thread pool and
  // waits for them. The scroll bars a GO! brings up are such fills, a few thousand pixels each,
  // and the pool started a thread for nearly every piece: five or six after a GO!, each holding
  // its stack and its own allocator arena (about 40 kB resident) until idle for 30 seconds. One
  // thread takes the pieces in turn, and GO! is painted sooner, no piece waiting for a thread.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // Every window, box and dialog shows the program's icon and is announced as a window.
  QApplication::setWindowIcon(ProgramIcon());
  AnnounceAsWindow(TForm2::staticMetaObject);
  AnnounceAsWindow(TForm3::staticMetaObject);
  // Screen readers read the contents memo as a plain text edit, from its first showing on.
  InstallContentsMemoAccessibility();
  boxes::FollowClosing(&session_.closing);
  form1_ = std::make_unique<TForm1>(session_);
  form2_ = std::make_unique<TForm2>(session_.objectSlots);
  form3_ = std::make_unique<TForm3>();
  TForm1* main = form1_.get();
  main->Attach(form2_.get(), form3_.get());

  auto* keys = new ShortcutKeys(main);
  keys->AddWindow(main);
  keys->AddWindow(form3_.get());
  keys->Add(Qt::Key_L, [main] { main->LoadFile1()->trigger(); });
  keys->Add(Qt::Key_E, [main] { main->N1()->trigger(); });
  keys->Add(Qt::Key_H, [main] { main->Help2()->trigger(); });
  // The menu separators carry Ctrl+X and Ctrl+A: they run nothing, and the keys never reach the
  // edit controls (Ctrl+X does not cut).
  keys->Add(Qt::Key_X, nullptr);
  keys->Add(Qt::Key_A, nullptr);
  shortcuts_ = keys;
}

ProgramWindows::~ProgramWindows() {
  form3_.reset();
  form2_.reset();
  form1_.reset();
  boxes::FollowClosing(nullptr);
}
