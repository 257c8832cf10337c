// Shared pieces of the clearing and dunning windows; see frmGrQlShared.h.
#include "individual/ui/frmGrQlShared.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/ui/ReVivoPrintGrid.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

// Builds the frame the clearing-style windows stand in and does the work behind their shared
// buttons and keys. BuildListFrame makes the toolbar, heading, grid and information label, and the
// window then fills them. PrintList and DataOutList read the finished grid through a
// ReVivoPrintGrid, so they put out what it holds at that moment. PickDept and PickPerson write the
// chosen names back into the condition boxes, and OnF2 ties such a pick to a key. WindowKey relies
// on the object names AddTools gave the toolbar's actions.
void RestoreCaptions(QToolBar* bar) {
  // Separators are actions of the bar too, but carry no "caption" property, so the test passes
  // over them.
  for (QAction* a : bar->actions())
    if (a->property("caption").isValid()) a->setText(a->property("caption").toString());
}

ListFrame BuildListFrame(QWidget* window, const QString& heading) {
  ListFrame f;
  window->setWindowTitle(heading);
  // Closing the window deletes it, and the widgets in the answered ListFrame go with it, so none
  // of those pointers may be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  PubMod1::SetFormIcon(window);
  auto* top = new QVBoxLayout(window);
  f.toolbar = new QToolBar(window);
  f.toolbar->setObjectName(QStringLiteral("Toolbar1"));
  f.toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  top->addWidget(f.toolbar);
  auto* band = new QWidget(window);
  band->setObjectName(QStringLiteral("Picture2"));
  f.title = new QGridLayout(band);
  f.heading = new QLabel(heading, band);
  f.heading->setObjectName(QStringLiteral("lblHeader"));
  QFont font = f.heading->font();
  font.setPointSize(font.pointSize() + 6);
  font.setBold(true);
  f.heading->setFont(font);
  f.heading->setAlignment(Qt::AlignCenter);
  // The heading spans six columns of row 0, and column 4 takes the spare width, so captions in the
  // rows below stay together at the left.
  f.title->addWidget(f.heading, 0, 0, 1, 6);
  f.title->setColumnStretch(4, 1);
  top->addWidget(band);
  f.grid = new ReVivo(window);
  f.grid->setObjectName(QStringLiteral("kvGrdDis"));
  top->addWidget(f.grid, 1);
  f.info = new QLabel(window);
  f.info->setObjectName(QStringLiteral("lblInfo"));
  top->addWidget(f.info);
  window->resize(1000, 620);
  return f;
}

namespace {

// Records the control's code of each ledger it hands on.
class CodeOutput : public mdlBmXmPrint::LedgerOutput {
 public:
  // `inner` may be null, in which case the base class does the preview or print. It is not owned
  // and must outlive this object.
  explicit CodeOutput(mdlBmXmPrint::LedgerOutput* inner) : inner_(inner) {}
  int Preview(TablePrintControl& ctl) override {
    return code = inner_ ? inner_->Preview(ctl) : LedgerOutput::Preview(ctl);
  }
  int Print(TablePrintControl& ctl) override {
    return code = inner_ ? inner_->Print(ctl) : LedgerOutput::Print(ctl);
  }
  int code = 0;

 private:
  mdlBmXmPrint::LedgerOutput* inner_;
};

}  // namespace

int PrintList(LedgerEnv& env, TablePrintControl& ctl, const ReVivo& grid, const QString& key, int action,
              const QString& heading, const QString& line, const mdlBmXmPrint::PrintArgs& args,
              QWidget* window, mdlBmXmPrint::LedgerOutput* output) {
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = window->objectName();
  texts.With(QStringLiteral("lblHeader"), heading).With(QStringLiteral("lblDate"), line);
  ReVivoPrintGrid printed(grid);
  // PrintList takes its answer from this wrapper, not from PrintProcess. The target holds plain
  // pointers to it and to `printed`, both of which live only until PrintList returns.
  CodeOutput out(output);
  mdlBmXmPrint::PrintTarget target;
  target.ctl = &ctl;
  target.grid = &printed;
  target.output = &out;
  try {
    mdlBmXmPrint::PrintProcess(env, key, texts, {}, action, args, target, 0, QDate::currentDate());
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印数据未能准备：") + e.Text(),
                   ZwMain::kCaptionInfo, window);
    return -1;
  }
  // The code of the last ledger handed on, or the initial 0 when PrintProcess handed on none.
  return out.code;
}

void DataOutList(TablePrintControl& ctl, const ReVivo& grid, const QList<int>& numberCols) {
  ReVivoPrintGrid printed(grid);
  QList<int> types;
  // `types` needs one entry per printed column, in printed order, while `numberCols` counts grid
  // columns, hence the step through GridCol. If printed column 3 stands for grid column 4, the
  // fourth entry becomes 7 with the default list.
  for (int c = 0; c < printed.Cols(); ++c) {
    const int col = printed.GridCol(c);
    types << (numberCols.contains(col) ? 7 : 10);
  }
  mdlBmXmPrint::DataOut(ctl, &printed, nullptr, mdlBmXmPrint::GridFields(printed, types, true));
}

void PickDept(LedgerEnv& env, QLineEdit* dept, QWidget* owner) {
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  ref.SetPara(1, EntRefDlg::kDepartment);
  ref.SetPara(2, dept->text());
  ref.SetPara(3, true);
  // A cancelled reference leaves the typed text alone; the focus goes back to the box either way.
  if (ref.Show(owner)) dept->setText(ref.GetReturn(2));
  dept->setFocus();
}

void PickPerson(LedgerEnv& env, QLineEdit* person, QLineEdit* dept, QWidget* owner) {
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  const QString bm = dept->text().trimmed();
  ref.SetPara(1, bm.isEmpty() ? EntRefDlg::kPerson : EntRefDlg::kPersonOfDept);
  ref.SetPara(2, person->text());
  ref.SetPara(3, true);
  if (!bm.isEmpty()) {
    // The box holds what the user typed, so it is turned into a department code first; text that
    // FindBm does not resolve is passed on as typed.
    const QString code = env.FindBm(bm);
    ref.SetPara(4, code.isEmpty() ? bm : code);
  }
  if (ref.Show(owner)) {
    person->setText(ref.GetReturn(2));
    // The department is overwritten as well, so that the two boxes agree even when the person was
    // picked with no department typed.
    dept->setText(ref.GetReturn(3));
  }
  person->setFocus();
}

void OnF2(QLineEdit* box, QWidget* receiver, std::function<void()> pick) {
  // WidgetShortcut lets F2 fire only while this box itself has the focus, so several boxes of one
  // window can each have their own F2. The shortcut belongs to the box, and the connection ends
  // when `receiver` is destroyed.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(key, &QShortcut::activated, receiver, std::move(pick));
}

bool WindowKey(QKeyEvent* event, QWidget* window, const std::function<void()>& print,
               const std::function<void()>& search) {
  const auto enabled = [window](const char* key) {
    // A window without an action of this name counts as having it disabled.
    const QAction* a = window->findChild<QAction*>(QString::fromLatin1(key));
    return a && a->isEnabled();
  };
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (event->key() == Qt::Key_F7) {
    ZwMain::ShowKJYL(window);
  } else if (event->key() == Qt::Key_F9) {
    ZwMain::ShowCalc(window);
  } else if (ctrl && event->key() == Qt::Key_P) {
    // With the button disabled nothing runs, but the key still counts as handled and the answer is
    // true.
    if (enabled("print")) print();
  } else if (ctrl && event->key() == Qt::Key_K) {
    if (enabled("search")) search();
  } else {
    return false;
  }
  return true;
}

void ShowHelp(QWidget* window) {
  ZwMain::MsgBox(QMessageBox::Information,
                 QStringLiteral("F1：") + window->windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, window);
}

bool SelectAccount(QComboBox* list, const QString& code) {
  // The added space makes the whole code match: "1001 " finds "1001 Cash" but not "100101 Petty
  // cash". When nothing matches, the current selection stays.
  const int at = list->findText(code + QLatin1Char(' '), Qt::MatchStartsWith);
  if (at >= 0) list->setCurrentIndex(at);
  return at >= 0;
}

void DrillVoucher(LedgerEnv& env, const GrClear::ClearLine& l, QWidget* window) {
  // Lines with a period outside 1 to 12, or dated before the start date of the environment, open
  // nothing and give no message.
  if (l.period < 1 || l.period > 12 || l.date < env.StartDate().StartDate) return;
  LedgerWindows::VoucherKeys keys;
  keys.ibook = 1;
  keys.iperiod = l.period;
  keys.csign = l.sign;
  keys.inoId = l.number;
  WidgetReporter reporter(window);
  LedgerWindows::OpenVoucher(keys, reporter, window);
}

}  // namespace individual
