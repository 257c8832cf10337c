// A date box with its calendar button (also F2 in the box), as the cheque
// register's dialogs place them.
#pragma once

#include <QWidget>

class LedgerEnv;
class QLineEdit;

class ChequeDateBox : public QWidget {
  Q_OBJECT
 public:
  ChequeDateBox(LedgerEnv& env, QWidget* parent = nullptr);
  QLineEdit* Box() const { return box_; }
  QString Text() const;
  // True when empty or a date; otherwise the focus goes back to the box,
  // with the standard message when `message`.
  bool Check(bool message = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LedgerEnv& env_;
  QLineEdit* box_ = nullptr;
};
