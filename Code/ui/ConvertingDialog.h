#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <utility>

#include "controls/ProgressWindowParts.h"
#include "ui/QtControls.h"

namespace sonvarro {

// The progress window's widgets ("Converting"): shown without being modal
// while a job runs; the behaviour lives elsewhere and reaches the widgets
// through Controls().
class ConvertingDialog final : public QDialog {
  Q_OBJECT
 public:
  // The window belongs to owner as a dialog does, for the window system: it
  // stays above owner and each show centres it there. It is no child of
  // owner's, so that disabling owner during a job leaves Stop usable.
  explicit ConvertingDialog(const QWidget* owner = nullptr);

  void setVisible(bool visible) override;

  ProgressWindowControls& Controls() { return controls_; }
  // Hands every event to the behaviour's handlers.
  void Bind(ProgressWindowEvents events) { events_ = std::move(events); }

  QLabel* lblInfo;
  QLabel* lblCurConvertFileL;
  QLabel* lblCurFileName;
  QLabel* lblTotalFilr;
  QProgressBar* pbTotal;
  QLabel* lblCurprog;
  QProgressBar* ProgressBar1;
  QLabel* lblPersent;
  QPushButton* btnStop;
  QStatusBar* statState;
  QLabel* statStatePanel;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc asks as the close button does

 private:
  void CentreOverOwner();
  void StayAboveOwner();

  QtWindow window_{this};
  QtLabelText info_, fileName_, persent_, state_;
  QtProgressBar total_, current_;
  ProgressWindowControls controls_;
  const QWidget* owner_;
  ProgressWindowEvents events_;
};

}  // namespace sonvarro
