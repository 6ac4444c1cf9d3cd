/*
 * Builds the fixed-size "Error Info" box, placing each widget at a set pixel position, and
 * forwards its OK and link clicks through Raise to the handlers given to Bind. ElidedName keeps
 * the full name it is given but shows a copy cut in the middle to fit the label.
 */
#include "ui/CodeErrorDialog.h"

#include <QFontMetrics>
#include <QStyle>

#include "services/LastResort.h"
#include "ui/Guarded.h"

namespace sonvarro {
namespace {

constexpr int kClientWidth = 413;
// One line more than the message and the link need, for the file's name.
constexpr int kClientHeight = 116;

}  // namespace

CodeErrorDialog::CodeErrorDialog(QWidget* owner)
    : QDialog(owner),
      Image1(new QLabel(this)),
      Label1(new QLabel(QString::fromLatin1(kFileReadErrorText), this)),
      lblFileName(new QLabel(this)),
      Label2(new ClickableLabel(QStringLiteral("(Click here to down)"), this)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName("TFrmCodeErrorForm");
  setWindowTitle(QStringLiteral("Error Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The client area is fixed, so every setGeometry below assumes exactly 413 by 116 pixels.
  setFixedSize(kClientWidth, kClientHeight);

  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1->setGeometry(12, 12, 32, 32);
  Label1->setWordWrap(true);
  Label1->setGeometry(56, 8, 345, 42);
  lblFileName->setObjectName("lblFileName");
  lblFileName->setGeometry(56, 52, 345, 18);
  Label2->setObjectName("Label2");
  Label2->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->setGeometry(56, 76, 140, 20);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(326, 80, 75, 25);
  btnOK->setDefault(true);
  // A click that comes before Bind meets an empty handler, which Raise skips.
  connect(btnOK, &QPushButton::clicked, this, [this] { Raise(events_.btnOKClick); });
  connect(Label2, &ClickableLabel::clicked, this, [this] { Raise(events_.Label2Click); });
}

void CodeErrorDialog::ElidedName::SetText(const std::string& text) {
  text_ = text;
  // Elision uses the label's current width, which is 345 px from the constructor. For example, a
  // name wider than that shows its start and its extension around an ellipsis, while Text() still
  // returns the whole name.
  label_->setText(label_->fontMetrics().elidedText(QString::fromStdString(text), Qt::ElideMiddle, label_->width()));
}

}  // namespace sonvarro
