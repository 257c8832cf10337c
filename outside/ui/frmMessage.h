// The wait box: one non-modal box for the whole program, shown while a
// large window loads (message plus a busy bar in place of an animation).
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class frmMessage : public QDialog {
  Q_OBJECT

 public:
  explicit frmMessage(QWidget* parent = nullptr);

  QLabel* lblMsg = nullptr;
  // Busy bar; "running" while the box is up.
  QProgressBar* AnimationPlay = nullptr;

  void StartAnimation();
  void StopAnimation();
};
