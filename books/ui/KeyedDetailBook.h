// What every detail-ledger window on the keyed frame holds the same way:
// its book, its condition dialog (the window is the dialog's one owner),
// the dialog's checks for a choice made on the window, 查询 through the
// dialog and the grid of a book format through the engine's grid rule. A
// window is `class frmX : public KeyedDetailBook<frmX, Book, Cond>` and
// gives its keys and a Description (its toolbar, frozen columns, 锁定 and
// pickers, its run, the 总账 drill's arguments and target and the print's
// header arguments per book) from which the frame builds and runs it; a
// few hooks (the key caption, a print argument, a drill of its own) are
// its code.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/KeyedDetailFrame.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"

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
  using QueryT = std::remove_cvref_t<decltype(std::declval<const Check&>().query)>;
  using PrintArgs = mdlBmXmPrint::PrintArgs;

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
  // 锁定 as a switch each press (or Lock) turns: columns [0, locked) stay
  // in view, then [0, unlocked) again; the layout's frozen columns (kept
  // over formats and widths) when `inLayout`, else columns frozen over the
  // grid.
  struct Switch {
    int unlocked, locked;
    unsigned books;
    bool inLayout = false;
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
  // An argument of the 总账 drill: the accepted query's `text` under
  // `key`, or the position of the dialog's combo `list` (-1 without one).
  struct Arg {
    const char* key;
    QString QueryT::*text = nullptr;
    QComboBox* Cond::*list = nullptr;
    unsigned books = ~0u;
  };
  // Where 总账 goes: through the drill router to `target` by `procedure`
  // (the general ledger takes its own function at the gate, refused as its
  // menu item is, and holds it while it is open), or to the window
  // registered as `window`.
  struct Drill {
    const mdlDrillDownZzMxz::DrillTarget& (*target)() = nullptr;
    const char* procedure = nullptr;
    const char* window = nullptr;
    unsigned books = ~0u;
  };
  // A header argument of a print: the accepted query's `text` or the
  // accepted `shown` in `field`.
  struct PrintArg {
    QString PrintArgs::*field;
    QString QueryT::*text = nullptr;
    QString Check::*shown = nullptr;
    unsigned books = ~0u;
  };
  // 定位: the quick seek of rows of key `kind` (RowSeek's kinds) whose
  // codes stand in `column`, of the accepted query's project class
  // `itemClass` when given.
  struct Seek {
    int kind, column;
    QString QueryT::*itemClass = nullptr;
    unsigned books = ~0u;
  };
  using Run = books::BookResult (*)(DbConnection& conn, const QueryT& q, BookSink& sink,
                                    const std::function<bool(qint64 rows)>& progress);
  struct Description {
    std::vector<Tools> tools;
    std::vector<Hidden> hidden;
    std::vector<Tip> tips;
    std::vector<Frozen> frozen;
    std::vector<Switch> locks;
    std::vector<Picker> pickers;
    // The key caption in `keyBooks`: named `keyName` (else "lblKm"), it
    // says the accepted `keyShown`; in the other books KeyCaption.
    const char* keyName = nullptr;
    QString Check::*keyShown = nullptr;
    unsigned keyBooks = 0;
    // The engine's run of the accepted query. The books of no one account
    // (`everyFormat`) list every format and show no units, hidden when
    // `hideUnits`; the months shown are the dialog's `monthFrom` to
    // `monthTo` as they read, or the query's months.
    Run run = nullptr;
    unsigned everyFormat = 0;
    bool hideUnits = false;
    QComboBox* Cond::*monthFrom = nullptr;
    QComboBox* Cond::*monthTo = nullptr;
    // 总账: the months, the unposted vouchers, the format and `drillArgs`
    // to the book's `drills` entry; nothing without a row unless
    // `drillWithoutRows`, and 期初 (month 0) as month 1 when
    // `openingAsFirstMonth`.
    std::vector<Arg> drillArgs;
    std::vector<Drill> drills;
    bool drillWithoutRows = false;
    bool openingAsFirstMonth = false;
    // The print's header arguments (MorePrintArgs adds what no member
    // says).
    std::vector<PrintArg> printArgs;
    // 定位 of the book (none: 定位 does nothing).
    std::vector<Seek> seeks;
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
  // Runs the accepted condition into the grid with the key caption, the
  // months and the units of its account.
  BookResult Query() override {
    const Check& c = cond_->Accepted();
    const QueryT q = c.query;
    const bool every = Mine(look_.everyFormat);
    return FillBook(
        every ? QString() : q.account,
        [this, &c, &q, every] {
          if (QLabel* key = KeyLabel())
            key->setText(look_.keyShown && Mine(look_.keyBooks) ? c.*look_.keyShown : KeyCaption(c));
          if (look_.monthFrom)
            ShowMonths(((*cond_).*look_.monthFrom)->currentText(), ((*cond_).*look_.monthTo)->currentText());
          else
            ShowMonthRange(q.m1, q.m2);
          if (!every) {
            ShowUnits(q.account);
          } else if (look_.hideUnits) {
            QuantityLabel()->hide();
            ForeignLabel()->hide();
          }
        },
        [this, &q](BookSink& sink, const std::function<bool(qint64)>& progress) {
          return look_.run(Env().Conn(), q, sink, progress);
        });
  }
  // 总账: the book's general ledger (or balance table) with this book's
  // conditions. Answers the arguments handed over (empty when none).
  QVariantMap DrillGeneral() {
    if (Running() || (!look_.drillWithoutRows && Model().rowCount() == 0)) return {};
    const QueryT& q = cond_->Accepted().query;
    QVariantMap args = GeneralArgs(look_.openingAsFirstMonth ? qMax(1, q.m1) : q.m1, q.m2, q.includeUnposted);
    for (const Arg& a : look_.drillArgs) {
      if (!Mine(a.books)) continue;
      if (a.text) {
        args.insert(QLatin1String(a.key), q.*a.text);
      } else {
        const QComboBox* list = (*cond_).*a.list;
        args.insert(QLatin1String(a.key), list ? list->currentIndex() : -1);
      }
    }
    WidgetReporter reporter(this);
    for (const Drill& d : look_.drills) {
      if (!Mine(d.books)) continue;
      if (d.target)
        mdlDrillDownZzMxz::Drill(d.target(), QLatin1String(d.procedure), args,
                                 mdlDrillDownZzMxz::WindowServices(), reporter, this);
      else
        LedgerWindows::Open(QString::fromUtf8(d.window), args, reporter, this);
      break;
    }
    return args;
  }
  void rDrillZZ() override { static_cast<Window*>(this)->DrillGeneral(); }
  // 锁定: the book's switch turned (the button shows it; nothing turns
  // during a run or in a book without one), or the frozen columns of the
  // button's state.
  void Lock() {
    if (look_.locks.empty()) {
      KeyedDetailFrame::rLock();
      return;
    }
    QAction* button = Toolbar()->findChild<QAction*>(QStringLiteral("锁定"));
    const Switch* lock = SwitchOf(look_, book_);
    if (Running() || !lock) {
      if (button) button->setChecked(locked_);
      return;
    }
    locked_ = !locked_;
    const int count = locked_ ? lock->locked : lock->unlocked;
    if (lock->inLayout) {
      mdlBmXm::PrnGridLayout layout = Model().Layout();
      layout.frozenCols = count;
      SetLayout(layout);
    } else {
      auto* frozen = Grid()->findChild<FrozenColumns*>();
      if (!frozen) frozen = new FrozenColumns(Grid());
      frozen->SetCount(count);
    }
    if (button) button->setChecked(locked_);
  }
  void rLock() override { Lock(); }
  // Whether the book's switch is on.
  bool Locked() const { return locked_; }
  // 定位 in a filled book: its seek of the description.
  void rFind() override {
    if (Running() || Model().rowCount() == 0) return;
    for (const Seek& k : look_.seeks)
      if (Mine(k.books)) {
        SeekRow(k.kind, k.column, k.itemClass ? cond_->Accepted().query.*k.itemClass : QString());
        return;
      }
  }

 protected:
  // `cond` (taken by reference so that its book can be read for the other
  // arguments first) becomes the window's.
  KeyedDetailBook(LedgerEnv& env, const Description& look, Keys keys, KeyedDetailRows* model, GridRule grid,
                  const QString& funcId, QWidget* parent, std::unique_ptr<Cond>&& cond)
      : KeyedDetailFrame(
            env, std::move(keys), model,
            [this, grid = std::move(grid), lock = SwitchOf(look, cond->Book())](const QString& style,
                                                                                const QList<int>& saved) {
              mdlBmXm::PrnGridLayout layout = grid(style, saved);
              if (lock && lock->inLayout) layout.frozenCols = locked_ ? lock->locked : lock->unlocked;
              return layout;
            },
            funcId, parent),
        book_(cond->Book()),
        cond_(std::move(cond)),
        look_(look) {
    if constexpr (requires { cond_->MeUsedFlag; }) cond_->MeUsedFlag = true;
    Build(look);
  }
  bool ConfirmChoice() override { return cond_->Confirm(); }
  // The key caption of a run (books with one the description does not
  // say).
  virtual QString KeyCaption(const Check&) const { return {}; }
  // Header arguments of a print no member of the condition gives.
  virtual void MorePrintArgs(const Check&, PrintArgs&) const {}
  PrintArgs PrintArguments() const override {
    const Check& c = cond_->Accepted();
    PrintArgs args;
    for (const PrintArg& a : look_.printArgs)
      if (Mine(a.books)) args.*a.field = a.text ? c.query.*a.text : c.*a.shown;
    MorePrintArgs(c, args);
    return args;
  }
  // Whether a part for `books` is this book's.
  bool Mine(unsigned books) const { return (books & BookBits(book_)) != 0; }
  // The picker named `name` the description gave the book (null when none).
  template <class W>
  W* PickerOf(const char* name) const {
    return qobject_cast<W*>(pickers_.value(QLatin1String(name)));
  }

  const BookT book_;
  const std::unique_ptr<Cond> cond_;
  const Description& look_;

 private:
  static const Switch* SwitchOf(const Description& look, BookT book) {
    for (const Switch& s : look.locks)
      if (s.books & BookBits(book)) return &s;
    return nullptr;
  }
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
    if (look.keyName && Mine(look.keyBooks)) KeyLabel()->setObjectName(QLatin1String(look.keyName));
  }

  QHash<QString, QWidget*> pickers_;
  bool locked_ = false;
};

}  // namespace books
