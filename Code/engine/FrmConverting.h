#pragma once

#include <functional>

#include "controls/Controls.h"
#include "controls/ProgressWindowParts.h"
#include "engine/CustomProc.h"
#include "services/CommonLib.h"
#include "services/Scheduler.h"
#include "services/platform/Desktop.h"

namespace sonvarro {

inline constexpr int kSpinnerIntervalMs = 500;
inline constexpr const char* kStopQuestion = "Are you sure you want to stop the work ? ";
inline constexpr const char* kCloseQuestion = "Are you sure to stop processing ?";
inline constexpr const char* kEmptyJobCounter = "Current: 1, Total: ...";

// What the progress window works with besides its own controls.
struct ConvertingParts {
  IScheduler& scheduler;
  TCustomProc& proc;            // the job's counters
  TCommonLib& lib;              // Params of the item converting
  IControl& mainWindow;         // enabled again by a stop
  platform::IDesktop& desktop;  // the stop and close questions
  // Stops the job: no further row, its encoder ended; true for the Stop
  // button (no after-job actions), false for a close.
  std::function<void(bool stopRequested)> stopJob;
};

// The progress window's behaviour (`TfrmConverting`): shown by the job while
// it works, refreshed by each chunk of encoder output, and the place where
// the user stops the job.
class TfrmConverting {
 public:
  TfrmConverting(ProgressWindowControls& controls, ConvertingParts parts);

  // The handlers the window's view raises.
  ProgressWindowEvents Events();

  // Each time the window goes from hidden to visible.
  void FormShow();
  // Every 500 ms, shown or not: the animated status text.
  void tmrChangingTimer();
  // For one chunk of encoder output, already in the status bar.
  void actRefreshProgressExecute();
  // The Stop button: asks, then stops the job and its encoder.
  void btnStop1Click();
  // The user closes the window: asks, then ends the job after this row (its
  // encoder ended); the after-job actions still run.
  void FormClose();

  // The program is asked to close: during a job only after the window's own
  // close question has been answered yes. The job holds still meanwhile.
  bool ProgramMayClose() const;

  ProgressWindowControls& Controls() { return controls_; }
  int SpinnerPhase = 0;

 private:
  bool Asks(const char* question) const;
  bool UserConfirms(const char* question) const;
  // Hides the window, enables the main window and stops the job, which ends
  // once its encoder has gone.
  void EndJobAfterThisRow(bool stopRequested);

  ProgressWindowControls& controls_;
  ConvertingParts parts_;
  RepeatingTimer tmrChanging_;
};

}  // namespace sonvarro
