// The windows that list an archive, on the account set the environment
// names (GL_DATA_DIR, or GL_SERVER and GL_DB_PREFIX; set 001 of 2026 as its
// supervisor): each reference opened and typed into, the customer detail
// ledger's condition form opened, and the customer, project and account
// editors opened, a code typed into the list (each key), Ctrl+End, and a
// record added and deleted in each, with the program's memory after each
// step. Run it on the demo set and on a large one and compare the two; the
// times are the medians of five rounds after one warm-up.
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/RefLists.h"
#include "outside/SysDb.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/KmRefDlg.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/XmRefDlg.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/PartnerWindows.h"
#include "shell/ArchiveEditor.h"
#include "shell/ui/frmArchive.h"

namespace {

long RssMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
  return 0;
}

// Answers every message box, printing its text.
struct MessageAnswerer : QObject {
  bool eventFilter(QObject* o, QEvent* e) override {
    if (auto* box = qobject_cast<QMessageBox*>(o); box && e->type() == QEvent::Show) {
      std::printf("  message: %s\n", qPrintable(box->text()));
      QTimer::singleShot(0, box, [box] { box->accept(); });
    }
    return false;
  }
};

// Times from the call until the first window of type W has painted; then
// `inside` runs on it (typing) and the window is rejected.
template <typename W>
struct OpenTimer : QObject {
  QElapsedTimer clock;
  double openedMs = -1;
  std::function<void(W*)> inside;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<W*>(o);
    if (w && e->type() == QEvent::Paint && openedMs < 0) {
      openedMs = clock.nsecsElapsed() / 1e6;
      QTimer::singleShot(0, w, [this, w] {
        if (inside) inside(w);
        w->reject();
      });
    }
    return false;
  }
};

template <typename W>
double TimeOpen(const std::function<void()>& open, const std::function<void(W*)>& inside = {}) {
  OpenTimer<W> t;
  t.inside = inside;
  qApp->installEventFilter(&t);
  t.clock.start();
  open();
  qApp->removeEventFilter(&t);
  return t.openedMs;
}

void Say(const char* what, std::vector<double> ms) {
  if (!ms.empty()) ms.erase(ms.begin());  // the warm-up
  std::printf("%-36s median %7.1f ms  max %7.1f ms  rss %ld MB\n", what, bench::Median(ms),
              ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), RssMb());
  std::fflush(stdout);
}

constexpr int kRounds = 6;

// Each key of `text` typed into 查找, timed alone.
std::vector<double> TypeKeys(QWidget* dlg, const QString& text) {
  std::vector<double> ms;
  auto* seek = dlg->findChild<QLineEdit*>(QStringLiteral("editSeek"));
  if (!seek) return ms;
  for (const QChar c : text) {
    ms.push_back(bench::TimeMs([&] {
      QTest::keyClick(seek, c.toLatin1());
      QApplication::processEvents();
    }));
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MessageAnswerer answerer;
  app.installEventFilter(&answerer);
  DbConnection sys;
  SysDb::OpenSystemDb(sys);
  LedgerEnv env;
  env.Init(&sys, DataPaths::AccountDbConnText(QStringLiteral("001"), 2026), QStringLiteral("001"), 2026,
           QStringLiteral("demo"), QDate(2026, 3, 15));
  std::printf("start rss %ld MB\n", RssMb());

  // 填制凭证's 科目参照: the chart read and listed.
  {
    std::vector<double> open;
    for (int i = 0; i < kRounds; ++i)
      open.push_back(TimeOpen<RefListDialog>([&] {
        std::vector<RefLists::Row> rows;
        if (RefListDialog::ReadRows(
                nullptr, QStringLiteral("科目"), [&] { return RefLists::Accounts(env.Conn()); }, rows))
          RefListDialog::PickCodeName(nullptr, QStringLiteral("科目参照"),
                                      {QStringLiteral("科目编码"), QStringLiteral("科目名称")}, rows,
                                      QString());
      }));
    Say("科目参照 open", open);
  }
  // 客户参照, 供应商参照, 职员参照, 部门参照 opened and typed into.
  struct Ref {
    const char* what;
    EntRefDlg::Kind kind;
    const char* typed;
  };
  for (const Ref& r :
       {Ref{"客户参照", EntRefDlg::kCustomer, "C0040009"}, Ref{"供应商参照", EntRefDlg::kVendor, "V0005009"},
        Ref{"职员参照", EntRefDlg::kPerson, "E0001999"}, Ref{"部门参照", EntRefDlg::kDepartment, "1999"}}) {
    std::vector<double> open, keys;
    for (int i = 0; i < kRounds; ++i) {
      EntRefDlg ref;
      ref.SetPara(0, &env.Conn());
      ref.SetPara(1, r.kind);
      open.push_back(TimeOpen<RefListDialog>([&] { ref.Show(); },
                                             [&](RefListDialog* dlg) {
                                               for (double k : TypeKeys(dlg, QString::fromLatin1(r.typed)))
                                                 keys.push_back(k);
                                             }));
    }
    Say((std::string(r.what) + " open").c_str(), open);
    Say((std::string(r.what) + " key in 查找").c_str(), keys);
  }
  {
    std::vector<double> open, keys;
    for (int i = 0; i < kRounds; ++i) {
      XmRefDlg ref;
      ref.Env = &env;
      ViewPara p;
      p.Viewpara1 = QStringLiteral("01");
      ref.SetPara(p);
      open.push_back(TimeOpen<RefListDialog>([&] { ref.Show(); },
                                             [&](RefListDialog* dlg) {
                                               for (double k : TypeKeys(dlg, QStringLiteral("P0040009")))
                                                 keys.push_back(k);
                                             }));
    }
    Say("项目参照 open", open);
    Say("项目参照 key in 查找", keys);
  }
  std::printf("after the references rss %ld MB\n", RssMb());

  // 客户明细账's condition form.
  {
    std::vector<double> open;
    for (int i = 0; i < kRounds; ++i) {
      open.push_back(bench::TimeMs([&] {
        partner::FrmYETJKH* f =
            partner::MakeForm(env, 22, {}, QStringLiteral("WL"), nullptr, [](QWidget*) {});
        f->show();
        QApplication::processEvents();
        delete f;
      }));
    }
    Say("客户明细账 condition form", open);
  }

  // The editors, one after the other: open, add, delete.
  struct Editor {
    const char* what;
    ArchiveEditor::Kind kind;
    const char* scope;
    const char* code;
    const char* parent;
    const char* sought;  // typed into the list: far down a grown set
  };
  const ArchiveWriter::Schemes schemes = ArchiveEditor::SchemesFor(QStringLiteral("4-2-2-2"));
  for (const Editor& e :
       {Editor{"客户档案", ArchiveEditor::Kind::Customer, "", "C9999999", "", "C0039999"},
        Editor{"项目目录", ArchiveEditor::Kind::Project, "01", "P9999999", "01", "P0039999"},
        Editor{"会计科目", ArchiveEditor::Kind::Account, "", "112299", "", "66027599"}}) {
    std::vector<double> open, add, del, keys, end;
    for (int i = 0; i < kRounds; ++i) {
      std::unique_ptr<frmArchive> w;
      open.push_back(bench::TimeMs([&] {
        w = std::make_unique<frmArchive>(e.kind, env.Conn(), schemes, QString::fromLatin1(e.scope), true);
        w->show();
        QApplication::processEvents();
      }));
      // The code typed into the list, each key timed alone, then Ctrl+End.
      w->Grid->setFocus();
      for (const char c : std::string(e.sought))
        keys.push_back(bench::TimeMs([&] {
          QTest::keyClick(w->Grid, c);
          QApplication::processEvents();
        }));
      end.push_back(bench::TimeMs([&] {
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
      }));
      QTest::keyClick(w->Grid, Qt::Key_Home, Qt::ControlModifier);
      w->txtCode->setText(QString::fromLatin1(e.code));
      w->txtName->setText(QStringLiteral("测试档案"));
      w->txtParent->setText(QString::fromLatin1(e.parent));
      bool added = false;
      add.push_back(bench::TimeMs([&] {
        added = w->AddRecord();
        QApplication::processEvents();
      }));
      // Only the record just added is deleted: a refused addition stops.
      if (!added) {
        std::printf("%s: the addition was refused\n", e.what);
        return 1;
      }
      del.push_back(bench::TimeMs([&] {
        w->DeleteRecord();
        QApplication::processEvents();
      }));
    }
    Say((std::string(e.what) + " open").c_str(), open);
    Say((std::string(e.what) + " 增加").c_str(), add);
    Say((std::string(e.what) + " 删除").c_str(), del);
    Say((std::string(e.what) + " key in the list").c_str(), keys);
    Say((std::string(e.what) + " Ctrl+End").c_str(), end);
  }
  std::printf("after the three editors rss %ld MB\n", RssMb());
  return 0;
}
