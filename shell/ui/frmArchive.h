// The archive maintenance window: one archive's records in a list, with
// add, rename and delete; every rule is the archive editor's.
#pragma once

#include <QDialog>

#include "shell/ArchiveEditor.h"

class DbConnection;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmArchive : public QDialog {
  Q_OBJECT
 public:
  frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, QWidget* parent = nullptr);

  // Reads the records again.
  void Reload();
  // The commands of the buttons; a refusal is shown as a message.
  bool AddRecord();
  bool RenameRecord();
  bool DeleteRecord();

  QTableWidget* Grid = nullptr;
  QLineEdit* txtCode = nullptr;
  QLineEdit* txtName = nullptr;
  QLineEdit* txtParent = nullptr;  // hidden for archives without a parent
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdEdit = nullptr;
  QPushButton* cmdDel = nullptr;
  QPushButton* cmdExit = nullptr;

 private:
  void showCurrent();
  QString currentCode() const;

  ArchiveEditor::Kind kind_;
  DbConnection& conn_;
};
