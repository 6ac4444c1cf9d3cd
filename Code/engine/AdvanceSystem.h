#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/EncoderCommand.h"

namespace sonvarro {

// Receives one chunk of the encoder's console output, on the runner's thread.
// The text is valid only during the call; the runner waits for the return.
using EncoderOutputCallback = std::function<void(const std::string& chunk)>;

// After each delivered chunk the runner rests this long, so the progress
// display is refreshed about twice a second at most.
inline constexpr std::chrono::milliseconds kPauseAfterChunk{500};
// The largest chunk one read hands on.
inline constexpr std::size_t kMaxChunkBytes = 1023;

// How an encoder run went, for its owner.
struct EncoderOutcome {
  bool started = false;
  std::string startError;    // why it could not start
  int exitStatus = -1;       // its exit code once ended; 128 + signal number when a signal ended it
  std::string endingSignal;  // what that signal means, such as "Killed"; empty after an exit of its own
  // The last line it printed (lines end at a line feed or a carriage
  // return), even when it never reached the callback; the encoder names its
  // problem there when it fails.
  std::string lastLine;
  bool stopped = false;  // the run ended its encoder because a stop was asked

  bool Succeeded() const { return started && exitStatus == 0; }
};

// A request to end one run's encoder, from any thread. The run ends the
// child it started itself; nothing is looked up by name.
class EncoderStop {
 public:
  void Request();
  bool Requested() const;
  // Sleeps for duration, or until a stop is requested if that comes first.
  void Pause(std::chrono::milliseconds duration) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable requested_;
  bool stop_ = false;
};

// Runs command as a child process (working folder workingFolder, standard
// input a pipe never written, standard output and error merged, no terminal)
// and hands its output to onOutput chunk by chunk until the child has ended.
// Of a backlog larger than kMaxChunkBytes only the last piece read is handed
// on; the rest is drained. Returns false, without a call of onOutput and with
// nothing left open, when the child cannot be started; true once it has
// ended. outcome, when given, receives the details either way. A stop, when
// given and requested, ends the child at once (its pause after a chunk too);
// what it printed until then is still handed on.
// pauseAfterChunk exists for tests; the program keeps the default.
bool RunEncoder(const EncoderCommand& command, const EncoderOutputCallback& onOutput, const std::string& workingFolder,
                std::chrono::milliseconds pauseAfterChunk = kPauseAfterChunk, EncoderOutcome* outcome = nullptr,
                const EncoderStop* stop = nullptr);

// Called on the runner's thread once its run has ended and Finished() is
// true; the owner learns of the end from it, without polling.
using EncoderEndedCallback = std::function<void()>;

// One encoder run on a worker thread of its own, the only owner of its
// encoder process. Created suspended; Resume starts RunEncoder once.
// Terminate ends that encoder; the run then ends and reports its end.
// Destruction ends a running encoder and waits for the thread. Not reused:
// one runner per command. Tests replace the run by deriving.
class TAdvanceSystem {
 public:
  TAdvanceSystem(EncoderCommand command, EncoderOutputCallback onOutput, EncoderEndedCallback onEnded,
                 std::string workingFolder, std::chrono::milliseconds pauseAfterChunk = kPauseAfterChunk);
  virtual ~TAdvanceSystem();
  TAdvanceSystem(const TAdvanceSystem&) = delete;
  TAdvanceSystem& operator=(const TAdvanceSystem&) = delete;

  // Starts the thread; later calls do nothing.
  virtual void Resume();
  // Ends the encoder this runner started, if it still runs; safe on any
  // thread, at any time, more than once.
  virtual void Terminate() { stop_.Request(); }
  bool Terminated() const { return stop_.Requested(); }
  // True once RunEncoder has returned on the worker thread.
  virtual bool Finished() const { return finished_; }
  // How the run went; read it only once Finished() is true.
  virtual EncoderOutcome Outcome() const { return outcome_; }

  const EncoderCommand& Command() const { return command_; }

 protected:
  // For doubles: reports the end as the thread does.
  void ReportEnded() const {
    if (onEnded_) onEnded_();
  }

 private:
  void Execute();

  // Written before the thread starts, only read afterwards.
  const EncoderCommand command_;
  const EncoderOutputCallback onOutput_;
  const EncoderEndedCallback onEnded_;
  const std::string workingFolder_;
  const std::chrono::milliseconds pauseAfterChunk_;

  // Written by the worker thread before finished_ is set.
  EncoderOutcome outcome_;
  EncoderStop stop_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

// How the job makes the runner of each row: TAdvanceSystem in the program,
// doubles in tests.
using AdvanceSystemFactory =
    std::function<std::unique_ptr<TAdvanceSystem>(const EncoderCommand& command, EncoderOutputCallback onOutput,
                                                  EncoderEndedCallback onEnded, const std::string& workingFolder)>;

// The program's runners.
std::unique_ptr<TAdvanceSystem> NewAdvanceSystem(const EncoderCommand& command, EncoderOutputCallback onOutput,
                                                 EncoderEndedCallback onEnded, const std::string& workingFolder);

}  // namespace sonvarro
