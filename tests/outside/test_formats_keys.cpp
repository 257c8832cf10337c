// Keystroke rules of date and voucher-number boxes, as a table and as typed
// into real edit boxes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "outside/YhPubMod.h"
#include "outside/ui/YhPubModUi.h"

namespace {

using YhPubMod::BoxState;

// Checks the two keystroke filters first as plain functions, then through real line edits. Each
// table row pairs a key with a box state, written as text, selected length and caret position, and
// says whether the key passes. The filters answer the key itself when it passes and 0 when it is
// refused, so one comparison covers both outcomes. The last test sends key events to boxes with
// the filters installed and reads the text that remains.
struct KeyCase {
  int key;
  BoxState box;
  bool passes;
};

TEST(DateKeyPress, TenCharactersAtMostUnlessSelected) {
  const KeyCase cases[] = {
      {'5', {QStringLiteral("2025-0"), 0, 6}, true},
      {'-', {QStringLiteral("2025"), 0, 4}, true},
      {'.', {QStringLiteral("2025"), 0, 4}, true},
      {'/', {QStringLiteral("2025"), 0, 4}, true},
      {'a', {QStringLiteral("2025"), 0, 4}, false},
      {' ', {QString(), 0, 0}, false},
      {'1', {QStringLiteral("2025-01-01"), 0, 10}, false},  // an eleventh character
      {YhPubMod::kKeyBack, {QStringLiteral("2025-01-01"), 0, 10}, true},
      {YhPubMod::kKeyEnter, {QStringLiteral("2025-01-01"), 0, 10}, true},
      {YhPubMod::kKeyEsc, {QStringLiteral("2025-01-01"), 0, 10}, true},
      {'1', {QStringLiteral("2025-01-01"), 10, 10}, true},  // whole text selected: replaced
      {'a', {QStringLiteral("2025-01-01"), 10, 10}, false},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(YhPubMod::DateKeyPress(c.key, c.box), c.passes ? c.key : 0)
        << char(c.key) << " on " << c.box.text.toStdString();
  }
}

// The limit is counted in bytes and set to 4 here. A full box still takes Backspace, and takes a
// digit when part of its text is selected.
TEST(NumKeyPress, ByteLimitDigitsAndALeadingMinus) {
  const KeyCase cases[] = {
      {'5', {QStringLiteral("123"), 0, 3}, true},
      {'5', {QStringLiteral("1234"), 0, 4}, false},  // a fifth digit
      {'5', {QStringLiteral("1234"), 2, 4}, true},   // part selected
      {YhPubMod::kKeyBack, {QStringLiteral("1234"), 0, 4}, true},
      {'.', {QStringLiteral("12"), 0, 2}, false},
      {'a', {QStringLiteral("12"), 0, 2}, false},
      {'-', {QStringLiteral("12"), 0, 0}, false},  // negatives not allowed by default
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(YhPubMod::NumKeyPress(c.key, c.box, 4), c.passes ? c.key : 0)
        << char(c.key) << " on " << c.box.text.toStdString();
  }
  // The fifth argument, false, lets negatives in; the table above leaves it at its default, which
  // refuses them.
  EXPECT_EQ(YhPubMod::NumKeyPress('-', {QStringLiteral("12"), 0, 0}, 4, false), '-');
  EXPECT_EQ(YhPubMod::NumKeyPress('-', {QStringLiteral("12"), 0, 1}, 4, false), 0);   // not at the start
  // The text has three bytes, so the limit of 4 is not what refuses this key.
  EXPECT_EQ(YhPubMod::NumKeyPress('-', {QStringLiteral("-12"), 0, 0}, 4, false), 0);  // one minus only
  // Chinese text counts two bytes towards the limit.
  EXPECT_EQ(YhPubMod::ByteLen(QStringLiteral("凭证")), 4);
  // Two characters already fill the four bytes, so a limit counted in characters would wrongly let
  // this digit in.
  EXPECT_EQ(YhPubMod::NumKeyPress('1', {QStringLiteral("凭证"), 0, 2}, 4), 0);
}

TEST(KeyFilters, TypingIntoBoxesDropsRefusedKeys) {
  QLineEdit date;
  YhPubMod::InstallDateKeyFilter(&date);
  // The x is no date character and the 9 would be the eleventh, so ten characters stay.
  QTest::keyClicks(&date, QStringLiteral("2025-01-01x9"));
  EXPECT_EQ(date.text().toStdString(), "2025-01-01");
  QTest::keyClick(&date, Qt::Key_Backspace);
  EXPECT_EQ(date.text().toStdString(), "2025-01-0");
  date.selectAll();
  QTest::keyClicks(&date, QStringLiteral("2"));
  EXPECT_EQ(date.text().toStdString(), "2");

  QLineEdit number;
  YhPubMod::InstallNumKeyFilter(&number, 4, false);
  // The minus, 1 and 2 pass, the point is refused, 3 makes four bytes, and 4 and 5 no longer fit.
  QTest::keyClicks(&number, QStringLiteral("-12.345"));
  EXPECT_EQ(number.text().toStdString(), "-123");
}

}  // namespace
