// The wait box; see frmMessage.h.
#include "outside/ui/frmMessage.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "outside/ui/PubMod1Windows.h"

// Builds a non-modal box with a title but no close button, holding a wrapped message and a
// progress bar that its two methods switch between busy and still.
frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmMessage"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  lblMsg->setMinimumWidth(300);
  layout->addWidget(lblMsg);
  AnimationPlay = new QProgressBar(this);
  AnimationPlay->setObjectName(QStringLiteral("AnimationPlay"));
  AnimationPlay->setTextVisible(false);
  AnimationPlay->setRange(0, 1);
  layout->addWidget(AnimationPlay);
  PubMod1::SetFormIcon(this);
}

// A range of 0 to 0 is Qt's busy indicator, for work of unknown length.
void frmMessage::StartAnimation() { AnimationPlay->setRange(0, 0); }

// Any real range ends the busy state.
void frmMessage::StopAnimation() { AnimationPlay->setRange(0, 1); }
