// What the condition dialogs of the detail ledgers on the keyed frame hold
// the same way: the book, the condition accepted by the last OK, OK's
// checks and the box checks of the saved conditions through the engine's
// two check functions, and the saved conditions over 确认 / 取消. A dialog
// is `class frmXCon : public KeyedDetailConds<Book, Input, Check>` and
// describes its boxes in a field table (DetailField) from which the frame
// builds them, reads their input, puts the focus on the box a check
// refuses and takes a drill's keys; it adds its saved-condition entries.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QVariantMap>
#include <span>
#include <vector>

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/WidgetReporter.h"

class LedgerEnv;
class QFormLayout;
class ZzSavedConds;

namespace books {

// The form parts a field of a condition dialog is: the account box, a
// reference box with "..." and F2, one of the month pair, 包含未记账凭证.
enum class DetailPart { Account, Ref, MonthFrom, MonthTo, Include };

// One box of a condition dialog, in the order of the form (the tab order).
template <class In, class Check>
struct DetailField {
  DetailPart part;
  const char* name;  // the box's object name, also the name a check's focus gives
  // Ref: the caption of its row; none puts the box in the row of the box
  // before it.
  const char* caption = nullptr;
  // The members of the engine's input the box fills: its text (an account
  // box's entry, a reference box), its number (an account box's list
  // position, a month's data), its flag (包含未记账凭证).
  QString In::*text = nullptr;
  int In::*number = nullptr;
  bool In::*flag = nullptr;
  // The drill's key, and a month's key when `key` is not given.
  const char* key = nullptr;
  const char* orKey = nullptr;
  // Ref: a drill's empty key clears the box (otherwise only a code is taken).
  bool blankClears = false;
  // Ref: the name a passed check shows in the box.
  QString Check::*found = nullptr;
  // The books (bit 1 << book) that have the box.
  unsigned books = ~0u;
};

template <class BookT, class In, class Check>
class KeyedDetailConds : public QDialog {
 public:
  using Field = DetailField<In, Check>;

  // An engine's check of the boxes' input.
  using Checker = Check (*)(LedgerEnv& env, const In& in);

  BookT Book() const { return book_; }
  // The checks of OK; a refusal is shown (caption "提示信息") and the focus
  // goes back to its box. True when the condition was accepted.
  bool Confirm() {
    In in = Input();
    if (!Prepare(in)) return false;
    const Check check = full_(env_, in);
    if (!Passed(check)) return false;
    accepted_ = check;
    return true;
  }
  const Check& Accepted() const { return accepted_; }
  // The box checks that 增加, 保存 and 删除 of a saved condition pass first,
  // refusals shown as Confirm shows them.
  bool CheckBoxes() { return Passed(boxes_(env_, Input())); }

  // The operator's saved conditions of the book.
  ZzSavedConds* Saved = nullptr;
  // The saved-condition entries of the boxes as they stand, and the boxes
  // set from such entries.
  virtual QList<CondItem> ConditionItems() const = 0;
  virtual void ApplyItems(const QList<CondItem>& items) = 0;

  // Fills the boxes from a drill's arguments, by the fields' keys.
  void SetFrom(const QVariantMap& args) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      if (!f.key) continue;
      const QString key = QLatin1String(f.key);
      QWidget* box = widgets_[i];
      switch (f.part) {
        case DetailPart::Account:
          if (const QString code = args.value(key).toString(); !code.isEmpty())
            SelectAccountCode(static_cast<QComboBox*>(box), code);
          break;
        case DetailPart::Ref: {
          const QString code = args.value(key).toString();
          if (f.blankClears ? !args.contains(key) : code.isEmpty()) break;
          ShowRef(static_cast<QLineEdit*>(box), code);
          break;
        }
        case DetailPart::MonthFrom:
        case DetailPart::MonthTo:
          SelectMonthData(static_cast<QComboBox*>(box),
                          args.value(key, f.orKey ? args.value(QLatin1String(f.orKey)) : QVariant()));
          break;
        case DetailPart::Include:
          if (args.contains(key)) static_cast<QCheckBox*>(box)->setChecked(args.value(key).toBool());
          break;
      }
    }
  }

 protected:
  KeyedDetailConds(LedgerEnv& env, BookT book, Checker full, Checker boxes, QWidget* parent)
      : QDialog(parent), env_(env), book_(book), full_(full), boxes_(boxes) {}
  // The saved conditions of `key` and 确认 / 取消 under `form`.
  void FinishForm(QFormLayout* form, const QString& key) {
    Saved = FinishConditionForm(
        env_, this, form, key, [this] { return ConditionItems(); },
        [this](const QList<CondItem>& items) { ApplyItems(items); }, [this] { return CheckBoxes(); },
        [this] { return Confirm(); });
  }
  // Builds the boxes of `fields` the book has into `form`; the fields stay
  // the dialog's description of its boxes.
  void BuildFields(QFormLayout* form, std::span<const Field> fields) {
    fields_.clear();
    widgets_.clear();
    const unsigned bit = 1u << static_cast<int>(book_);
    QHBoxLayout* row = nullptr;
    QString rowCaption;
    auto endRow = [&] {
      if (row) form->addRow(rowCaption, row);
      row = nullptr;
    };
    auto pick = [this](QLineEdit* box) { PickRef(box); };
    for (const Field& f : fields) {
      if (!(f.books & bit)) continue;
      const QString name = QLatin1String(f.name);
      QWidget* box = nullptr;
      if (f.part != DetailPart::Ref || f.caption) endRow();
      switch (f.part) {
        case DetailPart::Account: {
          QComboBox* km = AddAccountRow(this, form, name);
          FillAccounts(km);
          box = km;
          break;
        }
        case DetailPart::Ref:
          if (f.caption) {
            row = new QHBoxLayout;
            rowCaption = QString::fromUtf8(f.caption);
          }
          box = AddRefBox(this, row, name, pick);
          break;
        case DetailPart::MonthFrom:
          box = nullptr;  // made with the month after it
          break;
        case DetailPart::MonthTo: {
          QComboBox *m1 = nullptr, *m2 = nullptr;
          AddMonthRow(this, form, QLatin1String(fields_.back().name), name, m1, m2);
          FillMonthPair(env_, m1, m2);
          widgets_.back() = m1;
          box = m2;
          break;
        }
        case DetailPart::Include:
          box = AddIncludeRow(this, form);
          break;
      }
      fields_.push_back(f);
      widgets_.push_back(box);
    }
    endRow();
  }
  // Shows reference `code` in `box` by its name (its code when it has
  // none); an empty code clears the box.
  void ShowRef(QLineEdit* box, const QString& code) const {
    if (box)
      box->setText(code.isEmpty() ? QString()
                                  : NameOrCode(code, [this](const QString& c) { return RefName(c); }));
  }
  // The box of field `name` as a T (null when the book has none).
  template <class T>
  T* Box(const char* name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (qstrcmp(fields_[i].name, name) == 0) return static_cast<T*>(widgets_[i]);
    return nullptr;
  }
  // The input the fields read from their boxes, its book set: a dialog's
  // Input() when its fields say all of it.
  In FieldInput() const {
    In in;
    in.book = book_;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      QWidget* box = widgets_[i];
      switch (f.part) {
        case DetailPart::Account: {
          auto* km = static_cast<QComboBox*>(box);
          if (f.number) in.*(f.number) = km->currentIndex();
          if (f.text) in.*(f.text) = km->currentText();
          break;
        }
        case DetailPart::Ref:
          if (f.text) in.*(f.text) = static_cast<QLineEdit*>(box)->text();
          break;
        case DetailPart::MonthFrom:
        case DetailPart::MonthTo:
          if (f.number) in.*(f.number) = static_cast<QComboBox*>(box)->currentData().toInt();
          break;
        case DetailPart::Include:
          if (f.flag) in.*(f.flag) = static_cast<QCheckBox*>(box)->isChecked();
          break;
      }
    }
    return in;
  }
  // A refused check shown with the focus on the field it names; a passed
  // one puts the names it found in the reference boxes: a dialog's Passed()
  // when its fields say all of it.
  bool FieldPassed(const Check& check) {
    if (!check.ok) {
      QWidget* focus = nullptr;
      for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].part == DetailPart::Ref && check.focus == QLatin1String(fields_[i].name))
          focus = widgets_[i];
      ShowRefusal(this, MessageBoxIcon(check.icon), check.message, focus);
      return false;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      if (f.found && !(check.*(f.found)).isEmpty())
        static_cast<QLineEdit*>(widgets_[i])->setText(check.*(f.found));
    }
    return true;
  }
  // The dialog's reference: `box`'s text the code to start from, the
  // choice put in the box; the accounts of its account box; the name of a
  // reference's code.
  virtual void PickRef(QLineEdit*) {}
  virtual void FillAccounts(QComboBox*) {}
  virtual QString RefName(const QString&) const { return {}; }
  virtual In Input() const = 0;
  // Shows a check's refusal with the focus in its box, or the names the
  // check found in the boxes; true when the check passed.
  virtual bool Passed(const Check& check) = 0;
  // What OK adds to the boxes' input before the check; false (said) stops.
  virtual bool Prepare(In&) { return true; }

  LedgerEnv& env_;
  const BookT book_;

 private:
  Check accepted_;
  Checker full_, boxes_;
  std::vector<Field> fields_;
  std::vector<QWidget*> widgets_;
};

}  // namespace books
