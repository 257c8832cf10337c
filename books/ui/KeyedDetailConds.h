// What the condition dialogs of the detail ledgers on the keyed frame hold
// the same way: the book, the condition accepted by the last OK, OK's
// checks and the box checks of the saved conditions through the engine's
// two check functions, and the saved conditions over 确认 / 取消. A dialog
// is `class frmXCon : public KeyedDetailConds<Book, Input, Check>` and
// gives its boxes, their input, how a check's outcome shows on them, and
// its saved-condition entries.
#pragma once

#include <QDialog>
#include <QList>

#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;
class QFormLayout;
class ZzSavedConds;

namespace books {

template <class BookT, class In, class Check>
class KeyedDetailConds : public QDialog {
 public:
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
  virtual In Input() const = 0;
  // What OK adds to the boxes' input before the check; false (said) stops.
  virtual bool Prepare(In&) { return true; }
  // Shows a check's refusal with the focus in its box, or the names the
  // check found in the boxes; true when the check passed.
  virtual bool Passed(const Check& check) = 0;

  LedgerEnv& env_;
  const BookT book_;

 private:
  Check accepted_;
  Checker full_, boxes_;
};

}  // namespace books
