// Choosing the posted voucher to reverse: month, voucher type and number.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

class frmCXPZ : public QDialog {
  Q_OBJECT

 public:
  // `find` answers whether the chosen voucher may be reversed (it shows its
  // own refusal); the dialog stays open until it does or is cancelled.
  using Finder = std::function<bool(int period, const QString& csign, int number)>;
  frmCXPZ(int firstPeriod, int loginPeriod, const QStringList& types, Finder find, QWidget* parent = nullptr);

  int Period() const;
  QString Sign() const;
  int Number() const;

 private:
  void accept() override;

  int firstPeriod_;
  Finder find_;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLineEdit* Text1 = nullptr;
};
