// The archive maintenance window: one archive's records in a list, with a
// form built from the archive's fields, and add, edit and delete; every rule
// is the archive editor's. Kinds with records of their own (the categories
// and items of a project class) open another such window for the current
// record.
#pragma once

#include <QDialog>
#include <QList>

#include "shell/ArchiveEditor.h"

class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ArchiveRowsModel;

class frmArchive : public QDialog {
  Q_OBJECT
 public:
  frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, QWidget* parent = nullptr);
  // `schemes` are the account set's coding schemes; `scope` the project
  // class of a scoped kind; a window that is not `editable` only shows.
  frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, const ArchiveWriter::Schemes& schemes,
             const QString& scope, bool editable, QWidget* parent = nullptr);
  // Lets go of the grid's signals first: deleting the grid and its model
  // moves them, and they must not reach a window already half gone.
  ~frmArchive() override;

  ArchiveEditor::Kind Kind() const { return kind_; }
  const QString& Scope() const { return scope_; }
  bool Editable() const { return editable_; }

  // Reads the records again (the archive as stored: its count, and the
  // part in sight as the list shows it).
  void Reload();
  // The records listed (for a kind listed by code, the archive's count),
  // the code of one, the row of a code (-1 when the archive does not hold
  // it), and the current row.
  int RowCount() const;
  QString CodeAt(int row) const;
  int RowOf(const QString& code);
  void SetCurrentRow(int row);
  // Records held in memory (a few parts of a large archive).
  int RowsRead() const;
  // The grid's find: the archive read as stored, and the record whose code
  // is `typed` (else the first whose code begins with it) made the current
  // row wherever it lies; none: nothing selected, said under the list.
  bool SeekCode(const QString& typed);
  // What the list says of a code it did not find; empty when it says
  // nothing.
  QString NotFoundText() const;
  // The commands of the buttons; a refusal is shown as a message. 修改 and
  // 删除 act on the record the 编码 box names; after a refusal the list is
  // read again as stored.
  bool AddRecord();
  bool EditRecord();
  bool DeleteRecord();
  // Opens the window of child kind `index` for the current record (modal);
  // false when no record is current.
  bool OpenChild(int index);

  QTableView* Grid = nullptr;
  QLineEdit* txtCode = nullptr;
  QLineEdit* txtName = nullptr;
  QLineEdit* txtParent = nullptr;  // hidden for archives without a parent
  // One editor per field of the archive: QLineEdit, QCheckBox or QComboBox.
  QList<QWidget*> fieldEditors;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdEdit = nullptr;
  QPushButton* cmdDel = nullptr;
  QList<QPushButton*> cmdChildren;
  QPushButton* cmdExit = nullptr;

 private:
  void build();
  void showCurrent();
  void clearForm();
  QString currentCode() const;
  QString boxCode() const;
  ArchiveEditor::Row formRow() const;
  // After a command on `code`: the list read again as stored, and the
  // record made the current row if the archive holds it (else, after a
  // deletion, the record that took its place; else none). A refusal keeps
  // the form as typed.
  void reseat(const QString& code, bool refused);
  void sayNotFound(const QString& typed);

  ArchiveEditor::Kind kind_;
  DbConnection& conn_;
  ArchiveWriter::Schemes schemes_;
  QString scope_;
  bool editable_ = true;
  bool byCode_ = false;
  bool keepForm_ = false;  // the current row moves, the form stays as typed
  QList<ArchiveEditor::Field> fields_;
  ArchiveRowsModel* rows_ = nullptr;
  QLabel* notFound_ = nullptr;
};
