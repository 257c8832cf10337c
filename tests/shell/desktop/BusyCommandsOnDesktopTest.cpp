// The windows that disable themselves while a command runs (a query, a
// posting, a print, an export), walked on a desktop as a user works in
// them: the window from its program's menu (or reached from the window the
// menu opens), what the user chooses in it, the command clicked; its
// message boxes closed, its printer or file dialog answered. Once the
// command is done the window is in front with the display's focus and the
// clicked button holds the keys (or the box a refusal points at): the key
// that presses it runs the command again, and after that Esc closes the
// window (a menu item's window: its Alt+letter opens its menu). A window that came back enabled without its keys (they stayed
// where Qt put them while it was disabled) lets those keys go nowhere.
// The voucher list of 审核凭证 and 查询凭证 opened twice over (Enter twice, a
// double click twice, Enter on the voucher as it comes) brings up one voucher.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTableWidget>

#include "../WalkAccountSet.h"
#include "DesktopWalk.h"
#include "dept/ui/frmBmDlPrn.h"
#include "posting/ui/frmpost1.h"
#include "support/PlatformInput.h"
#include "voucher/ui/frmPZT.h"
#include "voucher/ui/frmPZprn.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmpzcx.h"

namespace desktopwalk {
namespace {

// What a round of the command ends with.
enum class Ends {
  Message,  // a message box (closed by the walk)
  Print,    // the printer dialog, confirmed: the PDF written
  Export,   // the file dialog answered with a file, then a message box
};

struct BusyCommand {
  const char* name;      // the case's name, and its pictures'
  const char* runMode;   // the program
  const char* bar;       // the menu item that opens the window
  const QMetaObject* window;
  // What the user chooses in the window before the command (none: nothing).
  std::function<void(QWidget*)> choose;
  // The caption of the command's button, or the text of its menu item
  // (the widget that had the keys holds them again after).
  const char* command;
  Ends ends;
  // The windows of a round a user confirms with their 确定 before it ends,
  // by their titles (a list of refusals).
  QStringList confirmed;
  // A text the message a round ends with holds (empty: none is awaited).
  const char* said;
  // What the account set holds besides the walk's lines (none: nothing).
  std::function<void(TestAccountSet&)> prepare = {};
  // The widget the window gives the keys to once the command is done, when
  // not the button clicked (a refusal that points at a box).
  std::function<QWidget*(QWidget*)> holder = {};
  const char* suffix = ".pdf";  // the file written (Ends::Print, Ends::Export)
  // The user's steps from the menu item to the window, when it is not the
  // one the menu item opens; and the steps after it closed, back to the
  // main window.
  std::function<void(ModalSteps&)> reach = {};
  std::function<void(ModalSteps&)> after = {};
  // The key that runs the command again from its button: Enter, or the
  // space bar where the window's buttons leave Enter alone; none for a menu
  // item, whose window is left to the steps after.
  Qt::Key again = Qt::Key_Return;
};

void PrintTo(const BusyCommand& c, std::ostream* os) { *os << c.name; }

// The shown top-level window of `type`, or null.
QWidget* Shown(const QMetaObject& type) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (type.cast(w) && w->isVisible()) return w;
  return nullptr;
}

// The 保存 of the file dialog `w` when a user can click it, else null.
QPushButton* SaveOf(QWidget* w) {
  auto* d = qobject_cast<QFileDialog*>(w);
  auto* box = d ? d->findChild<QDialogButtonBox*>() : nullptr;
  QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
  return save && save->isVisible() && save->isEnabled() ? save : nullptr;
}

// Whether the window `w` of the voucher component (a main window, not
// modal) is on the screen with the keys on a widget of its own.
bool InFrontWithTheKeys(QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  return w && w->isEnabled() && OnScreenWithTheKeys(w) && focus && w->isAncestorOf(focus);
}

// Whether `w` is in front with the keys: a modal window as ModalInFront
// says, the voucher component's main window as InFrontWithTheKeys does.
bool InFront(QWidget* w) { return w && (w->isModal() ? ModalInFront(w) : InFrontWithTheKeys(w)); }

// Two vouchers of the first open month (April: the walk's months are
// closed), neither audited.
void TwoUnauditedVouchers(TestAccountSet& set) {
  for (int no = 1; no <= 2; ++no)
    for (int side = 0; side < 2; ++side)
      set.acc().Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                         "dbill_date, idoc, cbill, cdigest, ccode, md, mc) VALUES (0, 4, '转', 3, ?, ?, ?, "
                         "1, '制单', '转入', ?, ?, ?)"),
          {no, side + 1, QDate(set.year(), 4, 10), side == 0 ? QStringLiteral("4001") : QStringLiteral("6001"),
           side == 0 ? Money::FromFen(5000) : Money(), side == 0 ? Money() : Money::FromFen(5000)});
}

// The shown conditions window of the voucher tasks confirmed, on April
// (the first open month) when `april`, else on what it proposes.
void ConfirmConditions(bool april) {
  auto* w = static_cast<frmpzcx*>(Shown(frmpzcx::staticMetaObject));
  if (april)
    for (QComboBox* months : w->findChildren<QComboBox*>())
      if (months->isVisible() && months->count() > 3 && months->itemText(3).endsWith(QStringLiteral(".04")))
        Pick(months, months->itemText(3));
  platforminput::Click(w->cmdOK);
}

// Closes every shown window but `main`, the modal ones first, until none
// is left (a walk that gave up: the voucher component's windows are not
// all modal, and its task returns once they have gone).
void CloseAllBut(QPointer<QWidget> main) {
  QTimer::singleShot(50, [main] {
    QWidget* modal = QApplication::activeModalWidget();
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != main && !qobject_cast<QMenu*>(w)) shown << w;
    if (shown.isEmpty()) return;
    QWidget* w = modal ? modal : shown.first();
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
    CloseAllBut(main);
  });
}

class BusyCommandsOnDesktop : public DesktopWalk, public ::testing::WithParamInterface<BusyCommand> {
 protected:
  void SetUp() override {
    walkset::DefineMultiColumn(set_);
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    if (GetParam().prepare) GetParam().prepare(set_);
    if (QLatin1String(GetParam().runMode) != QLatin1String(ZwMain::kRunModeLedger))
      StartProgram(QString::fromLatin1(GetParam().runMode));
  }
};

TEST_P(BusyCommandsOnDesktop, AfterTheCommandItsWindowIsInFrontWithTheKeys) {
  const BusyCommand& c = GetParam();
  if (HasFatalFailure()) return;
  const QString name = QString::fromLatin1(c.name);
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name + QString::fromLatin1(c.suffix));
  QFile::remove(pdf);
  const PrintsOverMain prints(main_.get(), c.ends == Ends::Print ? pdf : QString());
  const QString caption = QString::fromUtf8(c.command);
  QPointer<QWidget> window;
  QPointer<QAbstractButton> button;
  QPointer<QWidget> holder;
  QStringList met;
  ModalSteps steps;
  const QString said = QString::fromUtf8(c.said);
  // Whether round `n` of the command has ended: its message said, its
  // dialogs met and its file written n times (the file is removed before
  // the next round).
  const auto ended = [&](int n) {
    const bool dialogs = c.ends == Ends::Print || c.ends == Ends::Export;
    const bool file = c.ends != Ends::Message;
    return (said.isEmpty() || steps.messages.filter(said).size() >= n) && (!dialogs || met.size() >= n) &&
           (!file || QFile::exists(pdf));
  };
  // A round ended: the window in front with the keys where it gives them.
  int rounds = 0;
  const auto roundDone = [&](int n) {
    return [&, n] { return ended(n) && InFront(window) && QApplication::focusWidget() == holder; };
  };
  const auto round = [&](ModalSteps& s) {
    if (c.ends == Ends::Print) s.ThenPrinterDialog(*c.window, met);
    if (c.ends == Ends::Export)
      s.Then(
           "the file dialog with the keys",
           [] {
             auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
             return d && ModalInFront(d);
           },
           [&] {
             auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
             met << d->windowTitle();
             // The file's whole path put into its name box, which has the
             // keys (typed, it would be completed from the folders shown).
             if (auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget())) name->setText(pdf);
           })
          .Then(
              "the file dialog's 保存 enabled for the file",
              [] { return SaveOf(QApplication::activeModalWidget()) != nullptr; },
              [] {
                // The name box's completion list, if it came, closed first.
                if (QWidget* list = QApplication::activePopupWidget()) platforminput::Key(list, Qt::Key_Escape);
              })
          .Then(
              "the completion list gone", [] { return QApplication::activePopupWidget() == nullptr; },
              [] { platforminput::Click(SaveOf(QApplication::activeModalWidget())); });
    for (const QString& title : c.confirmed)
      s.Then(
          "the window " + title.toStdString() + " with the keys",
          [title] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->windowTitle() == title && ModalInFront(m) && ButtonOf(m, QStringLiteral("确定"));
          },
          [] { platforminput::Click(ButtonOf(QApplication::activeModalWidget(), QStringLiteral("确定"))); });
  };
  if (c.reach) c.reach(steps);
  steps.Then(
      "the window with the keys", [&] { return InFront(Shown(*c.window)); },
      [&] {
        window = Shown(*c.window);
        if (c.choose) c.choose(window);
        button = ButtonOf(window, caption);
        QAction* item = button ? nullptr : ActionOf(window, caption);
        if (!button && !item) {
          ADD_FAILURE() << "no " << c.command << " in " << window->windowTitle().toStdString();
          return;
        }
        holder = c.holder ? c.holder(window) : button ? button.data() : QApplication::focusWidget();
        if (button)
          platforminput::Click(button);
        else
          item->trigger();
      });
  round(steps);
  const std::string keys = c.holder                  ? "the box it points at"
                           : c.again == Qt::Key_unknown ? "the widget that had them"
                                                        : c.command;
  const bool again = c.again != Qt::Key_unknown;
  steps.Then("the first round done, the window in front with the keys on " + keys, roundDone(1),
             [&] {
               ++rounds;
               Shot(name + QStringLiteral("_done"));
               if (!again) return;
               QFile::remove(pdf);
               platforminput::Key(window, c.again);
             });
  if (again) {
    round(steps);
    steps.Then("the key's round done, the window in front with the keys on " + keys, roundDone(2),
               [&] {
                 ++rounds;
                 platforminput::Key(window, Qt::Key_Escape);
               });
    steps.Then("the window gone after Esc", [&] { return window.isNull() || !window->isVisible(); });
  }
  if (c.after) c.after(steps);
  // A walk that waits in vain closes the windows it leaves, so that the
  // menu item's act returns.
  steps.seen = [this] {
    CloseAllBut(main_.get());
    return FrontOfTheProgram();
  };
  steps.Run([&] { main_->Bar(QString::fromLatin1(c.bar))->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(rounds, c.again == Qt::Key_unknown ? 1 : 2) << steps.messages.join(QLatin1Char('|')).toStdString();
  if (c.ends == Ends::Print) {
    EXPECT_EQ(met, (QStringList{QStringLiteral("打印"), QStringLiteral("打印")}));
  }
}

const BusyCommand kCommands[] = {
    // A query of a voucher number the month has not.
    {"voucher_query", ZwMain::kRunModeLedger, "barCXPZ", &frmpzcx::staticMetaObject,
     [](QWidget* w) {
       QLineEdit* no = static_cast<frmpzcx*>(w)->txtNo;
       platforminput::Click(no);
       platforminput::Type(w, QStringLiteral("9999"));
     },
     "确认", Ends::Message, {}, "没有符合条件的凭证"},
    // The first voucher of the month's list, queried and shown, exported
    // from its window's 输出; its print window closed, the voucher window
    // is in front with the keys, and its 退出 ends the task.
    {"voucher_export", ZwMain::kRunModeLedger, "barCXPZ", &frmPZprn::staticMetaObject, {}, "输出", Ends::Export, {},
     "输出到文件顺利完成", {}, {}, ".xlsx",
     [](ModalSteps& s) {
       s.Then(
            "the query window with the keys", [] { return ModalInFront(Shown(frmpzcx::staticMetaObject)); },
            [] { platforminput::Click(static_cast<frmpzcx*>(Shown(frmpzcx::staticMetaObject))->cmdOK); })
           .Then(
               "the list filled, with the keys on its first row",
               [] {
                 QWidget* list = Shown(frmPZT::staticMetaObject);
                 QAbstractItemView* rows = list ? GridOf(list) : nullptr;
                 return ModalInFront(list) && rows && rows->currentIndex().isValid() &&
                        QApplication::focusWidget() == rows;
               },
               [] { platforminput::Key(Shown(frmPZT::staticMetaObject), Qt::Key_Return); })
           .Then(
               "the voucher with the keys", [] { return InFrontWithTheKeys(Shown(frmPz::staticMetaObject)); },
               [] { platforminput::Click(ButtonOf(Shown(frmPz::staticMetaObject), QStringLiteral("输出"))); });
     },
     [](ModalSteps& s) {
       s.Then(
           "the voucher in front with the keys", [] { return InFrontWithTheKeys(Shown(frmPz::staticMetaObject)); },
           [] { platforminput::Key(Shown(frmPz::staticMetaObject), Qt::Key_Q, Qt::ControlModifier); });
       s.Then("the voucher gone", [] { return Shown(frmPz::staticMetaObject) == nullptr; });
     },
     // Its buttons take no Enter: the space bar presses the one with the keys.
     Qt::Key_Space},
    // The department multi-column ledger of 6602 printed.
    {"dept_multi_column_print", ZwMain::kRunModeLedger, "barDYBMDLMXZ", &dept::frmBmDlPrn::staticMetaObject,
     [](QWidget* w) {
       auto* prn = static_cast<dept::frmBmDlPrn*>(w);
       // Its few months fill no page, which prints only when asked.
       if (!prn->chkLastPage->isChecked()) platforminput::Click(prn->chkLastPage);
     },
     "打印", Ends::Print, {}, ""},
    // The two vouchers of the month audited together from the voucher
    // window of 审核凭证: the result closed, the keys are where they were,
    // Alt+E opens the window's 审核 menu, and 退出 ends the task.
    {"batch_audit", ZwMain::kRunModeLedger, "barSHPZ", &frmPz::staticMetaObject, {}, "成批审核凭证", Ends::Message,
     {QStringLiteral("成批审核结果表")}, "", TwoUnauditedVouchers, {}, ".pdf",
     [](ModalSteps& s) {
       s.Then(
            "the audit conditions with the keys", [] { return ModalInFront(Shown(frmpzcx::staticMetaObject)); },
            [] { ConfirmConditions(true); })
           .Then(
               "the voucher, or the list of the vouchers, with the keys",
               [] {
                 QWidget* list = Shown(frmPZT::staticMetaObject);
                 QAbstractItemView* rows = list ? GridOf(list) : nullptr;
                 return InFront(Shown(frmPz::staticMetaObject)) ||
                        (ModalInFront(list) && rows && rows->currentIndex().isValid() &&
                         QApplication::focusWidget() == rows);
               },
               [] {
                 // Enter on the list once; the list is gone (it runs modally) by the time its voucher is up.
                 QWidget* list = Shown(frmPZT::staticMetaObject);
                 if (list && !InFront(Shown(frmPz::staticMetaObject))) platforminput::Key(list, Qt::Key_Return);
               });
     },
     [](ModalSteps& s) {
       s.Then(
            "the voucher in front with the keys", [] { return InFront(Shown(frmPz::staticMetaObject)); },
            [] { platforminput::Key(Shown(frmPz::staticMetaObject), Qt::Key_E, Qt::AltModifier); })
           .Then(
               "its 审核 menu opened by Alt+E",
               [] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 return menu && menu->title().startsWith(QStringLiteral("审核"));
               },
               [] { platforminput::Key(QApplication::activePopupWidget(), Qt::Key_Escape); })
           .Then(
               "the menu closed, the voucher in front with the keys",
               [] { return !QApplication::activePopupWidget() && InFront(Shown(frmPz::staticMetaObject)); },
               [] { platforminput::Key(Shown(frmPz::staticMetaObject), Qt::Key_Q, Qt::ControlModifier); })
           .Then("the voucher gone", [] { return Shown(frmPz::staticMetaObject) == nullptr; });
     },
     Qt::Key_unknown},
    // Two vouchers of the first open month, neither audited: the wizard
    // lists why it posts neither, then says there is nothing to post.
    {"posting", ZwMain::kRunModeLedger, "barJIZ", &frmpost1::staticMetaObject,
     [](QWidget* w) { platforminput::Click(ButtonOf(w, QStringLiteral("全选"))); }, "下一步", Ends::Message,
     {QStringLiteral("不能汇总记账凭证")}, "无可记账凭证",
     TwoUnauditedVouchers,
     // The range grid, where the user chooses another range.
     [](QWidget* w) -> QWidget* { return static_cast<frmpost1*>(w)->grdDis; }},
};

// How a user opens the list's voucher twice over: the second press may come
// while the list closes, or once the voucher it opened is up.
enum class Twice {
  Return,             // Enter pressed twice on the list
  DoubleClick,        // the first row double-clicked twice
  ReturnOnTheVoucher  // Enter on the list, then Enter on the voucher as it comes
};

struct ListTwice {
  const char* name;
  const char* bar;  // 审核凭证 or 查询凭证
  Twice how;
};

void PrintTo(const ListTwice& c, std::ostream* os) { *os << c.name; }

class VoucherListOpenedTwice : public DesktopWalk, public ::testing::WithParamInterface<ListTwice> {
 protected:
  void SetUp() override {
    walkset::DefineMultiColumn(set_);
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    TwoUnauditedVouchers(set_);
  }
};

// The list's voucher opened twice over brings up one voucher window, in
// front with the keys, on the row chosen; its 退出 ends the task.
TEST_P(VoucherListOpenedTwice, OneVoucherComesInFrontWithTheKeys) {
  const ListTwice& c = GetParam();
  if (HasFatalFailure()) return;
  const bool audit = QLatin1String(c.bar) == QLatin1String("barSHPZ");
  QString chosen;  // the chosen row's number, as the list shows it
  ModalSteps steps;
  steps
      .Then(
          "the conditions with the keys", [] { return ModalInFront(Shown(frmpzcx::staticMetaObject)); },
          // 审核凭证 looks at April, whose two vouchers are not audited.
          [audit] { ConfirmConditions(audit); })
      .Then(
          "the list filled, with the keys on its first row",
          [] {
            auto* list = static_cast<frmPZT*>(Shown(frmPZT::staticMetaObject));
            QAbstractItemView* rows = list ? GridOf(list) : nullptr;
            return ModalInFront(list) && !list->Filling() && rows && rows->currentIndex().isValid() &&
                   QApplication::focusWidget() == rows;
          },
          [&] {
            auto* list = static_cast<frmPZT*>(Shown(frmPZT::staticMetaObject));
            QAbstractItemView* rows = GridOf(list);
            chosen = list->Model()->index(rows->currentIndex().row(), 1).data().toString();
            const QPointer<QWidget> guard(list);
            switch (c.how) {
              case Twice::Return:
                platforminput::Key(list, Qt::Key_Return);
                if (guard) platforminput::Key(guard, Qt::Key_Return);
                break;
              case Twice::DoubleClick: {
                const QPoint at = rows->visualRect(rows->currentIndex()).center();
                QWidget* viewport = rows->viewport();
                for (int i = 0; i < 2 && guard; ++i)
                  QTest::mouseDClick(list->windowHandle(), Qt::LeftButton, Qt::NoModifier, viewport->mapTo(list, at));
                break;
              }
              case Twice::ReturnOnTheVoucher:
                platforminput::Key(list, Qt::Key_Return);
                break;
            }
          });
  if (c.how == Twice::ReturnOnTheVoucher)
    steps.Then(
        "the voucher shown", [] { return Shown(frmPz::staticMetaObject) != nullptr; },
        [] { platforminput::Key(Shown(frmPz::staticMetaObject), Qt::Key_Return); });
  steps
      .Then(
          "one voucher in front with the keys",
          [] { return InFrontWithTheKeys(Shown(frmPz::staticMetaObject)); },
          [&] {
            int shown = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
              if (qobject_cast<frmPz*>(w) && w->isVisible()) ++shown;
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(Shown(frmPZT::staticMetaObject), nullptr);
            const VouchHead& head = static_cast<frmPz*>(Shown(frmPz::staticMetaObject))->Head();
            EXPECT_EQ(head.csign + QStringLiteral(" - ") + QStringLiteral("%1").arg(head.ino_id, 4, 10, QLatin1Char('0')),
                      chosen);
            platforminput::Key(Shown(frmPz::staticMetaObject), Qt::Key_Q, Qt::ControlModifier);
          })
      .Then("the voucher gone", [] { return Shown(frmPz::staticMetaObject) == nullptr; });
  steps.seen = [this] {
    CloseAllBut(main_.get());
    return FrontOfTheProgram();
  };
  steps.Run([&] { main_->Bar(QString::fromLatin1(c.bar))->trigger(); });
  EXPECT_TRUE(steps.Done()) << steps.messages.join(QLatin1Char('|')).toStdString();
}

const ListTwice kTwice[] = {
    {"audit_return_twice", "barSHPZ", Twice::Return},
    {"audit_double_click_twice", "barSHPZ", Twice::DoubleClick},
    {"audit_return_on_the_voucher", "barSHPZ", Twice::ReturnOnTheVoucher},
    {"query_return_twice", "barCXPZ", Twice::Return},
    {"query_double_click_twice", "barCXPZ", Twice::DoubleClick},
};

INSTANTIATE_TEST_SUITE_P(Lists, VoucherListOpenedTwice, ::testing::ValuesIn(kTwice),
                         [](const ::testing::TestParamInfo<ListTwice>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, BusyCommandsOnDesktop, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<BusyCommand>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace desktopwalk
