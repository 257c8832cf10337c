// Presses a 预览 and looks at the preview it opens while the press runs: the
// preview window, shown, with its page pane ("页数：1/2"), a screenshot once
// the preview is up and active, then closed as the user would. A preview
// that is not there while the press runs (a modeless one shut as its
// control goes) is not seen.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QString>
#include <functional>

#include "printctl/ui/CPreview.h"
#include "printctl/ui/PrintUi.h"
#include "support/ModalAnswer.h"
#include "support/ShownShot.h"

struct SeenPreview {
  bool came = false;     // a preview window was up while the press ran
  bool visible = false;  // it was shown
  QString pane;          // its page pane
  // The pages it offered: the number after the "/" of the pane.
  int Pages() const { return pane.section(QLatin1Char('/'), -1).toInt(); }
};

inline SeenPreview PressPreview(const std::function<void()>& press, const QString& shot = {}) {
  SeenPreview seen;
  // The watch holds `seen`: it ends with this step, before `seen` goes.
  auto watch = WhenShows<CPreview>([&seen, shot](CPreview* frame) {
    seen.came = true;
    seen.visible = frame->isVisible();
    seen.pane = frame->PagePane();
    if (!shot.isEmpty()) {
      EXPECT_TRUE(SaveShownShot(frame, shot)) << "the preview did not come: " << shot.toStdString();
    }
    frame->close();
  });
  press();
  return seen;
}

// A book window's 预览 with the program's own print windows: while the press
// runs, a shown preview of one page. `W` has SetPrintUi and Tool (the book
// windows' toolbar).
template <typename W>
void ExpectOnePagePreview(W* window, const QString& shot) {
  PrintUi ui(window);
  window->SetPrintUi(&ui);
  const SeenPreview seen = PressPreview([window] { window->Tool(QStringLiteral("预览"))->trigger(); }, shot);
  window->SetPrintUi(nullptr);
  EXPECT_TRUE(seen.came) << "no preview while the press ran";
  EXPECT_TRUE(seen.visible);
  EXPECT_EQ(seen.pane, QStringLiteral("页数：1/1"));
}
