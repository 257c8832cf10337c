// What the book condition dialogs share: the 确认 / 取消 buttons, where
// 确认 closes the dialog only when the entries pass their checks.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "books/BookSink.h"
#include "outside/Money.h"

class LedgerEnv;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QHBoxLayout;
class QRadioButton;
class QWidget;
class QDialog;
class QLayout;
class QLineEdit;
class QTableView;

namespace books {

// Lays `form` out over the buttons in `dialog`.
void AddConfirmButtons(QDialog* dialog, QLayout* form, const std::function<bool()>& confirm);

// Tells `text`, puts the focus into `box` and selects it; answers false.
bool RefuseBox(QWidget* dialog, QLineEdit* box, const QString& text);
// The date in `box` into `date` (left alone when the box is empty); false
// after "日期输入非法！" for a text that is no date.
bool ReadDate(LedgerEnv& env, QWidget* dialog, QLineEdit* box, QDate& date);
// The amount in `box` (thousands commas allowed) into `amount`; false after
// "金额输入非法！".
bool ReadMoney(QWidget* dialog, QLineEdit* box, std::optional<Money>& amount);
// An empty entry, then the voucher types "csign ctext" with csign as data.
void FillSignCombo(LedgerEnv& env, QComboBox* combo);
// Two new boxes side by side (a from-to pair) in a row for a form.
QHBoxLayout* BoxPair(QWidget* parent, QLineEdit*& from, QLineEdit*& to);
// The months the books offer (from the ledger's start period when it was
// started in the login year) into both combos, month number as data, the
// login month chosen; the end month follows a later start month.
void FillMonthPair(LedgerEnv& env, QComboBox* from, QComboBox* to);
// Says how a run ended in the window's hint: nothing when complete, that
// `what` ("账簿", "报表") is incomplete when stopped or failed, and the
// failure's text in a message box.
void TellRunEnd(QWidget* window, QLabel* hint, RunStatus status, const QString& message, const QString& what);
// A close asked while the window's run goes on stops the run and is put off
// until the run returned (then CloseIfPutOff closes the window): nothing of
// the window goes while the run still writes into it. True when put off.
bool PutOffClose(QCloseEvent* e, bool running, bool& stop, bool& closeAfterRun);
// At the end of a run: the close put off while it ran happens now.
void CloseIfPutOff(QWidget* window, bool closeAfterRun);
// Stores the widths of the view's columns (0 for a hidden one) under the
// key and format index; a failure is logged, the window closes anyway.
void SaveViewWidths(LedgerEnv& env, const QString& key, int format, const QTableView* view, int columns);

// The expansion by counter account: "是否按对方科目展开" with the level of
// the counter accounts, "一级科目" or "末级科目" (the default), which is
// offered only while the expansion is enabled and ticked.
struct CounterOptions {
  QCheckBox* open = nullptr;
  QRadioButton* first = nullptr;
  QRadioButton* last = nullptr;
  QHBoxLayout* row = nullptr;
  // Enables the levels as the check box stands.
  void Levels() const;
};
CounterOptions MakeCounterOptions(QWidget* parent);

}  // namespace books
