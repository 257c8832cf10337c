// What every detail-ledger window on the keyed frame holds the same way:
// its book, its condition dialog (the window is the dialog's one owner),
// the dialog's checks for a choice made on the window, 查询 through the
// dialog and the grid of a book format through the engine's grid rule. A
// window is `class frmX : public KeyedDetailBook<frmX, Book, Cond>` and
// gives its keys and a Description (its toolbar, frozen columns and
// pickers per book) from which the frame builds it, with its captions,
// query and drills.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <type_traits>
#include <vector>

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

// The bits (1 << book) of `books`: the books a part of a description is
// for.
template <class... B>
constexpr unsigned BookBits(B... books) {
  return ((1u << static_cast<int>(books)) | ... | 0u);
}

template <class Window, class BookT, class Cond>
class KeyedDetailBook : public KeyedDetailFrame {
 public:
  using Check = std::remove_cvref_t<decltype(std::declval<const Cond&>().Accepted())>;

  // A window's parts, each for the books of its bits. The toolbar: the
  // groups of captions (KeyedDetailFrame::AddTools) of the first line of
  // the book, the captions it hides and the tips it gives otherwise.
  struct Tools {
    const char* line;
    unsigned books = ~0u;
  };
  struct Hidden {
    const char* caption;
    unsigned books;
  };
  struct Tip {
    const char* caption;
    const char* tip;
    unsigned books = ~0u;
  };
  // Columns [0, unlocked) stay in view, [0, locked) while 锁定 is pressed.
  struct Frozen {
    int unlocked, locked;
    unsigned books;
  };
  // A picker of the strip under the title, with its caption (named
  // `captionName` when given): the dialog's account combo `combo`, which
  // shows the accepted account again after a refused choice, or its
  // reference box `box`, which shows the accepted `shown` then; with
  // neither, the caption alone.
  struct Picker {
    const char* name;
    const char* caption;
    const char* captionName = nullptr;
    QComboBox* Cond::*combo = nullptr;
    QLineEdit* Cond::*box = nullptr;
    QString Check::*shown = nullptr;
    unsigned books = ~0u;
  };
  struct Description {
    std::vector<Tools> tools;
    std::vector<Hidden> hidden;
    std::vector<Tip> tips;
    std::vector<Frozen> frozen;
    std::vector<Picker> pickers;
    // The key caption's object name in `keyNameBooks` (else "lblKm").
    const char* keyName = nullptr;
    unsigned keyNameBooks = 0;
  };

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
  KeyedDetailBook(LedgerEnv& env, const Description& look, Keys keys, KeyedDetailRows* model, GridRule grid,
                  const QString& funcId, QWidget* parent, std::unique_ptr<Cond>&& cond)
      : KeyedDetailFrame(env, std::move(keys), model, std::move(grid), funcId, parent),
        book_(cond->Book()),
        cond_(std::move(cond)) {
    if constexpr (requires { cond_->MeUsedFlag; }) cond_->MeUsedFlag = true;
    Build(look);
  }
  bool ConfirmChoice() override { return cond_->Confirm(); }
  // Whether a part for `books` is this book's.
  bool Mine(unsigned books) const { return (books & BookBits(book_)) != 0; }
  // The picker named `name` the description gave the book (null when none).
  template <class W>
  W* PickerOf(const char* name) const {
    return qobject_cast<W*>(pickers_.value(QLatin1String(name)));
  }

  const BookT book_;
  const std::unique_ptr<Cond> cond_;

 private:
  void Build(const Description& look) {
    QString line;
    for (const Tools& t : look.tools)
      if (Mine(t.books)) {
        line = QString::fromUtf8(t.line);
        break;
      }
    QStringList hidden;
    for (const Hidden& h : look.hidden)
      if (Mine(h.books)) hidden << QString::fromUtf8(h.caption);
    QHash<QString, QString> tips;
    for (const Tip& t : look.tips)
      if (Mine(t.books)) tips.insert(QString::fromUtf8(t.caption), QString::fromUtf8(t.tip));
    AddTools(line, hidden, tips);
    for (const Frozen& f : look.frozen)
      if (Mine(f.books)) FreezeColumns(f.unlocked, f.locked);
    for (const Picker& p : look.pickers) {
      if (!Mine(p.books)) continue;
      const QString name = QLatin1String(p.name), caption = QString::fromUtf8(p.caption),
                    captionName = QLatin1String(p.captionName);
      if (p.combo) {
        pickers_.insert(name, AddPickerCombo(name, caption, captionName, (*cond_).*p.combo, [this] {
                          cond_->SelectAccount(cond_->Accepted().query.account);
                        }));
      } else if (p.box) {
        pickers_.insert(name, AddPickerBox(name, caption, captionName, (*cond_).*p.box,
                                           [this, shown = p.shown] { return cond_->Accepted().*shown; }));
      } else {
        auto* label = new QLabel(caption, this);
        label->setObjectName(captionName);
        AddInfo(label);
      }
    }
    if (look.keyName && Mine(look.keyNameBooks)) KeyLabel()->setObjectName(QLatin1String(look.keyName));
  }

  QHash<QString, QWidget*> pickers_;
};

}  // namespace books
