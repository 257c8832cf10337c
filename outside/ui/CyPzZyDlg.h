// The common digest and common voucher window: lists the account set's common
// digests (PzMode false) or common vouchers (PzMode true), lets the user add
// (digests), change and delete them, and hands the picked one back through
// the shared reference block: IsReturn, Viewreturn1 the code, Viewreturn2 the
// digest text or the voucher's description.
#pragma once

#include <QDialog>
#include <functional>

class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct ViewPara;

class CyPzZyDlg : public QDialog {
  Q_OBJECT

 public:
  // `ref` is the shared block; its Viewpara1 (the text typed where the
  // window was called) opens the list on the first entry containing it.
  CyPzZyDlg(DbConnection& conn, ViewPara& ref, QWidget* parent = nullptr);

  void SetPzMode(bool vouchers);
  bool PzMode() const { return pzMode_; }
  // Modal. Clears IsReturn first; true when an entry was picked.
  bool Show();

  // The list's current entry code, "" when the list is empty.
  QString CurrentCode() const;
  bool SelectCode(const QString& code);
  // The commands of the buttons, for the keyboard and for tests.
  void AddEntry();
  void ChangeEntry();
  void DeleteEntry();
  void PickEntry();

  QTableWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }

  // The small code-and-text dialog of 增加 and 修改. Enter in the code box
  // moves to the text box; Enter there confirms.
  static bool EditEntry(QWidget* parent, const QString& caption, const QString& textLabel, QString& code,
                        QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void reload();
  QString caption() const;
  // Runs a change; a refusal or a database failure is shown and answers false.
  bool apply(const std::function<QString()>& change);

  DbConnection& conn_;
  ViewPara& ref_;
  bool pzMode_ = false;
  QLineEdit* seek_ = nullptr;
  QTableWidget* list_ = nullptr;
  QLabel* lines_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* pick_ = nullptr;
};

// The calls of the menu items 常用摘要 and 常用凭证 and of digest boxes:
// the window over `conn` and the shared block `ref`. Answer whether an
// entry was picked (then in ref).
namespace CallCyPzZy {
bool CallCyZy(QWidget* owner, DbConnection& conn, ViewPara& ref);
bool CallCyPz(QWidget* owner, DbConnection& conn, ViewPara& ref);
}  // namespace CallCyPzZy
