// The pre-printed family of module ZwMain and its self-defined paper sizes.
#include <gtest/gtest.h>

#include <QHash>
#include <stdexcept>

#include "bookframe/ZwMainBooks.h"
#include "outside/ProgramState.h"

namespace {

// Checks how the configured family name becomes a number and how a Y5 family also loads two paper
// sizes into ProgramState. GetTdFormatFrom reads its options through a callable, so a hash can
// take the place of the database. An unknown name and a failed read both answer 7.
TEST(TdFormat, FamiliesMapToTheirCodesAndUnknownToSeven) {
  const QStringList names{"《帐簿套打格式》", "岚禾7.0连续套打", "岚禾7.0非连续套打", "上海连续套打",
                          "上海非连续套打",   "岚禾Y5连续套打",  "岚禾Y5非连续套打"};
  // The position in the list is the expected code, so the order of the names matters.
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(ZwMain::TdFormatCode(names[i]), i);
  EXPECT_EQ(ZwMain::TdFormatCode(""), 7);
  EXPECT_EQ(ZwMain::TdFormatCode("岚禾6.0连续套打"), 7);
}

TEST(TdFormat, Y5FamilySetsTheSelfDefinedSizesHeightFirst) {
  QHash<QString, QString> opts{{"sTDBM", "岚禾Y5连续套打"},
                               {"cY5SelfDefineSize", "3830,2930"},
                               {"cY5SelfDefineSize1", "3120,2032"},
                               {"cY5SelfDefineSize2", "3720,2540"}};
  ProgramState state;
  // Each size reads height, then width: "3120,2032" gives height 3120 and width 2032.
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }, state), 5);
  EXPECT_EQ(state.selfDef1Height, 3120);
  EXPECT_EQ(state.selfDef1Width, 2032);
  EXPECT_EQ(state.selfDef2Height, 3720);
  EXPECT_EQ(state.selfDef2Width, 2540);
}

TEST(TdFormat, ErrorsNeverAnswerAY5Family) {
  QHash<QString, QString> opts{{"sTDBM", "岚禾Y5非连续套打"},
                               {"cY5SelfDefineSize", "3830,2930"},
                               {"cY5SelfDefineSize1", "3120;2032"},
                               {"cY5SelfDefineSize2", "3720,2540"}};
  ProgramState state;
  // The name alone would give 6, but the semicolon leaves the first size without two numbers.
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }, state), 7);
  opts.remove("cY5SelfDefineSize1");
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }, state), 7);
  // The exception must end inside the function and become 7, not reach the caller.
  EXPECT_EQ(
      ZwMain::GetTdFormatFrom([](const QString&) -> QString { throw std::runtime_error("db gone"); }, state),
      7);
}

}  // namespace
