#include "engine/ConversionJob.h"

#include <algorithm>
#include <optional>

#include "engine/RunFailure.h"
#include "services/platform/Files.h"
#include "services/platform/Folders.h"
#include "sourcerows/SourceRows.h"

namespace sonvarro {
namespace {

// How often a held step looks whether the question has been answered.
constexpr int kHeldStepPollMs = 50;
// A stop places CurrentRow this far past the last row.
constexpr int kStopPastLastRow = 10;

int CountChecked(const ISourceGrid& list) {
  int checked = 0;
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.Cell(row, kColCheck) == kCheckedText) ++checked;
  return checked;
}

}  // namespace

struct ConversionJob::RowInFlight {
  int serial = 0;
  JobRow shown;  // as the listener hears of it
  std::string source;
  std::string output;  // reserved by the build; removed unless the row converts
  EncoderCommand command;
  std::string failure;  // why the row fails before its encoder starts
  std::unique_ptr<TAdvanceSystem> runner;
  IScheduler::TimerId pending = 0;
  bool waitingForEncoder = false;  // its end report brings the row on
};

ConversionJob::ConversionJob(ConversionJobParts parts, ConversionTimings timings, int rowsAtOnce)
    : parts_(std::move(parts)), timings_(timings), rowsAtOnce_(std::max(1, rowsAtOnce)) {}

ConversionJob::~ConversionJob() { Abandon(); }

ConversionJob::RowInFlight* ConversionJob::Find(int serial) {
  for (const auto& row : inFlight_)
    if (row->serial == serial) return row.get();
  return nullptr;
}

bool ConversionJob::EncoderRunning() const {
  return std::any_of(inFlight_.begin(), inFlight_.end(),
                     [](const auto& row) { return row->runner && !row->runner->Finished(); });
}

void ConversionJob::Abandon() {
  for (const auto& row : inFlight_) {
    parts_.scheduler.Cancel(row->pending);
    if (row->runner) {
      // The runner ends its encoder; its thread ends with it.
      row->runner->Terminate();
      row->runner.reset();
    }
    // A row cut short leaves no file, not even its reserved name; nobody is
    // left to tell when it stays.
    if (!row->output.empty()) static_cast<void>(platform::RemoveRegularFile(row->output));
  }
  inFlight_.clear();
  parts_.proc.EncoderRunner = nullptr;
}

void ConversionJob::EndForExit() {
  if (!Running()) return;
  Abandon();
  EndJob(JobEnd::Abandoned);
}

void ConversionJob::EndAfterFailure() {
  Abandon();
  parts_.proc.StopRequested = false;
  if (Running()) EndJob(JobEnd::Abandoned);
}

void ConversionJob::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    EndAfterFailure();
    throw;
  }
}

void ConversionJob::After(RowInFlight& row, int delayMs, Step step) {
  const int serial = row.serial;
  row.pending = parts_.scheduler.After(delayMs, [this, serial, step] {
    if (RowInFlight* due = Find(serial)) due->pending = 0;
    RunStep(serial, step);
  });
}

void ConversionJob::RunStep(int serial, Step step) {
  RowInFlight* row = Find(serial);
  if (!row) return;
  if (parts_.proc.QuestionsOpen > 0) {
    After(*row, kHeldStepPollMs, step);
    return;
  }
  Guarded([&] { (this->*step)(*row); });
}

bool ConversionJob::ConvertCheckedItems(ISourceGrid& list) {
  if (Running()) return false;
  TCustomProc& proc = parts_.proc;
  list_ = &list;
  proc.JobRunning = true;
  proc.StopRequested = false;  // a late answer to the last job's question must not reach this one
  proc.ConvertedCount = 0;
  proc.FailedCount = 0;
  proc.CheckedCount = CountChecked(list);
  proc.CurrentRow = 0;
  nextRow_ = 0;
  rowNumber_ = 0;
  converted_ = 0;
  stopping_ = false;
  failedFiles_.clear();
  jobOutputFolder_.clear();
  Guarded([this] { StartRows(); });
  return true;
}

bool ConversionJob::PastLastRow() const { return nextRow_ > list_->RowCount() - 1; }

void ConversionJob::StartRows() {
  // Unchecked rows are passed over without a pause; the row count is read
  // again on every pass.
  while (!stopping_ && static_cast<int>(inFlight_.size()) < rowsAtOnce_) {
    while (!PastLastRow() && list_->Cell(nextRow_, kColCheck) != kCheckedText) ++nextRow_;
    if (PastLastRow()) break;
    parts_.proc.CurrentRow = nextRow_;
    ConvertRow(nextRow_++);
  }
  if (!inFlight_.empty()) return;
  if (!stopping_) parts_.proc.CurrentRow = nextRow_;
  EndJob(JobEnd::Done);
}

void ConversionJob::ConvertRow(int index) {
  inFlight_.push_back(std::make_unique<RowInFlight>());
  RowInFlight& row = *inFlight_.back();
  row.serial = ++nextSerial_;
  row.source = list_->Cell(index, kColFileName);
  row.shown = {++rowNumber_, parts_.proc.CheckedCount, row.source, "", 0};
  if (!jobOutputFolder_.empty() && !platform::IsFolder(jobOutputFolder_)) {
    row.failure = OutputFolderGone(jobOutputFolder_);
    After(row, 0, &ConversionJob::FailBeforeStart);
    return;
  }
  const SourceRange range = GetSourceRange(*list_, row.source);
  const CommandLineRecord record = parts_.builder.BuildCommandLine(range, parts_.choicesForRow(row.source));
  if (jobOutputFolder_.empty()) jobOutputFolder_ = record.params.OutputFolder;
  TCustomProc& proc = parts_.proc;
  proc.CommandLine = record.command;
  proc.CurrentStartTime = record.startTime;
  proc.CurrentCutSeconds = record.cutSeconds;
  parts_.lib.Params = record.params;
  row.command = record.command;
  row.output = record.command.output;
  parts_.appFunc.WriteLog("parameter: " + record.command.text);
  row.shown.output = row.output;
  row.shown.seconds = TrimLength(range);
  parts_.listener.RowStarted(row.shown);
  After(row, timings_.pauseBeforeEncoderMs, &ConversionJob::StartEncoder);
}

void ConversionJob::FailBeforeStart(RowInFlight& row) { RowDone(row, RowEnd::Failed, row.failure); }

void ConversionJob::StartEncoder(RowInFlight& row) {
  // A stop during the pause came before this row's encoder existed: it does
  // not start at all, and its reserved name goes too.
  if (stopping_) {
    // Best effort: the row ends stopped whether or not its name goes.
    static_cast<void>(platform::RemoveRegularFile(row.output));
    RowDone(row, RowEnd::Stopped, "");
    return;
  }
  const int serial = row.serial;
  row.runner = parts_.newRunner(
      row.command, [this](const std::string& chunk) { OnEncoderOutput(chunk); },
      [this, serial] { OnEncoderEnded(serial); }, parts_.builder.AppFolder());
  parts_.proc.EncoderRunner = row.runner.get();
  row.runner->Resume();
  After(row, timings_.pauseAfterEncoderStartMs, &ConversionJob::WaitForEncoder);
}

void ConversionJob::WaitForEncoder(RowInFlight& row) {
  // Only the encoder this row started counts, and its runner says when it
  // has ended; joining it earlier would hold up the front end.
  row.waitingForEncoder = row.runner && !row.runner->Finished();
  if (row.waitingForEncoder) return;
  const EncoderOutcome outcome = row.runner->Outcome();
  if (parts_.proc.EncoderRunner == row.runner.get()) parts_.proc.EncoderRunner = nullptr;
  row.runner.reset();
  const std::optional<std::string> failure = RunFailureOf(outcome, row.output);
  if (!failure) {
    RowDone(row, RowEnd::Converted, "");
    return;
  }
  // The encoder removes its partial output itself, but not when it was
  // killed; whatever is left is no good file. Nothing left is the usual
  // answer, and the row's end is told either way.
  static_cast<void>(platform::RemoveRegularFile(row.output));
  // A row the user stopped has not failed.
  if (stopping_ || outcome.stopped)
    RowDone(row, RowEnd::Stopped, "");
  else
    RowDone(row, RowEnd::Failed, *failure);
}

void ConversionJob::RowDone(RowInFlight& row, RowEnd end, const std::string& reason) {
  TCustomProc& proc = parts_.proc;
  RowResult result{row.shown, end, reason};
  if (end != RowEnd::Converted) result.row.output.clear();
  if (end == RowEnd::Failed) {
    ++proc.FailedCount;
    failedFiles_.push_back(row.source);
    parts_.appFunc.WriteLog(ConvertErrorLine(row.source, reason));
  }
  if (end == RowEnd::Converted) ++converted_;
  ++proc.ConvertedCount;
  const int serial = row.serial;
  inFlight_.erase(
      std::remove_if(inFlight_.begin(), inFlight_.end(), [serial](const auto& each) { return each->serial == serial; }),
      inFlight_.end());
  parts_.listener.RowEnded(result);
  StartRows();
}

void ConversionJob::Stop(bool stopRequested) {
  if (!Running()) return;
  stopping_ = true;
  if (stopRequested) parts_.proc.StopRequested = true;
  parts_.proc.CurrentRow = list_->RowCount() + kStopPastLastRow;
  // Each runner ends the encoder it started; the rows end with their reports.
  for (const auto& row : inFlight_)
    if (row->runner) row->runner->Terminate();
}

void ConversionJob::EndJob(JobEnd end) {
  TCustomProc& proc = parts_.proc;
  const JobSummary summary{end, proc.StopRequested, converted_, failedFiles_, parts_.lib.Params.OutputFolder};
  struct Clear {
    ConversionJob& job;
    ~Clear() {
      job.list_ = nullptr;
      job.stopping_ = false;
      job.parts_.proc.StopRequested = false;
      job.parts_.proc.JobRunning = false;
    }
  } clear{*this};
  parts_.listener.JobEnded(summary);
}

void ConversionJob::OnEncoderEnded(int serial) {
  parts_.scheduler.Post([alive = std::weak_ptr<ConversionJob*>(alive_), serial] {
    const std::shared_ptr<ConversionJob*> job = alive.lock();
    if (!job) return;
    ConversionJob& self = **job;
    RowInFlight* row = self.Find(serial);
    // Before WaitForEncoder has looked, it finds the end itself.
    if (!row || !row->waitingForEncoder) return;
    row->waitingForEncoder = false;
    self.RunStep(serial, &ConversionJob::WaitForEncoder);
  });
}

void ConversionJob::OnEncoderOutput(const std::string& chunk) {
  parts_.scheduler.Post([alive = std::weak_ptr<ConversionJob*>(alive_), chunk] {
    const std::shared_ptr<ConversionJob*> job = alive.lock();
    if (job && (*job)->Running()) (*job)->parts_.listener.EncoderOutput(chunk);
  });
}

}  // namespace sonvarro
