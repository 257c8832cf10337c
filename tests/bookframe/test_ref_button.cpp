// The reference button of a code box: F2 in the box clicks it with the focus
// on it, other keys reach the box, and the button stays out of the tab
// order; the filter of a button that went does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "bookframe/ui/RefButton.h"

TEST(RefButton, F2InTheBoxClicksTheButtonAndOtherKeysReachTheBox) {
  QWidget owner;
  auto* box = new QLineEdit(&owner);
  QToolButton* ref = mdlBmXm::RefButton(box, QStringLiteral("cmdBmRef"), &owner);
  auto* row = new QHBoxLayout(&owner);
  row->addWidget(box);
  row->addWidget(ref);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  int clicks = 0;
  bool focusedFirst = false;
  QObject::connect(ref, &QToolButton::clicked, [&] {
    ++clicks;
    focusedFirst = ref->hasFocus() || QApplication::focusWidget() == ref;
  });
  EXPECT_EQ(ref->objectName(), QStringLiteral("cmdBmRef"));
  EXPECT_EQ(ref->text(), QStringLiteral("…"));
  EXPECT_EQ(ref->focusPolicy(), Qt::NoFocus);
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("01"));
  EXPECT_EQ(box->text(), QStringLiteral("01"));
  EXPECT_EQ(clicks, 0);
  QTest::keyClick(box, Qt::Key_F2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(box->text(), QStringLiteral("01")) << "F2 is the button's, not the box's";

  EXPECT_TRUE(focusedFirst) << "the focus moves to the button before its click";

  // A button of its own, not made by RefButton, clicked the same way.
  QToolButton other(&owner);
  mdlBmXm::F2Clicks(box, &other);
  int otherClicks = 0;
  QObject::connect(&other, &QToolButton::clicked, [&] { ++otherClicks; });
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F2);
  EXPECT_EQ(otherClicks, 1);
  // A button gone leaves its filter inert.
  delete ref;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F2);
  EXPECT_EQ(clicks, 1);
}
