// A window's menu item chosen again while the window is open behind another,
// in each of the four programs: window A opened from its item, window B from
// another over it, then A's item once more. The screen then shows A (for
// the books whose launcher asks the conditions again, A's condition form
// first, confirmed), active, on top, focused and painted; the main window's
// title names A; no window came or went, and every function the session
// holds has one holder.
#include <ostream>

#include "desktop/DesktopWalk.h"
#include "outside/LoginSession.h"

namespace desktopwalk {
namespace {

// What a launcher does when it finds its window loaded.
enum class Again {
  Front,   // brings the window to the front, asking nothing
  Dialog,  // shows the window's condition form again, then the window
};

struct AgainCase {
  const char* program;  // glcash, glmain, glparty, glproj
  const char* a;        // the item chosen again
  const char* b;        // the item whose window comes over A's
  Again again;
};

void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.program << ' ' << c.a << " under " << c.b; }

const char* RunModeOf(const char* program) {
  const QString p = QString::fromLatin1(program);
  if (p == QLatin1String("glcash")) return ZwMain::kRunModeCash;
  if (p == QLatin1String("glparty")) return ZwMain::kRunModeParty;
  if (p == QLatin1String("glproj")) return ZwMain::kRunModeProject;
  return ZwMain::kRunModeLedger;
}

// What the forms of an item need typed for the test set's lines to show: the
// department and the person, the customer or supplier and its account, the
// project.
QMap<QString, QString> TypedFor(const QString& bar) {
  if (bar.startsWith(QLatin1String("barDWWLYEB1")) || bar.startsWith(QLatin1String("barDWWLYEB2")))
    return {{QStringLiteral("Combkm"), QStringLiteral("1122")}};
  if (bar.startsWith(QLatin1String("barGYSYEB1")) || bar.startsWith(QLatin1String("barGYSYEB2")))
    return {{QStringLiteral("Combkm"), QStringLiteral("2202")}};
  // The clearing asks for the customer or supplier.
  if (bar == QLatin1String("barDWWLLQ") || bar == QLatin1String("barGYSLQ"))
    return {{QStringLiteral("txtKH"), QStringLiteral("001")}};
  // The category detail ledger asks for the project account and category.
  if (bar == QLatin1String("barXMFLMXZ"))
    return {{QStringLiteral("cboKm"), QStringLiteral("1604")}, {QStringLiteral("txtXmFL"), QStringLiteral("01")}};
  if (bar == QLatin1String("barDWWLCKD") || bar == QLatin1String("barGYSCKD"))
    return {{QStringLiteral("Txtkh"), QStringLiteral("001")}};
  if (bar == QLatin1String("barXMSLZZ") || bar == QLatin1String("barXMXMMXZ") || bar == QLatin1String("barXMSLMXZ"))
    return {{QStringLiteral("txtXm"), QStringLiteral("001")}};
  if (bar.startsWith(QLatin1String("barBM")) || bar.startsWith(QLatin1String("barGR")))
    return {{QStringLiteral("txtBm"), QStringLiteral("01")},     {QStringLiteral("txtBm1"), QStringLiteral("01")},
            {QStringLiteral("txtBM"), QStringLiteral("01")},     {QStringLiteral("txtDept"), QStringLiteral("01")},
            {QStringLiteral("txtPerson"), QStringLiteral("001")}};
  return {};
}

// The button that confirms an item's form, where it is not 确定.
QStringList ButtonsFor(const QString& bar) {
  if (bar == QLatin1String("barPZHZ")) return {QStringLiteral("汇总")};
  return {QStringLiteral("确定"), QStringLiteral("确认")};
}

class ItemAgainTest : public DesktopWalk, public ::testing::WithParamInterface<AgainCase> {
 protected:
  // The item's window, its form answered, in front; null (a failure) when
  // none came.
  QMdiSubWindow* Open(const char* bar) {
    QAction* item = main_->Bar(QString::fromLatin1(bar));
    EXPECT_TRUE(item && item->isVisible() && item->isEnabled()) << bar << " is not offered";
    if (!item || !item->isVisible() || !item->isEnabled()) return nullptr;
    const QString name = QString::fromLatin1(bar);
    QMdiSubWindow* w = NewFrameAfter([item] { item->trigger(); }, ButtonsFor(name), kWaitMs, TypedFor(name));
    if (w) {
      EXPECT_EQ(FrontBecomes(TitleOf(w)), TitleOf(w).toStdString()) << bar << " opened";
    }
    return w;
  }
  // The function ids the session holds with their holders.
  QStringList Holders() {
    QStringList out;
    for (const QString& id : programlogin::HeldTasks(set_))
      out << id + QLatin1Char('x') + QString::number(ZwMain::gLoginSession->TaskHolders(id));
    return out;
  }
  // The titles of the child windows shown, in the order they were made.
  QStringList Titles() const {
    QStringList out;
    for (QMdiSubWindow* f : Frames()) out << TitleOf(f);
    return out;
  }
};

TEST_P(ItemAgainTest, TheWindowComesBackInFront) {
  const AgainCase& c = GetParam();
  StartProgram(QString::fromLatin1(RunModeOf(c.program)));
  if (HasFatalFailure()) return;
  // The program's title, as its start sets it: a maximised child adds its own.
  main_->setWindowTitle(ZwMain::gTitle + QStringLiteral("V1.0"));
  QMdiSubWindow* a = Open(c.a);
  ASSERT_NE(a, nullptr);
  const QString title = TitleOf(a);
  QMdiSubWindow* b = Open(c.b);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(TitleOf(b), title);
  const QStringList held = Holders(), titles = Titles();

  QAction* item = main_->Bar(QString::fromLatin1(c.a));
  QStringList forms;
  {
    FormAnswerer answer(ButtonsFor(QString::fromLatin1(c.a)));
    answer.typed = TypedFor(QString::fromLatin1(c.a));
    item->trigger();
    EXPECT_EQ(FrontBecomes(title), title.toStdString()) << "seen: " << FrontOfTheProgram();
    forms = answer.met;
    EXPECT_TRUE(answer.messages.isEmpty()) << answer.messages.join(QLatin1Char('/')).toStdString();
  }
  Shot(QStringLiteral("item_again_%1_%2").arg(QString::fromLatin1(c.program), QString::fromLatin1(c.a)));
  if (c.again == Again::Front)
    EXPECT_TRUE(forms.isEmpty()) << "a form came: " << forms.join(QLatin1Char('/')).toStdString();
  else
    EXPECT_FALSE(forms.isEmpty()) << "the condition form did not come again";
  EXPECT_TRUE(main_->windowTitle().endsWith(QStringLiteral("[%1]").arg(title)))
      << "the main title reads " << main_->windowTitle().toStdString();
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && (focus == main_->MdiArea()->activeSubWindow() ||
                        main_->MdiArea()->activeSubWindow()->isAncestorOf(focus)))
      << "the keys go to " << (focus ? focus->metaObject()->className() : "nothing");
  // The same windows, the same functions, each held once.
  EXPECT_EQ(Titles(), titles);
  EXPECT_EQ(Holders(), held);
  for (const QString& h : Holders()) EXPECT_TRUE(h.endsWith(QLatin1String("x1"))) << "held twice: " << h.toStdString();
  ExpectExitEndsAll();
}

// Every window-kind menu item of each program whose window can be open
// while another comes over it.
const AgainCase kCases[] = {
    // The cash program: the journals, the fund report and the cashier windows.
    {"glcash", "barXJRJZ", "barYHRJZ", Again::Front},
    {"glcash", "barYHRJZ", "barXJRJZ", Again::Front},
    {"glcash", "barZJRB", "barXJRJZ", Again::Front},
    {"glcash", "barYHDZD", "barXJRJZ", Again::Front},
    {"glcash", "barYHDZGD", "barXJRJZ", Again::Front},
    {"glcash", "barYETJB", "barXJRJZ", Again::Front},
    {"glcash", "barCXDZ", "barXJRJZ", Again::Front},
    {"glcash", "barCQWDSJ", "barXJRJZ", Again::Front},
    {"glcash", "barZPDJB1", "barXJRJZ", Again::Front},
    // The general ledger: the books held by the launcher, the voucher
    // summary, and the department and person books.
    {"glmain", "barZZ", "barYEB", Again::Front},
    {"glmain", "barYEB", "barZZ", Again::Front},
    {"glmain", "barMXZ", "barBMKMMXZ", Again::Front},
    {"glmain", "barXSZ", "barZZ", Again::Front},
    {"glmain", "barRJZ", "barZZ", Again::Front},
    {"glmain", "barRBB", "barZZ", Again::Front},
    {"glmain", "barPZHZ", "barZZ", Again::Front},
    {"glmain", "barBMKMZZ", "barZZ", Again::Dialog},
    {"glmain", "barBMBMZZ", "barZZ", Again::Dialog},
    {"glmain", "barBMSLZZ", "barZZ", Again::Dialog},
    {"glmain", "barBMKMMXZ", "barZZ", Again::Dialog},
    {"glmain", "barBMBMMXZ", "barZZ", Again::Dialog},
    {"glmain", "barBMSLMXZ", "barZZ", Again::Dialog},
    {"glmain", "barBMDLMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRKMYEB", "barZZ", Again::Dialog},
    {"glmain", "barGRBMYEB", "barZZ", Again::Dialog},
    {"glmain", "barGRGRYEB", "barZZ", Again::Dialog},
    {"glmain", "barGRSLYEB", "barZZ", Again::Dialog},
    {"glmain", "barGRKMMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRBMMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRGRMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRSLMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRDLMXZ", "barZZ", Again::Dialog},
    {"glmain", "barGRWLQL", "barZZ", Again::Dialog},
    {"glmain", "barGRWLCKD", "barZZ", Again::Dialog},
    {"glmain", "barGRWLZLFX", "barZZ", Again::Dialog},
    // The partner program: its books and tools ask their conditions again.
    {"glparty", "barDWWLYEB1", "barDWWLMXZ1", Again::Dialog},
    {"glparty", "barDWWLYEB2", "barDWWLMXZ1", Again::Dialog},
    {"glparty", "barDWWLYEB6", "barDWWLMXZ1", Again::Dialog},
    {"glparty", "barDWWLYEB7", "barDWWLMXZ1", Again::Dialog},
    {"glparty", "barDWWLYEB8", "barDWWLMXZ1", Again::Dialog},
    {"glparty", "barDWWLMXZ1", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLMXZ2", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLMXZ6", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLMXZ7", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLMXZ8", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLZLFX", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLLQ", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barDWWLCKD", "barDWWLYEB6", Again::Dialog},
    {"glparty", "barGYSYEB1", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSYEB2", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSMXZ1", "barGYSYEB1", Again::Dialog},
    {"glparty", "barGYSMXZ2", "barGYSYEB1", Again::Dialog},
    {"glparty", "barGYSZLFX", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSCKD", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSLQ", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSYEB6", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSYEB7", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSYEB8", "barGYSMXZ1", Again::Dialog},
    {"glparty", "barGYSMXZ6", "barGYSYEB1", Again::Dialog},
    {"glparty", "barGYSMXZ7", "barGYSYEB1", Again::Dialog},
    {"glparty", "barGYSMXZ8", "barGYSYEB1", Again::Dialog},
    // The project program: every project book asks its conditions again.
    {"glproj", "barXMKMZZ", "barXMXMMXZ", Again::Dialog},
    {"glproj", "barXMXMZZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMSLZZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMFLZZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMKMMXZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMXMMXZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMSLMXZ", "barXMKMZZ", Again::Dialog},
    {"glproj", "barXMFLMXZ", "barXMKMZZ", Again::Dialog},
};

INSTANTIATE_TEST_SUITE_P(EveryWindowItem, ItemAgainTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AgainCase>& info) {
                           return std::string(info.param.program) + "_" + info.param.a;
                         });

}  // namespace
}  // namespace desktopwalk
