// The ledger environment's services that work on a window's controls: the
// date-box check, the list fillers, the unit captions, the saved-condition
// tree and the balance grid. The rules and the figures live in LedgerEnv
// (StrToDate, KmComboItems, MonthRangeItems, FillYeRows ...); these only read
// and fill widgets.
#pragma once

#include <QList>
#include <QString>

#include "outside/LedgerEnv.h"

class EngineReporter;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class ReVivo;

namespace LedgerEnvWidgets {

// Message shown when a date box holds no date.
QString BadDateText();

// True when the box holds a date in an accepted form. Otherwise tells the
// user through `reporter` (BadDateText under "提示信息"; null says nothing),
// selects the text and puts the focus back into the box; answers false.
bool CheckDateBox(const LedgerEnv& env, QLineEdit* box, EngineReporter* reporter);

// Fills the combo with "code name" entries of the accounts of `kind`
// (LedgerEnv::KmComboItems) and selects the first one.
void FillKmCombo(LedgerEnv& env, QComboBox* combo, int kind = 0, const QString& itemClass = {},
                 bool endOnly = false);

// The twelve period texts (item n - 1 = month n); the first is selected.
void FillMonthCombo(LedgerEnv& env, QComboBox* combo);
inline void FillPeriodCombo(LedgerEnv& env, QComboBox* combo) { FillMonthCombo(env, combo); }
// After the start month changed: the end combo lists the start month and
// the months after it (item i = start month + i) and keeps its month when
// that is not before the start, else shows the start month.
void SyncMonthRange(LedgerEnv& env, QComboBox* start, QComboBox* end);
// The book formats of the account (all four without one); the first is
// selected.
void FillBookStyleCombo(LedgerEnv& env, QComboBox* combo, const QString& code = {});
// The quantity and currency captions of the account; a label whose unit the
// account does not keep is emptied and hidden.
void ShowKmUnits(LedgerEnv& env, const QString& code, QLabel* quantity, QLabel* currency);
// The project classes by name.
void FillXmClassCombo(LedgerEnv& env, QComboBox* combo);
// The reference lists of departments and of the projects of a class: two
// columns, code and name, one row each.
void FillBmGrid(LedgerEnv& env, QTableWidget* list, int period = 0);
void FillXmGrid(LedgerEnv& env, const QString& itemClass, QTableWidget* list, int period = 0);
// Saved conditions shown as a tree: one top-level item per name.
void LoadSavedConds(LedgerEnv& env, const QString& book, QTreeWidget* tree);
// Stores (LedgerEnv::SaveCond) and shows the tree again with the stored
// name selected; answers the name.
QString SaveCond(LedgerEnv& env, const QString& book, const QString& name, const QList<CondItem>& items,
                 QTreeWidget* tree);
void DelSavedCond(LedgerEnv& env, const QString& book, const QString& name, QTreeWidget* tree);
// Cuts the grid back to its headings and appends the merged balance rows
// (LedgerEnv::FillYeRows), one grid row each: keys, names, then the twenty
// values in the order of the balance table (directions as text, amounts
// with two decimals, quantities with the account set's decimals). Answers
// the number of rows.
int FillYeGrid(LedgerEnv& env, ReVivo* grid, const LedgerEnv::YeStatement& posted,
               const LedgerEnv::YeStatement& unposted, int keyCols, int nameCols);

}  // namespace LedgerEnvWidgets
