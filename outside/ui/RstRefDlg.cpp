// List reference over recordset rows; see RstRefDlg.h.
#include "outside/ui/RstRefDlg.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/ui/RefListDialog.h"

bool RstRefDlg::Show(QWidget* owner) {
  Selected = false;
  chosen_ = -1;
  names_.clear();
  rows_.clear();
  std::vector<QStringList> cells;
  if (Recordset) {
    names_ = Recordset->FieldNames();
    if (Recordset->RecordCount() > 0) Recordset->MoveFirst();
    while (!Recordset->Eof()) {
      QVariantList values;
      QStringList texts;
      for (int i = 0; i < Recordset->FieldCount(); ++i) {
        values << Recordset->Fields(i);
        texts << Recordset->Fields(i).toString();
      }
      rows_.push_back(values);
      cells.push_back(texts);
      Recordset->MoveNext();
    }
  }
  RefListDialog dlg(owner);
  dlg.setWindowTitle(QStringLiteral("参照"));
  dlg.SetColumns(names_);
  dlg.SetRows(std::move(cells));
  dlg.exec();
  chosen_ = dlg.ChosenRow();
  Selected = chosen_ >= 0;
  if (Selected && Recordset) {
    try {
      Recordset->Move(chosen_);
    } catch (const DbError& e) {
      Log::Failure(glOutside, e);
      // A forward-only recordset cannot go back; Value() still answers.
    }
  }
  return Selected;
}

QVariant RstRefDlg::Value(const QString& field) const {
  if (chosen_ < 0) return {};
  for (int i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(field, Qt::CaseInsensitive) == 0) return rows_[chosen_].value(i);
  }
  return {};
}
