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
  // Lets go of the scroll bar first: deleting the grid moves it, and its
  // signal must not reach a window already half gone.
  ~frmArchive() override;

  ArchiveEditor::Kind Kind() const { return kind_; }
  const QString& Scope() const { return scope_; }
  bool Editable() const { return editable_; }

  // Reads the records again (the first part of a kind listed by code).
  void Reload();
  // The records read so far, the code of one, the row of a code (-1 when it
  // is not read or not there), and the current row.
  int RowCount() const;
  QString CodeAt(int row) const;
  int RowOf(const QString& code) const;
  void SetCurrentRow(int row);
  // The commands of the buttons; a refusal is shown as a message.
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
  QString currentCode() const;
  ArchiveEditor::Row formRow() const;
  // After a change of `code`: its record and its upper grades read again
  // and put in their place; `removed` when the record is gone.
  void refresh(const QString& code, bool removed);

  ArchiveEditor::Kind kind_;
  DbConnection& conn_;
  ArchiveWriter::Schemes schemes_;
  QString scope_;
  bool editable_ = true;
  QList<ArchiveEditor::Field> fields_;
  ArchiveRowsModel* rows_ = nullptr;
};
