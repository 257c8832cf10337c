// What the condition dialogs of the detail ledgers on the keyed frame hold
// the same way: the book, the condition accepted by the last OK, OK's
// checks and the box checks of the saved conditions through the engine's
// two check functions, and the saved conditions over 确认 / 取消. A dialog
// is `class frmXCon : public KeyedDetailConds<Book, Input, Check, Saved>` and
// describes its boxes in a field table (DetailField) from which the frame
// builds them, reads their input, puts the focus on the box a check
// refuses, takes a drill's keys and keeps them in a saved condition and
// back (the member of the engine's saved condition a field names); each
// reference box names its reference (DetailRef).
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
#include <utility>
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
// reference box with "..." and F2, one of the month pair, 包含未记账凭证, a
// check box of its own caption.
enum class DetailPart { Account, Ref, MonthFrom, MonthTo, Include, Flag };

// What a saved account the account box no longer lists leaves chosen: the
// entry as it was, the first, the last.
enum class DetailMissing { Stay, First, Last };

// The book set of `book` and `more`, a field's `books` (bit 1 << book).
template <class B, class... More>
constexpr unsigned BooksOf(B book, More... more) {
  return ((1u << static_cast<int>(book)) | ... | (1u << static_cast<int>(more)));
}

// One box of a condition dialog, in the order of the form (the tab order).
template <class In, class Check, class Saved>
struct DetailField {
  DetailPart part;
  // The box's object name, also the name a check's focus gives and Box()
  // finds it by.
  const char* name;
  // Ref: the caption of its row; none puts the box in the row of the box
  // before it. Flag: the box's text.
  const char* caption = nullptr;
  // Ref: the object name of its "..." button (none: unnamed), its reference.
  const char* button = nullptr;
  const DetailRef* ref = nullptr;
  // The box's object name in the books `otherBooks` when not `name`.
  const char* otherName = nullptr;
  unsigned otherBooks = 0;
  // The members of the engine's input the box fills: its text (an account
  // box's entry, a reference box), its number (an account box's list
  // position, a month's data), its flag (包含未记账凭证).
  QString In::*text = nullptr;
  int In::*number = nullptr;
  bool In::*flag = nullptr;
  // The drill's key, and a month's key when `key` is not given.
  const char* key = nullptr;
  const char* orKey = nullptr;
  // A month taken and given by its place in the list (the list's own fill
  // saying what the places are) rather than by its month.
  bool byPosition = false;
  // Ref: a drill's empty key clears the box (otherwise only a code is taken).
  bool blankClears = false;
  // Ref: the name a passed check shows in the box.
  QString Check::*found = nullptr;
  // The member of the saved condition the box is kept in: a text (the
  // account's code, the reference's code, the month's text or its place)
  // or a flag.
  QString Saved::*saved = nullptr;
  bool Saved::*savedFlag = nullptr;
  // Account: the member its comparison is kept in; an end account is then
  // kept with "=", another with "like" as a pattern over its sub-accounts
  // ("code*").
  QString Saved::*savedOp = nullptr;
  DetailMissing missing = DetailMissing::Stay;
  // The books (bit 1 << book) that have the box.
  unsigned books = ~0u;
};

template <class BookT, class In, class Check, class SavedT>
class KeyedDetailConds : public QDialog {
 public:
  using Field = DetailField<In, Check, SavedT>;

  // An engine's check of the boxes' input.
  using Checker = Check (*)(LedgerEnv& env, const In& in);
  // The engine's saved condition of a book as its items, and back.
  using ItemsOf = QList<CondItem> (*)(BookT book, const SavedT& saved);
  using FromItems = SavedT (*)(BookT book, const QList<CondItem>& items);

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
  // set from such entries (by default as the fields keep them).
  virtual QList<CondItem> ConditionItems() const { return itemsOf_(book_, FieldSaved()); }
  virtual void ApplyItems(const QList<CondItem>& items) { ApplyFields(fromItems_(book_, items)); }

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
          ShowRef(f, static_cast<QLineEdit*>(box), code);
          break;
        }
        case DetailPart::MonthFrom:
        case DetailPart::MonthTo: {
          const QVariant m = args.value(key, f.orKey ? args.value(QLatin1String(f.orKey)) : QVariant());
          auto* months = static_cast<QComboBox*>(box);
          if (!f.byPosition)
            SelectMonthData(months, m);
          else if (m.isValid() && m.toInt() >= 0 && m.toInt() < months->count())
            months->setCurrentIndex(m.toInt());
          break;
        }
        case DetailPart::Include:
        case DetailPart::Flag:
          if (args.contains(key)) static_cast<QCheckBox*>(box)->setChecked(args.value(key).toBool());
          break;
      }
    }
  }

 protected:
  KeyedDetailConds(LedgerEnv& env, BookT book, Checker full, Checker boxes, ItemsOf itemsOf,
                   FromItems fromItems, QWidget* parent)
      : QDialog(parent),
        env_(env),
        book_(book),
        full_(full),
        boxes_(boxes),
        itemsOf_(itemsOf),
        fromItems_(fromItems) {}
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
    for (const Field& f : fields) {
      if (!(f.books & bit)) continue;
      const QString name = QLatin1String((f.otherBooks & bit) ? f.otherName : f.name);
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
          box = AddRefBox(
              this, row, name,
              [this, ref = f.ref](QLineEdit* edit) {
                if (ref) ref->pick(env_, this, edit);
              },
              f.button ? QLatin1String(f.button) : QString());
          break;
        case DetailPart::MonthFrom:
          box = nullptr;  // made with the month after it
          break;
        case DetailPart::MonthTo: {
          QComboBox *m1 = nullptr, *m2 = nullptr;
          AddMonthRow(this, form, QLatin1String(fields_.back().name), name, m1, m2);
          FillMonthBoxes(m1, m2);
          widgets_.back() = m1;
          box = m2;
          break;
        }
        case DetailPart::Include:
          box = AddIncludeRow(this, form);
          break;
        case DetailPart::Flag:
          box = AddCheckRow(this, form, QString::fromUtf8(f.caption), name);
          break;
      }
      fields_.push_back(f);
      widgets_.push_back(box);
    }
    endRow();
  }
  // Shows reference `code` in `box` of field `f` by its name (its code
  // when it has none); an empty code clears the box.
  void ShowRef(const Field& f, QLineEdit* box, const QString& code) const {
    if (!box) return;
    box->setText(code.isEmpty() || !f.ref ? code : NameOrCode(code, [this, &f](const QString& c) {
      return f.ref->name(env_, this, c);
    }));
  }
  // The box of field `name` as a T (null when the book has none).
  template <class T>
  T* Box(const char* name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (qstrcmp(fields_[i].name, name) == 0) return static_cast<T*>(widgets_[i]);
    return nullptr;
  }
  // Sets each member given to the box of the field named after it.
  template <class T, class... More>
  void Bind(T*& member, const char* name, More&&... more) {
    member = Box<T>(name);
    if constexpr (sizeof...(more) > 0) Bind(std::forward<More>(more)...);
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
        case DetailPart::MonthTo: {
          auto* months = static_cast<QComboBox*>(box);
          if (f.number)
            in.*(f.number) = f.byPosition ? months->currentIndex() : months->currentData().toInt();
          break;
        }
        case DetailPart::Include:
        case DetailPart::Flag:
          if (f.flag) in.*(f.flag) = static_cast<QCheckBox*>(box)->isChecked();
          break;
      }
    }
    return in;
  }
  // The saved condition the fields keep of their boxes.
  SavedT FieldSaved() const {
    SavedT s;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      QWidget* box = widgets_[i];
      if (f.savedFlag) s.*(f.savedFlag) = static_cast<QCheckBox*>(box)->isChecked();
      if (!f.saved) continue;
      QString& kept = s.*(f.saved);
      switch (f.part) {
        case DetailPart::Account: {
          const QString code = AccountCodeOf(static_cast<QComboBox*>(box)->currentText());
          const bool asIs = !f.savedOp || IsEndAccount(env_, code);
          if (f.savedOp) s.*(f.savedOp) = asIs ? QStringLiteral("=") : QStringLiteral("like");
          kept = asIs ? code : code + QLatin1Char('*');
          break;
        }
        case DetailPart::Ref:
          kept = f.ref->code(env_, this, static_cast<QLineEdit*>(box)->text());
          break;
        case DetailPart::MonthFrom:
        case DetailPart::MonthTo: {
          auto* months = static_cast<QComboBox*>(box);
          kept = f.byPosition ? QString::number(months->currentIndex()) : months->currentText();
          break;
        }
        case DetailPart::Include:
        case DetailPart::Flag:
          break;
      }
    }
    return s;
  }
  // Sets the boxes from saved condition `s` as the fields keep them.
  void ApplyFields(const SavedT& s) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      QWidget* box = widgets_[i];
      if (f.savedFlag) static_cast<QCheckBox*>(box)->setChecked(s.*(f.savedFlag));
      if (!f.saved) continue;
      const QString& kept = s.*(f.saved);
      switch (f.part) {
        case DetailPart::Account: {
          auto* km = static_cast<QComboBox*>(box);
          QString code = kept;
          if (f.savedOp && code.endsWith(QLatin1Char('*'))) code.chop(1);
          if (SelectAccountCode(km, code) || km->count() == 0 || f.missing == DetailMissing::Stay) break;
          km->setCurrentIndex(f.missing == DetailMissing::First ? 0 : km->count() - 1);
          break;
        }
        case DetailPart::Ref: {
          auto* edit = static_cast<QLineEdit*>(box);
          if (f.ref->savedNameOnly)
            edit->setText(kept.isEmpty() ? QString() : f.ref->name(env_, this, kept));
          else
            ShowRef(f, edit, kept);
          break;
        }
        case DetailPart::MonthFrom:
        case DetailPart::MonthTo: {
          auto* months = static_cast<QComboBox*>(box);
          bool ok = !f.byPosition;
          const int at = f.byPosition ? kept.toInt(&ok) : months->findText(kept);
          if (ok && at >= 0 && at < months->count()) months->setCurrentIndex(at);
          break;
        }
        case DetailPart::Include:
        case DetailPart::Flag:
          break;
      }
    }
  }
  // A refused check shown with the focus on the field it names (the text
  // of a reference box selected unless `refusalSelects_` is off; a check
  // without an icon informs); a passed one puts the names it found in the
  // reference boxes: a dialog's Passed() when its fields say all of it.
  bool FieldPassed(const Check& check) {
    if (!check.ok) {
      QWidget* focus = nullptr;
      for (std::size_t i = 0; i < fields_.size(); ++i)
        if (check.focus == QLatin1String(fields_[i].name)) focus = widgets_[i];
      QMessageBox::Icon icon = QMessageBox::Information;
      if constexpr (requires { check.icon; }) icon = MessageBoxIcon(check.icon);
      ShowRefusal(this, icon, check.message, focus, refusalSelects_);
      return false;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field& f = fields_[i];
      if (f.found && !(check.*(f.found)).isEmpty())
        static_cast<QLineEdit*>(widgets_[i])->setText(check.*(f.found));
    }
    return true;
  }
  // The accounts of the account box; the months of the month pair (the
  // months of the year from its start, the login month chosen).
  virtual void FillAccounts(QComboBox*) {}
  virtual void FillMonthBoxes(QComboBox* from, QComboBox* to) { FillMonthPair(env_, from, to); }
  // The boxes' input (by default what the fields read).
  virtual In Input() const { return FieldInput(); }
  // Shows a check's refusal with the focus in its box, or the names the
  // check found in the boxes; true when the check passed (by default as
  // the fields say).
  virtual bool Passed(const Check& check) { return FieldPassed(check); }
  // What OK adds to the boxes' input before the check; false (said) stops.
  virtual bool Prepare(In&) { return true; }

  LedgerEnv& env_;
  const BookT book_;
  // A refusal selects the text of the reference box it goes back to.
  bool refusalSelects_ = true;

 private:
  Check accepted_;
  Checker full_, boxes_;
  ItemsOf itemsOf_;
  FromItems fromItems_;
  std::vector<Field> fields_;
  std::vector<QWidget*> widgets_;
};

}  // namespace books
