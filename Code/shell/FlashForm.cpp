/*
 * Drives the splash with two timers that share its closing state. FormShow resets the flags and
 * arms both timers. Each timer callback updates its own half of the condition and then calls
 * CloseWhenDone. The first call that finds both halves met stops the tick timer and closes the
 * window.
 */
#include "shell/FlashForm.h"

#include <utility>

namespace sonvarro {

TFrmFlashForm::TFrmFlashForm(SplashControls controls, IScheduler& scheduler, std::function<void()> startUpRoutine)
    : controls_(controls),
      scheduler_(scheduler),
      startUpRoutine_(std::move(startUpRoutine)),
      timer2_(scheduler, kTimer2IntervalMs, [this] { Timer2Timer(); }) {}

TFrmFlashForm::~TFrmFlashForm() { scheduler_.Cancel(timer1_); }

void TFrmFlashForm::ShowModal() {
  FormShow();
  controls_.window.ShowModal();
}

void TFrmFlashForm::FormShow() {
  ticks_ = 0;
  routineDone_ = false;
  closed_ = false;
  timer1_ = scheduler_.After(kTimer1DelayMs, [this] { Timer1Timer(); });
  timer2_.Start();
}

void TFrmFlashForm::Timer2Timer() {
  ++ticks_;
  CloseWhenDone();
}

void TFrmFlashForm::Timer1Timer() {
  timer1_ = 0;
  try {
    startUpRoutine_();
  } catch (...) {
    // The splash must not wait for ever on a routine that will not finish.
    routineFailed_ = true;
    routineDone_ = true;
    CloseWhenDone();
    throw;
  }
  routineDone_ = true;
  CloseWhenDone();
}

void TFrmFlashForm::CloseWhenDone() {
  // A routine that finishes at 250 ms still waits for the second tick, near 2 s.
  if (closed_ || !routineDone_ || ticks_ < kMinimumTicks) return;
  closed_ = true;
  timer2_.Stop();
  controls_.window.Close();
}

}  // namespace sonvarro
