// Opening an auxiliary detail-ledger window (department, individual ...)
// the two ways the program does: from its menu item (the condition dialog
// first, or the open window's dialog again) and from a drill, which hands
// the conditions over by name and opens the window filled without its
// dialog. One template for every keyed book's window and dialog pair
// (department, individual and project detail ledgers).
//
// Window offers: static Window* OpenWindow(Book); bool Running();
// Cond& Conditions() with SetFrom(args) and bool Confirm(); Query();
// AskConditions(); ApplyFormat(text); and the constructor
// (LedgerEnv&, std::unique_ptr<Cond>, function id). Cond is a QDialog made
// by (LedgerEnv&, Book, owner); the window it goes to is its one owner
// (NewConditionedWindow), not `owner`, which may close first.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

class LedgerEnv;

namespace books {

// A dialog that found nothing to choose from (a project book without a
// project class: said when it was made) opens no window.
template <class Cond>
bool NothingToChoose(const Cond& cond) {
  if constexpr (requires { cond.NoXmClassFlag; })
    return cond.NoXmClassFlag;
  else
    return false;
}

// A drill: args carry the selection ("SelKmCode" ...), "bookFormat", the
// month label's whole text where the drill gives it ("monthCaption") and
// the "funcId" the drill router took ("" when the window is open); without
// one the drill takes `bookId` itself. A refused condition (said by the
// dialog) opens nothing and gives the id back.
template <class Window, class Cond, class Book>
QWidget* DrillKeyedBook(LedgerEnv& env, Book book, const QString& bookId, const QVariantMap& args,
                        QWidget* owner, const Placer& place) {
  const bool routed = args.contains(QStringLiteral("funcId"));
  QString id = args.value(QStringLiteral("funcId")).toString();
  Window* w = Window::OpenWindow(book);
  if (w && !id.isEmpty()) ZwMain::CheckTask(id, 0);  // the open window holds it already
  if (w && w->Running()) return w;
  const bool created = !w;
  if (created) {
    // A window the drill opens holds the book's function like one the menu
    // opens.
    if (!routed) {
      id = bookId;
      if (!ZwMain::CheckTask(id, -1)) return nullptr;
    }
    auto cond = std::make_unique<Cond>(env, book, owner);
    if (NothingToChoose(*cond)) {
      if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
      return nullptr;
    }
    w = NewConditionedWindow<Window>(env, std::move(cond), id);
    PlaceWindow(w, place);
  }
  w->Conditions().SetFrom(args);
  if (!w->Conditions().Confirm()) {
    // A window made for the drill goes again, with its function.
    if (created) w->close();
    return created ? nullptr : w;
  }
  w->Query();
  if (args.contains(QStringLiteral("bookFormat")))
    w->ApplyFormat(args.value(QStringLiteral("bookFormat")).toString());
  // A drill that says its months itself (a row of no month has no month's
  // text in the dialog's lists) puts its own caption over the dialog's.
  if (args.contains(QStringLiteral("monthCaption")))
    w->ShowMonthCaption(args.value(QStringLiteral("monthCaption")).toString());
  // An open window drilled into again comes to the front, frame and all.
  ZwMain::FrontWindow(w);
  return w;
}

// From the menu: args carry the "funcId" the launcher took ("" when none).
// An open window shows its dialog again (the id given back: the window
// holds it); a cancelled dialog gives the id back and opens nothing.
template <class Window, class Cond, class Book>
QWidget* OpenKeyedBookFromMenu(LedgerEnv& env, Book book, const QVariantMap& args, QWidget* owner,
                               const Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (Window* open = Window::OpenWindow(book)) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    open->AskConditions();
    return open;
  }
  auto cond = std::make_unique<Cond>(env, book, owner);
  if (NothingToChoose(*cond) || cond->exec() != QDialog::Accepted) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    return nullptr;
  }
  auto* w = NewConditionedWindow<Window>(env, std::move(cond), id);
  PlaceWindow(w, place);
  w->Query();
  return w;
}

// A drill when `args` carry one of `drillKeys` ("SelKmCode" ...; the book's
// own function `bookId` unless the router took one), else from the menu.
template <class Window, class Cond, class Book>
QWidget* OpenKeyedBook(LedgerEnv& env, Book book, const QString& bookId, const QStringList& drillKeys,
                       const QVariantMap& args, QWidget* owner, const Placer& place) {
  for (const QString& key : drillKeys)
    if (args.contains(key)) return DrillKeyedBook<Window, Cond>(env, book, bookId, args, owner, place);
  return OpenKeyedBookFromMenu<Window, Cond>(env, book, args, owner, place);
}

// Registers each of `books` with LedgerWindows under its title: `open(env,
// book, args, owner, place)` once `env` answers the environment (null
// before login).
template <class Book, class Open>
void RegisterKeyedBooks(std::initializer_list<Book> books, QString (*title)(Book),
                        std::function<LedgerEnv*()> env, const Placer& place, Open open) {
  for (Book book : books)
    LedgerWindows::Register(title(book), [env, place, book, open](const QVariantMap& args, QObject* owner) {
      if (LedgerEnv* e = env()) open(*e, book, args, qobject_cast<QWidget*>(owner), place);
    });
}

// The opener of a family of keyed detail books (Window and its dialog
// Cond, one class each for every book of the family): `books` registered
// under their `title`, each opened from its menu item or, args carrying
// one of `drillKeys`, by a drill, which without the router's id takes the
// book's own function (`funcId`, or `ownId` where the environment says
// it).
template <class Window, class Cond, class Book>
struct KeyedDetailOpener {
  std::vector<Book> books;
  QString (*title)(Book);
  QStringList drillKeys;
  QString (*funcId)(Book) = nullptr;
  QString (*ownId)(LedgerEnv& env, Book book) = nullptr;

  QWidget* operator()(LedgerEnv& env, Book book, const QVariantMap& args, QWidget* owner,
                      const Placer& place) const {
    return OpenKeyedBook<Window, Cond>(env, book, ownId ? ownId(env, book) : funcId(book), drillKeys, args,
                                       owner, place);
  }
  // Registers the books with LedgerWindows; `env` answers the environment
  // (null before login).
  void Register(std::function<LedgerEnv*()> env, const Placer& place) const {
    for (Book book : books)
      LedgerWindows::Register(title(book),
                              [open = *this, env, place, book](const QVariantMap& args, QObject* owner) {
                                if (LedgerEnv* e = env())
                                  open(*e, book, args, qobject_cast<QWidget*>(owner), place);
                              });
  }
};

// Registers the modal batch print `Dialog` (made by (LedgerEnv&, owner))
// as `title`: shown unless it found nothing to choose from (said when it
// was made), the launcher's "funcId" given back when it closes.
template <class Dialog>
void RegisterBatchPrint(const QString& title, std::function<LedgerEnv*()> env) {
  LedgerWindows::Register(title, [env](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) {
      Dialog dlg(*e, qobject_cast<QWidget*>(owner));
      if (!NothingToChoose(dlg)) dlg.exec();
    }
    if (const QString id = args.value(QStringLiteral("funcId")).toString(); !id.isEmpty())
      ZwMain::CheckTask(id, 0);
  });
}

}  // namespace books
