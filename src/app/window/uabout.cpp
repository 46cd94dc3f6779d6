#include "app/window/uabout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include "ProjectFacts.h"

TAboutForm* AboutForm = nullptr;

namespace {

QLabel* CreateLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

namespace facts = konturin::facts;

// "Контурин v1.1"
QString NameAndVersion() {
  return QStringLiteral("%1 v%2").arg(QString::fromUtf8(facts::kProductName),
                                      QString::fromUtf8(facts::kShortVersion));
}

// "Проект Контурин, 2026"
QString AuthorLine() {
  return QStringLiteral("%1, %2").arg(QString::fromUtf8(facts::kAuthor),
                                      QString::fromUtf8(facts::kCopyrightYears));
}

void ShowAsLink(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
  label->setPalette(palette);
  label->setCursor(Qt::PointingHandCursor);
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      OpenDocument(&QDesktopServices::openUrl) {
  setObjectName("AboutForm");
  setWindowTitle("О программе");
  setAttribute(Qt::WA_QuitOnClose, false);

  // Created first so that it is first in the tab order.
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(216, 43, 75, 30);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  Label1 = CreateLabel(this, "Label1", NameAndVersion(), 41, 38);
  Label2 = CreateLabel(this, "Label2", AuthorLine(), 42, 63);
  Label3 = CreateLabel(this, "Label3", QString::fromUtf8(facts::kHomepage), 41, 88);
  ShowAsLink(Label3);
  Label3->installEventFilter(this);

  setFixedSize(320, 137);
  // A dialog that has been placed is not centred over its parent when shown.
  move(560, 297);
}

void TAboutForm::Label3Click() {
  // Whether a browser could be started is not the dialog's concern: it stays as it is.
  if (OpenDocument) {
    OpenDocument(QUrl(Label3->text()));
  }
}

// A click is a left press and a left release both on the label, as with a button.
bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Label3) {
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    label3_pressed_ = mouse->button() == Qt::LeftButton;
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool click = label3_pressed_ && mouse->button() == Qt::LeftButton &&
                       Label3->rect().contains(mouse->position().toPoint());
    label3_pressed_ = false;
    if (click) {
      Label3Click();
    }
  }
  return QDialog::eventFilter(watched, event);
}
