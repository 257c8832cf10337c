// The one-line input box that other windows fill and show: a caption, a
// prompt, a text (optionally chosen as a file name) and 确认 / 放弃.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ZwMain {
// Set by 放弃 of the input box; callers reset it before they ask.
extern bool gInputCancel;
}  // namespace ZwMain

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
