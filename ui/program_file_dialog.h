#pragma once

#include <QFileDialog>

// Qt's file dialog, opened at a size where its columns (name, size, type, date) and its title
// show whole; in save mode it asks before replacing an existing file with a question whose
// title shows whole too.
class ProgramFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit ProgramFileDialog(QWidget* parent);

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool AgreesToReplace(const QString& fileName);
};
