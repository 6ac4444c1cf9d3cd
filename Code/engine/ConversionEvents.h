#pragma once

// What a conversion job tells its front end: the window's progress window
// and after-job actions, the command line's progress lines.

#include <string>
#include <vector>

namespace sonvarro {

// A row whose command line has been built and logged; its encoder follows.
struct JobRow {
  int number = 0;  // among the job's checked rows, from 1
  int count = 0;   // the job's checked rows
  std::string source;
  std::string output;  // the reserved output name
  int seconds = 0;     // the trim length the encoder converts
};

enum class RowEnd {
  Converted,
  Failed,   // reason says why; the row is logged and counted as failed
  Stopped,  // a stop ended its encoder; it has not failed
};

struct RowResult {
  JobRow row;  // its output empty unless it converted
  RowEnd end = RowEnd::Converted;
  std::string reason;  // for a failed row: why, as the log says it
};

enum class JobEnd {
  Done,       // every checked row, or a stop or close from the user
  Abandoned,  // the program is closing, or a step of the job failed
};

struct JobSummary {
  JobEnd end = JobEnd::Done;
  bool stopRequested = false;            // the user's Stop (a close is no Stop)
  int converted = 0;                     // rows that converted
  std::vector<std::string> failedFiles;  // in row order
  std::string outputFolder;              // of the row built last
};

// The job calls these on the scheduler's thread, one at a time.
class IConversionListener {
 public:
  virtual ~IConversionListener() = default;
  virtual void RowStarted(const JobRow& row) = 0;
  // A chunk of the running encoder's output.
  virtual void EncoderOutput(const std::string& chunk) = 0;
  virtual void RowEnded(const RowResult& result) = 0;
  // Every row has ended. The job counts as running until this returns, so
  // no other job starts during the front end's after-job actions.
  virtual void JobEnded(const JobSummary& summary) = 0;
};

}  // namespace sonvarro
