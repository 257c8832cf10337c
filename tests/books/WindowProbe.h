// Reading a book window as a user sees it: a command by its caption and the
// captions of the columns that stay in place.
#pragma once

#include <QAction>
#include <QStringList>
#include <QTableView>

#include "books/ui/BookWindow.h"

namespace bookstest {

// The window's command captioned `text` (toolbar or menu); null when none.
inline QAction* ActionOf(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

inline QStringList FrozenCaptions(books::BookWindow& w) {
  QStringList out;
  for (int c = 0; c < w.Model().columnCount(); ++c)
    if (!w.Frozen()->View()->isColumnHidden(c)) out << w.Model().Caption(c);
  return out;
}

}  // namespace bookstest
