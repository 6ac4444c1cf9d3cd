#pragma once

#include <cstdint>
#include <string>

#include "engine/AdvanceSystem.h"
#include "engine/EncoderCommand.h"

namespace sonvarro {

// The controller's state: the conversion job's counters and what it keeps
// of the row built last, for the progress window. The job writes it; the
// progress window reads it, counts its refreshes and holds the job while it
// asks. One object for each front end.
struct TCustomProc {
  // Of the row built last, read while the item converts.
  std::string CurrentStartTime;   // the Start Time that reached the line, empty without a trim
  std::string CurrentCutSeconds;  // trim length in seconds, decimal

  // The conversion job; the counters keep their values after a job ends.
  int32_t ConvertedCount = 0;  // rows handed to the encoder (a stopped row counts)
  int32_t FailedCount = 0;     // of those, rows whose encoder could not start or failed (a stopped row does not)
  int32_t CheckedCount = 0;    // checked rows when the job started
  int32_t RefreshCount = 0;    // progress refreshes of the current row
  int32_t CurrentRow = 0;      // a stop sets it past the last row
  EncoderCommand CommandLine;  // the current row's
  bool StopRequested = false;  // the progress window's Stop button asked to stop
  bool JobRunning = false;     // from the Convert button until the job has ended
  // The progress window is asking whether to stop: the job holds still
  // until the answer, so nothing it does can overtake the user's choice.
  int QuestionsOpen = 0;
  TAdvanceSystem* EncoderRunner = nullptr;  // the runner started last while it runs, or none; the job owns it

  // The preview: set by a play, cleared by a pause or a stop.
  bool IsPlaying = false;
};

}  // namespace sonvarro
