// What every detail-ledger window on the keyed frame holds the same way:
// its book, its condition dialog (the window is the dialog's one owner),
// the dialog's checks for a choice made on the window, 查询 through the
// dialog and the grid of a book format through the engine's grid rule. A
// window is `class frmX : public KeyedDetailBook<frmX, Book, Cond>` and
// gives its keys, pickers, captions, query and drills.
#pragma once

#include <QDialog>
#include <memory>

#include "books/ui/KeyedDetailFrame.h"

namespace books {

// The grid rule of an engine's grid input `In` (a struct with `style` and
// `saved`): `base` with the format and saved widths filled in, laid out by
// `init`.
template <class In>
KeyedDetailFrame::GridRule GridOfInput(In base, mdlBmXm::PrnGridLayout (*init)(const In&)) {
  return [base = std::move(base), init](const QString& style, const QList<int>& saved) {
    In in = base;
    in.style = style;
    in.saved = saved;
    return init(in);
  };
}

template <class Window, class BookT, class Cond>
class KeyedDetailBook : public KeyedDetailFrame {
 public:
  BookT Book() const { return book_; }
  Cond& Conditions() { return *cond_; }
  // The open window of `book`, if any.
  static Window* OpenWindow(BookT book) {
    return OpenFrame<Window>([book](const Window& w) { return w.Book() == book; });
  }
  // 查询: the dialog again; its OK runs the book anew.
  void AskConditions() override {
    if (Running()) return;
    if (cond_->exec() == QDialog::Accepted) Query();
  }

 protected:
  // `cond` (taken by reference so that its book can be read for the other
  // arguments first) becomes the window's.
  KeyedDetailBook(LedgerEnv& env, Keys keys, KeyedDetailRows* model, GridRule grid, const QString& funcId,
                  QWidget* parent, std::unique_ptr<Cond>&& cond)
      : KeyedDetailFrame(env, std::move(keys), model, std::move(grid), funcId, parent),
        book_(cond->Book()),
        cond_(std::move(cond)) {
    if constexpr (requires { cond_->MeUsedFlag; }) cond_->MeUsedFlag = true;
  }
  bool ConfirmChoice() override { return cond_->Confirm(); }

  const BookT book_;
  const std::unique_ptr<Cond> cond_;
};

}  // namespace books
