// A key sent to a window that a step run between its press and release
// closes: the walks' later steps run while a key is still being sent (the
// events run after each press), and a voucher closed by Ctrl+Q while Alt+E
// was still being released left the rest of Alt+E to a deleted window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "support/PlatformInput.h"

namespace {

// A window that goes (deleted) once the Alt of a key has been pressed on it.
class GoesOnAlt : public QWidget {
 public:
  QStringList* keys;
  explicit GoesOnAlt(QStringList* k) : keys(k) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    *keys << QKeySequence(e->key()).toString();
    if (e->key() == Qt::Key_Alt) QTimer::singleShot(0, this, [this] { delete this; });
  }
};

TEST(KeyToAClosingWindow, TheRestOfTheKeyGoesNowhere) {
  QStringList keys;
  auto* w = new GoesOnAlt(&keys);
  const QPointer<QWidget> alive(w);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->activateWindow();
  w->setFocus();
  platforminput::Key(w, Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(keys, QStringList{QStringLiteral("Alt")});
}

}  // namespace
