// The summary options window; see frmDigestOpt.h.
#include "books/ui/frmDigestOpt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Offers a check box for each digest item and returns or stores the choice. The boxes start from
// the options in use or, without these, from those stored for the book. chkItems is filled in item
// order, and Options and Save rely on that index. Confirming leaves applying the choice to the
// caller, who reads Options after the dialog is accepted.
frmDigestOpt::frmDigestOpt(LedgerEnv& env, const QString& book, const DigestTails* current, QWidget* parent)
    : QDialog(parent), env_(env), book_(book) {
  setWindowTitle(QStringLiteral("摘要选项"));
  DigestTails::Options on{};
  if (current) {
    for (int i = 0; i < DigestTails::kItems; ++i) on[static_cast<size_t>(i)] = current->On(i);
  } else {
    on = DigestTails::LoadOptions(env.Conn(), book);
  }
  auto* grid = new QGridLayout;
  for (int i = 0; i < DigestTails::kItems; ++i) {
    QString caption = DigestTails::ItemName(i);
    if (i >= DigestTails::kDefine1) {
      // The user items carry the names the account set gives them.
      ZdyInfo info;
      // The first user item asks for cDefine1, the next for cDefine2. If the lookup fails or the
      // caption is blank, the built-in name stays.
      if (env.GetZdyInfo(QStringLiteral("cDefine%1").arg(i - DigestTails::kDefine1 + 1), info) &&
          !info.Caption.trimmed().isEmpty())
        caption = info.Caption.trimmed();
    }
    auto* box = new QCheckBox(caption, this);
    box->setChecked(on[static_cast<size_t>(i)]);
    // Ten boxes to a column: item 12 goes to row 2 of column 1.
    grid->addWidget(box, i % 10, i / 10);
    chkItems << box;
  }
  // The bank journal's lines carry the settlement number in a column of
  // their own: the bill number is never appended to its digests.
  if (book == QStringLiteral("银行日记账")) {
    // Unticked as well as disabled, because Options reads the tick alone; an option stored or
    // passed in as on is thus returned and saved as off.
    chkItems[DigestTails::kBillNo]->setChecked(false);
    chkItems[DigestTails::kBillNo]->setEnabled(false);
  }
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  // An ActionRole button neither accepts nor rejects by itself, so the handler below decides
  // whether the dialog closes.
  QPushButton* save = buttons->addButton(QStringLiteral("保存设置"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  const QString hint = QStringLiteral("要使设置的摘要选项有效，请你重新查询数据！");
  connect(ok, &QPushButton::clicked, this, [this, hint] {
    ZwMain::MsgBox(QMessageBox::Information, hint, ZwMain::kCaptionInfo, this);
    accept();
  });
  connect(save, &QPushButton::clicked, this, [this, hint] {
    // After a failed save the dialog stays open with its ticks, and Save has already shown the
    // reason.
    if (!Save()) return;
    ZwMain::MsgBox(QMessageBox::Information, hint, ZwMain::kCaptionInfo, this);
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addWidget(buttons);
}

DigestTails::Options frmDigestOpt::Options() const {
  DigestTails::Options on{};
  for (int i = 0; i < chkItems.size(); ++i) on[static_cast<size_t>(i)] = chkItems[i]->isChecked();
  return on;
}

bool frmDigestOpt::Save() {
  try {
    DigestTails::SaveOptions(env_.Conn(), book_, Options());
    // Reached only if SaveOptions did not throw; any standard exception is logged, shown and
    // answered with false.
    return true;
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("摘要选项未能保存：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return false;
  }
}

}  // namespace books
