// The entry window sees every key before the widget holding the focus: the
// window-wide keys act wherever the cursor is, and the characters the
// window refuses never reach a cell or box.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class PzKeyPreview : public QObject {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> clearStationLocks;  // Ctrl+Alt+C
    std::function<void()> ctrlL;              // Ctrl+L
  };
  // Watches the keys of `window` and of every widget inside it.
  PzKeyPreview(QWidget* window, Actions actions);

  // The apostrophe, the double quote and the vertical bar.
  static bool IsRefusedChar(QChar c);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Actions actions_;
};
