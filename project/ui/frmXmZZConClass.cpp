// The dialogs' class box; see frmXmZZConClass.h.
#include "project/ui/frmXmZZConClass.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmZzRows.h"

namespace XmZzClassBox {

bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter) {
  const QSignalBlocker quiet(box);
  LedgerEnvWidgets::FillXmClassCombo(env, box);
  if (box->count() > 0) return true;
  reporter.Info(XmZz::kCaption, QStringLiteral("没有定义项目大类!"));
  return false;
}

QString CodeOf(LedgerEnv& env, const QComboBox* box) {
  XmClassInfo info;
  return env.GetXmClassByName(box->currentText(), info) ? info.ClassCode : QString();
}

void Select(LedgerEnv& env, QComboBox* box, const QString& code) {
  XmClassInfo info;
  int index = 0;
  if (env.GetXmClass(code, info)) index = std::max(0, box->findText(info.ClassName));
  if (index != box->currentIndex()) box->setCurrentIndex(index);
}

namespace {

// F2 in the project box clicks its reference button.
class F2Filter : public QObject {
 public:
  F2Filter(QToolButton* button, QObject* parent) : QObject(parent), button_(button) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F2) return false;
    button_->setFocus();
    button_->click();
    return true;
  }

 private:
  QToolButton* button_;
};

}  // namespace

QLineEdit* AddProjectBox(LedgerEnv& env, QWidget* owner, QGridLayout* grid, int row,
                         std::function<QString()> classCode) {
  auto* box = new QLineEdit(owner);
  box->setObjectName(QStringLiteral("txtXm"));
  auto* ref = new QToolButton(owner);
  ref->setObjectName(QStringLiteral("cmdXmRef"));
  ref->setText(QStringLiteral("…"));
  ref->setFocusPolicy(Qt::NoFocus);
  box->installEventFilter(new F2Filter(ref, box));
  QObject::connect(ref, &QToolButton::clicked, owner, [&env, owner, box, classCode] {
    env.RefPara().Viewpara1 = classCode();
    env.RefPara().Viewpara2 = box->text();
    mdlBmXm::RefXm(env, nullptr, owner);
    if (env.RefPara().IsReturn) box->setText(env.RefPara().Viewreturn2);
    box->setFocus();
  });
  auto* line = new QHBoxLayout;
  line->addWidget(box);
  line->addWidget(ref);
  grid->addWidget(new QLabel(QStringLiteral("项目"), owner), row, 0);
  grid->addLayout(line, row, 1);
  return box;
}

}  // namespace XmZzClassBox
