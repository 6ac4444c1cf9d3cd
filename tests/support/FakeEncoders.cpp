/*
 * Runs encoders without processes for the conversion job's tests. Factory hands the job a runner
 * and keeps that runner's Run record in runs. The test then drives the newest run through Print,
 * EndCurrent and KillCurrent, and the job reads the result back through the runner. Terminate ends
 * a run from the runner's side. A run is not Finished until Resume has stamped its start time.
 */
#include "FakeEncoders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace sonvarro::test {
namespace {

// A runner without a thread: its "encoder process" is the Run record.
class FakeRunner final : public TAdvanceSystem {
 public:
  // The Run is shared with owner.runs, so the test can still read it after the job has dropped the
  // runner; runnersAlive counts runners until they are destroyed.
  FakeRunner(std::shared_ptr<FakeEncoders::Run> run, VirtualScheduler& clock, FakeEncoders& owner)
      : TAdvanceSystem(run->command, run->onOutput, run->onEnded, run->workingFolder),
        run_(std::move(run)),
        clock_(clock),
        owner_(owner) {
    ++owner_.runnersAlive;
  }
  // Destroying a runner whose run still counts as running fails the test, so the job must see its
  // encoder end before it releases the runner.
  ~FakeRunner() override {
    EXPECT_FALSE(run_->running) << "a runner was joined while its encoder still ran";
    --owner_.runnersAlive;
  }
  void Resume() override {
    // startedAt is stamped before running is set, so Finished becomes true the moment a run that
    // could not start is reported ended.
    run_->startedAt = clock_.Now();
    run_->running = run_->outcome.started;
    // One that could not start has ended at once.
    if (!run_->running) ReportEnded();
  }
  void Terminate() override {
    run_->terminateAsked = true;
    // The request is recorded even when nothing is stopped; with stoppable false the run keeps
    // running until EndCurrent or KillCurrent.
    if (!run_->running || !owner_.stoppable) return;
    run_->running = false;
    // 128 + 9 gives 137, the status the end-to-end test expects from a killed encoder.
    run_->outcome.exitStatus = 128 + 9;  // as the signal that kills it
    run_->outcome.endingSignal = "Killed";
    run_->outcome.stopped = true;
    ReportEnded();
  }
  bool Finished() const override {
    if (owner_.runnerStateFails) throw std::runtime_error("The runner's state cannot be read.");
    // False before Resume (startedAt is -1) and while running; true once the run has ended by any
    // path.
    return run_->startedAt >= 0 && !run_->running;
  }
  EncoderOutcome Outcome() const override { return run_->outcome; }

 private:
  std::shared_ptr<FakeEncoders::Run> run_;
  VirtualScheduler& clock_;
  FakeEncoders& owner_;
};

}  // namespace

AdvanceSystemFactory FakeEncoders::Factory() {
  return [this](const EncoderCommand& command, EncoderOutputCallback onOutput, EncoderEndedCallback onEnded,
                const std::string& folder) {
    auto run = std::make_shared<Run>();
    run->command = command;
    run->workingFolder = folder;
    run->onOutput = std::move(onOutput);
    run->onEnded = std::move(onEnded);
    // An empty startError gives runs that start; otherwise Resume ends each new run at once with
    // that reason.
    run->outcome.started = startError.empty();
    run->outcome.startError = startError;
    runs.push_back(run);
    return std::unique_ptr<TAdvanceSystem>(new FakeRunner(run, clock_, *this));
  };
}

testing::AssertionResult FakeEncoders::Print(const std::string& chunk) {
  if (runs.empty()) return testing::AssertionFailure() << "no encoder has started";
  runs.back()->onOutput(chunk);
  return testing::AssertionSuccess();
}

testing::AssertionResult FakeEncoders::EndCurrent(int exitStatus, const std::string& lastLine) {
  if (runs.empty()) return testing::AssertionFailure() << "no encoder has started";
  Run& run = *runs.back();
  if (!run.running) return testing::AssertionFailure() << "the newest encoder is not running";
  run.running = false;
  run.outcome.exitStatus = exitStatus;
  run.outcome.lastLine = lastLine;
  if (exitStatus == 0 && !leavesNoOutput) {
    std::error_code error;
    // The error_code form of file_size does not throw; an existing but empty output file is filled
    // with a marker so that it counts as written.
    if (std::filesystem::file_size(run.command.output, error) == 0) {
      std::ofstream output(run.command.output, std::ios::binary);
      output << "encoded";
      if (!output.flush())
        return testing::AssertionFailure() << "the encoded file could not be written at " << run.command.output;
    }
  }
  run.onEnded();
  return testing::AssertionSuccess();
}

// Unlike Terminate, this ignores stoppable and leaves outcome.stopped unset, so the job sees an
// encoder killed from outside rather than one it stopped.
testing::AssertionResult FakeEncoders::KillCurrent() {
  if (runs.empty()) return testing::AssertionFailure() << "no encoder has started";
  Run& run = *runs.back();
  if (!run.running) return testing::AssertionFailure() << "the newest encoder is not running";
  run.running = false;
  run.outcome.exitStatus = 128 + 9;
  run.outcome.endingSignal = "Killed";
  run.onEnded();
  return testing::AssertionSuccess();
}

}  // namespace sonvarro::test
