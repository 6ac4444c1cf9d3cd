#pragma once

// The conversion job: how the checked rows of a source list become files,
// the same for the window and the command line.
//
// The job is a chain of steps on the scheduler (the Qt event loop in the
// window, a run loop in the command line, virtual time in tests), so the
// front end stays live between them. For each row:
//
//   ConvertRow        the choices for the row (from the front end), the
//                     command line built (CommandLineBuilder) and logged;
//                     the listener hears RowStarted. A row whose output
//                     folder has gone since the job's first row fails here,
//                     and the next row follows
//     | pauseBeforeEncoderMs
//   StartEncoder      a TAdvanceSystem runner starts evc.exe on its own thread
//     | pauseAfterEncoderStartMs
//   WaitForEncoder    has the runner's encoder ended? If not, the runner's
//     |               report of its end brings the row back here
//   RowDone           the runner is joined and tells how the encoder ended; a
//                     failed row is logged, and what a failed or stopped
//                     encoder left at the output is removed; the listener
//                     hears RowEnded and the next checked row follows
//
// and after the last row the listener hears JobEnded. Up to rowsAtOnce rows
// are in flight at a time; the window keeps one.
//
// The runner's thread hands each chunk of encoder output to the scheduler's
// thread, where the listener hears EncoderOutput.
//
// TCustomProc is the job's: it writes the counters, CurrentRow, CommandLine,
// CurrentStartTime, CurrentCutSeconds, EncoderRunner and JobRunning, and
// TCommonLib's Params; the progress window only counts its refreshes and
// holds the job while it asks (QuestionsOpen). A stop comes through Stop.
//
// A step that throws ends the job cleanly (encoders stopped, JobEnded with
// JobEnd::Abandoned) before the error reaches the last-resort handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/SourceGrid.h"
#include "engine/AdvanceSystem.h"
#include "engine/CommandLineBuilder.h"
#include "engine/ConversionChoices.h"
#include "engine/ConversionEvents.h"
#include "engine/CustomProc.h"
#include "services/AppFunc.h"
#include "services/CommonLib.h"
#include "services/Scheduler.h"

namespace sonvarro {

// The job's pauses. The window keeps these values; the command line has
// none, and tests shorten them.
struct ConversionTimings {
  int pauseBeforeEncoderMs = 2000;      // the row is shown, its encoder not yet started
  int pauseAfterEncoderStartMs = 3000;  // before the first look whether the encoder has ended
};
inline constexpr ConversionTimings kNoPauses{0, 0};

// What the job works with.
struct ConversionJobParts {
  IScheduler& scheduler;
  TCustomProc& proc;
  TCommonLib& lib;  // receives Params
  TAppFunc& appFunc;
  CommandLineBuilder& builder;
  IConversionListener& listener;
  // The choices the row holding path converts with, asked for as the row starts.
  std::function<ConversionChoices(const std::string& path)> choicesForRow;
  AdvanceSystemFactory newRunner;
};

class ConversionJob {
 public:
  explicit ConversionJob(ConversionJobParts parts, ConversionTimings timings = {}, int rowsAtOnce = 1);
  // Ends running encoders first, so that their runners can be joined.
  ~ConversionJob();
  ConversionJob(const ConversionJob&) = delete;
  ConversionJob& operator=(const ConversionJob&) = delete;

  // Starts a job over the checked rows of list: ConvertedCount := 0, then
  // the rows. Returns false, doing nothing, while a job runs. With no
  // checked row the job ends at once.
  bool ConvertCheckedItems(ISourceGrid& list);

  // The user stops: no further row starts and the running encoders are
  // ended; the job ends once they have gone. stopRequested is the Stop
  // button's (the after-job actions are left out), not a close's.
  void Stop(bool stopRequested);

  // The program is closing in the middle of a job: the encoders are ended
  // and what they left is removed, so that no half-written file stays
  // behind; the listener hears JobEnded (Abandoned). No-op without a job.
  void EndForExit();

  bool Running() const { return parts_.proc.JobRunning; }
  // Whether an encoder of this job runs now.
  bool EncoderRunning() const;

 private:
  struct RowInFlight;
  using Step = void (ConversionJob::*)(RowInFlight&);

  bool PastLastRow() const;
  void StartRows();
  void ConvertRow(int row);
  void StartEncoder(RowInFlight& row);
  void WaitForEncoder(RowInFlight& row);
  void FailBeforeStart(RowInFlight& row);
  void RowDone(RowInFlight& row, RowEnd end, const std::string& reason);
  void EndAfterFailure();
  void EndJob(JobEnd end);
  void After(RowInFlight& row, int delayMs, Step step);
  // Runs step unless a stop question holds the job; a step that fails ends
  // the job cleanly before the error goes on to the last-resort handler.
  void RunStep(int serial, Step step);
  void Guarded(const std::function<void()>& action);
  RowInFlight* Find(int serial);
  void OnEncoderOutput(const std::string& chunk);
  void OnEncoderEnded(int serial);
  // Cancels every pending step, ends the encoders this job started, waits
  // for their runners and removes what they left.
  void Abandon();

  ConversionJobParts parts_;
  const ConversionTimings timings_;
  const int rowsAtOnce_;
  ISourceGrid* list_ = nullptr;  // set while a job runs
  std::vector<std::unique_ptr<RowInFlight>> inFlight_;
  int nextSerial_ = 0;
  int nextRow_ = 0;    // the next row to look at
  int rowNumber_ = 0;  // rows started in this job
  int converted_ = 0;
  bool stopping_ = false;                 // a stop or close: no row starts any more
  std::vector<std::string> failedFiles_;  // this job's failed rows, in row order
  std::string jobOutputFolder_;           // made by the job's first row; later rows only write into it
  // Posts to the scheduler hold it weakly: one that runs after the job has
  // gone does nothing.
  std::shared_ptr<ConversionJob*> alive_ = std::make_shared<ConversionJob*>(this);
};

}  // namespace sonvarro
