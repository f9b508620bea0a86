#include "message_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "failure_text.h"
#include "problems_box.h"
#include "screen_fit.h"

namespace boxes {

namespace {

// The program's closing state, which the session holds; the boxes' own until a program is made,
// so that they can be tried without one.
linkload::ClosingState ownClosing;
linkload::ClosingState* closing = &ownClosing;
long long asked = 0;
// The test hooks hold nothing until a test turns them on: in normal use no box is recorded.
bool testing = false;
std::deque<BoxAnswer> nextAnswers;
std::vector<ShownBox> history;

// The information and error box. Escape answers OK like the button; only a close through the
// title bar (or Alt+F4) answers Cancel.
class MessageDialog : public QDialog {
 public:
  MessageDialog(const QString& caption, QStyle::StandardPixmap icon, const QString& text) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    auto* iconLabel = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(iconSize, iconSize));
    iconLabel->setAlignment(Qt::AlignTop);

    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("message"));
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->availableGeometry().width() / 2 : 640;
    const int natural = message->fontMetrics().horizontalAdvance(text) + 2;
    message->setWordWrap(natural > maxWidth);
    message->setFixedWidth(std::min(natural, maxWidth));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(AnswerCode(BoxAnswer::Ok)); });

    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel);
    row->addSpacing(8);
    row->addWidget(message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
  }

  BoxAnswer Ask() {
    adjustSize();
    CentreOnScreen();
    return exec() == AnswerCode(BoxAnswer::Ok) ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }

 protected:
  // Again once shown, at the size it is shown at.
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    CentreOnScreen();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      done(AnswerCode(BoxAnswer::Ok));
      return;
    }
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    done(AnswerCode(BoxAnswer::Cancel));
  }
  // The window manager moves the box when it puts its frame around it; from then on the frame
  // is known, and if it differs from the one the box was centred by, the box is centred again.
  void moveEvent(QMoveEvent* event) override {
    QDialog::moveEvent(event);
    if (centredByKnownFrame_ || windowHandle() == nullptr) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    centredByKnownFrame_ = true;
    if (frame != centredBy_) CentreOnScreen();
  }

 private:
  // By the whole frame: before the box is on screen its own frame is not known yet, and the
  // frame of the program's other windows stands in for it.
  void CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      centredBy_ = screen_fit::FrameOf(this);
      move(screen_fit::CentredFrame(size(), centredBy_, screen->availableGeometry()).topLeft());
    }
  }
  QMargins centredBy_;
  bool centredByKnownFrame_ = false;
  static int AnswerCode(BoxAnswer answer) { return answer == BoxAnswer::Ok ? 1 : 2; }
};

// A test's answer, when it has one ready, given instead of showing the box.
std::optional<BoxAnswer> PresetAnswer(const QString& caption, const QString& text) {
  if (testing) history.push_back({caption, text});
  if (nextAnswers.empty()) return std::nullopt;
  const BoxAnswer answer = nextAnswers.front();
  nextAnswers.pop_front();
  return answer;
}

// Shows a box through `show` unless the program is closing or a test has the answer ready.
template <typename ShowBox>
BoxAnswer Ask(const QString& caption, const QString& text, ShowBox show) {
  ++asked;
  return closing->Ask([&] {
    if (const auto answer = PresetAnswer(caption, text)) return *answer;
    return show();
  });
}

BoxAnswer Show(const QString& caption, QStyle::StandardPixmap icon, const QString& text) {
  return Ask(caption, text, [&] {
    MessageDialog dialog(caption, icon, text);
    return dialog.Ask();
  });
}

}  // namespace

BoxAnswer ShowInformation(const QString& text) {
  return Show(QStringLiteral("Information"), QStyle::SP_MessageBoxInformation, text);
}

BoxAnswer ShowError(const QString& text) {
  return Show(QStringLiteral("Error"), QStyle::SP_MessageBoxCritical, text);
}

void ShowProblems(const QString& text) {
  Ask(QStringLiteral("Problems"), text, [&] {
    ShowProblemsBox(text);
    return BoxAnswer::Ok;
  });
}

void ShowFailure(const QString& message) {
  const QString title =
      ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  const QString text = FailureText(message);
  Ask(title, text, [&] {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("FailureBox"));
    box.exec();
    return BoxAnswer::Ok;
  });
}

QString FailureText(const QString& message) {
  if (!message.isEmpty() && linkload::TakesFullStop(message.back().unicode()))
    return message + u'.';
  return message;
}

QString ApplicationTitle(const QString& programFileName) {
  QString title = programFileName.section(u'.', 0, 0);
  if (title.size() > 1) title = title.left(1) + title.mid(1).toLower();
  return title;
}

void FollowClosing(linkload::ClosingState* state) {
  closing = state != nullptr ? state : &ownClosing;
}
void SetProgramClosing(bool programClosing) { closing->SetClosing(programClosing); }
bool ProgramClosing() { return closing->Closing(); }

void SetNextAnswer(BoxAnswer answer) {
  testing = true;
  nextAnswers.push_back(answer);
}
const std::vector<ShownBox>& History() { return history; }
long long AskedCount() { return asked; }
void ResetForTests() {
  testing = true;
  closing->SetClosing(false);
  asked = 0;
  nextAnswers.clear();
  history.clear();
}

}  // namespace boxes
