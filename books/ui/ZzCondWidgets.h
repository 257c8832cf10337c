// The account range and grade rows that the condition windows and batch
// prints of the general ledger and the balance table share: two account
// boxes with their reference buttons (quotes refused), two grade boxes (the
// last never below the first, raising the first drags the last along) and
// the 末级科目 box that empties the grades.
#pragma once

#include <QString>
#include <functional>

class LedgerEnv;
class QDialog;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

struct ZzRangeControls {
  QLineEdit* kmStart = nullptr;
  QLineEdit* kmEnd = nullptr;
  QSpinBox* gradeStart = nullptr;
  QSpinBox* gradeEnd = nullptr;
  QCheckBox* allEnd = nullptr;
};

// Adds the rows "科目", "级次" and "末级科目" to `grid` from `row` (advanced
// past them). Unticking 末级科目 sets the grades to 1 and `endGradeOnUntick`.
ZzRangeControls AddRangeRows(QWidget* owner, LedgerEnv& env, QGridLayout* grid, int& row, int endGradeOnUntick);

// The buttons 确认 (closes the dialog when `confirm` answers true) and 取消
// across the grid's row `row`.
void AddConfirmButtons(QDialog* dialog, QGridLayout* grid, int row, const std::function<bool()>& confirm);

// A row of two month combos (the month texts of the login year, both at the
// login month; the end never before the start) under `label`.
void AddMonthRow(QWidget* owner, LedgerEnv& env, QGridLayout* grid, int& row, const QString& label, QComboBox*& start,
                 QComboBox*& end);
