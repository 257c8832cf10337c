// The one-line input box that other windows fill and show: a caption, a
// prompt, a text (optionally chosen as a file name) and 确认 / 放弃. 放弃 also
// sets the process environment's State().inputCancel, which callers reset
// before they ask.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmInpt : public QDialog {
  Q_OBJECT

 public:
  explicit frmInpt(QWidget* parent = nullptr);

  // True after 确认.
  bool Succeeded = false;

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  // Picks a file name into Text1; hidden until the caller shows it.
  QToolButton* ComFile1 = nullptr;
  QPushButton* Command1 = nullptr;  // 确认
  QPushButton* Command2 = nullptr;  // 放弃
};
