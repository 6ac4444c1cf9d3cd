#pragma once

// The command line's front end of the conversion job: its progress lines and
// the batch's outcome, as the job tells what happens.

#include "cli/ProgressLines.h"
#include "engine/ConversionEvents.h"

namespace sonvarro {

class BatchProgress final : public IConversionListener {
 public:
  // outcome arrives with the skipped inputs; the rest is filled here.
  BatchProgress(ProgressLines& lines, BatchOutcome& outcome) : lines_(lines), outcome_(outcome) {}

  void RowStarted(const JobRow& row) override;
  void EncoderOutput(const std::string& chunk) override;
  void RowEnded(const RowResult& result) override;
  void JobEnded(const JobSummary&) override {}

 private:
  ProgressLines& lines_;
  BatchOutcome& outcome_;
};

}  // namespace sonvarro
