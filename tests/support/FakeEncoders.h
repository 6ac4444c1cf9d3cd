#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VirtualScheduler.h"
#include "engine/AdvanceSystem.h"

namespace sonvarro::test {

// Encoder runs without processes: a runner "starts" its encoder when
// resumed; the test makes it print and end. A runner asked to terminate
// ends its encoder at once, as the real one kills its child, unless the
// encoder is not `stoppable`.
class FakeEncoders {
 public:
  explicit FakeEncoders(VirtualScheduler& clock) : clock_(clock) {}

  struct Run {
    EncoderCommand command;
    std::string workingFolder;
    EncoderOutputCallback onOutput;
    EncoderEndedCallback onEnded;
    int64_t startedAt = -1;  // virtual time of Resume; -1 while suspended
    bool running = false;    // its process exists
    bool terminateAsked = false;
    EncoderOutcome outcome;  // what the runner reports once the run has ended
  };

  AdvanceSystemFactory Factory();

  // The newest run prints chunk / ends by itself, with that status and last
  // line; fails when there is no run, or when it has already ended. Ending
  // with status 0, it leaves an encoded file at its output, as a real
  // encoder does, unless leavesNoOutput is set.
  [[nodiscard]] testing::AssertionResult Print(const std::string& chunk);
  [[nodiscard]] testing::AssertionResult EndCurrent(int exitStatus = 0, const std::string& lastLine = "");
  // The newest run's encoder is killed from outside (not by its runner).
  [[nodiscard]] testing::AssertionResult KillCurrent();

  std::vector<std::shared_ptr<Run>> runs;
  std::string startError;         // not empty: runners cannot start their encoder, for this reason
  bool stoppable = true;          // false: a terminate leaves the encoder running until it ends by itself
  bool leavesNoOutput = false;    // an encoder that ends well but writes nothing
  bool runnerStateFails = false;  // Finished() throws, as a runner in a broken state would
  int runnersAlive = 0;

 private:
  VirtualScheduler& clock_;
};

}  // namespace sonvarro::test
