// A clearing window's toolbar pressed as a user presses it (header only).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>

#include "outside/DbConnection.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintUi.h"
#include "support/ModalAnswer.h"
#include "support/PreviewWatch.h"

// The button `key` (its object name) of the window's toolbar "Toolbar1".
inline QAction* ToolOf(QWidget* window, const char* key) {
  auto* bar = window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  QAction* a = bar ? bar->findChild<QAction*>(QString::fromLatin1(key)) : nullptr;
  EXPECT_NE(a, nullptr) << key;
  return a;
}

// Presses `key`; the modal window it opens is answered by `answer`. False
// when none came.
inline bool PressAnswered(QWidget* window, const char* key, std::function<void(QWidget*)> answer) {
  auto watch = WhenRefShows(std::move(answer));
  if (QAction* a = ToolOf(window, key)) a->trigger();
  return watch->shown;
}

// The lines an automatic clearing marked: their mark is the month of the
// clearing.
inline int AutoCleared(DbConnection& conn) {
  return conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson BETWEEN 1 AND 12"))
      .toInt();
}

// Presses the preview button `key` with the program's own print windows: a
// shown preview of one page while the press runs, its picture in `shot`.
inline void ExpectOnePagePreview(QWidget* window, TablePrintControl& ctl, const char* key,
                                 const QString& shot) {
  PrintUi ui(window);
  ctl.SetUi(&ui);
  const SeenPreview seen = PressPreview([&] { ToolOf(window, key)->trigger(); }, shot);
  ctl.SetUi(nullptr);
  EXPECT_TRUE(seen.visible) << "no preview while the press ran";
  EXPECT_EQ(seen.pane, QStringLiteral("页数：1/1"));
}
