// The small dialogs of the custom transfer window: the transfer head
// (number, description, voucher type), the choice of leaf accounts that
// replace a parent account, and how lines are to be deleted.
#pragma once

#include <QDialog>
#include <QStringList>

class LedgerEnv;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;

// 转账目录: a new head (nothing stored until the lines are saved) or a change
// of the shown one (stored at once, renumbering its rows).
class frmZZDYInp : public QDialog {
  Q_OBJECT
 public:
  // `numbers`: the stored numbers the window lists; `shown` the position of
  // the shown transfer (-1 none). For a change, number, text and sign are
  // the shown head's.
  frmZZDYInp(LedgerEnv& env, bool isAddEnter, const QStringList& numbers, int shown, const QString& number,
             const QString& text, const QString& sign, QWidget* parent = nullptr);

  bool IsAddEnter() const { return isAdd_; }
  // After 确定: the number as stored ("0007"), the description, the voucher
  // type word and name.
  QString Number() const { return number_; }
  QString Text() const { return text_; }
  QString Sign() const;
  QString SignName() const;

  QLineEdit* Edit1() const { return edit1_; }
  QLineEdit* Edit2() const { return edit2_; }
  QComboBox* Combo1() const { return combo1_; }
  void Confirm();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickDigest();
  bool refuse(const QString& message, QWidget* focus);

  LedgerEnv& env_;
  bool isAdd_;
  QStringList numbers_;
  int shown_;
  QString oldNumber_;
  QString number_;
  QString text_;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QComboBox* combo1_ = nullptr;
};

// 选择明细科目: the leaf accounts on the left, the chosen ones on the right.
class frmZZDYkmsel : public QDialog {
  Q_OBJECT
 public:
  explicit frmZZDYkmsel(const QStringList& leaves, QWidget* parent = nullptr);
  // The accounts moved to the right, in their order there.
  QStringList Chosen() const;
  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  void MoveAll(bool toRight);
  void MoveSelected(bool toRight);
  // 确定 does nothing while nothing is chosen.
  void Confirm();

 private:
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
};

// 请选择删除方式: the current line, or every line of an account prefix.
class frmSCFS : public QDialog {
  Q_OBJECT
 public:
  explicit frmSCFS(LedgerEnv& env, QWidget* parent = nullptr);
  bool ByAccount() const;
  // The resolved account code (after 确定 with 按科目删除).
  QString Code() const;
  QRadioButton* Option1() const { return option1_; }
  QRadioButton* Option2() const { return option2_; }
  QLineEdit* Text1() const { return text1_; }
  void Confirm();

 private:
  LedgerEnv& env_;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  class QToolButton* command3_ = nullptr;
};
