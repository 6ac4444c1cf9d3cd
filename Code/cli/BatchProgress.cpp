/*
 * Turns the conversion job's row events into progress lines and tallies the batch outcome. Each
 * ended row counts as converted, as failed (also counted as logged), or as stopped, and the
 * stopped row's source is kept.
 */
#include "cli/BatchProgress.h"

namespace sonvarro {

void BatchProgress::RowStarted(const JobRow& row) { lines_.FileStarts(row.number, row.count, row.source, row.seconds); }

void BatchProgress::EncoderOutput(const std::string& chunk) { lines_.EncoderOutput(chunk); }

void BatchProgress::RowEnded(const RowResult& result) {
  // A row that fails before it starts is named here first.
  lines_.FileStarts(result.row.number, result.row.count, result.row.source, result.row.seconds);
  // RowEnd has three cases and each one is handled; no default case is needed.
  switch (result.end) {
    case RowEnd::Converted:
      ++outcome_.converted;
      lines_.FileConverted(result.row.output);
      break;
    case RowEnd::Failed:
      outcome_.failed.push_back(result.row.source);
      ++outcome_.logged;
      lines_.FileFailed(result.reason);
      break;
    case RowEnd::Stopped:
      outcome_.stopped = result.row.source;
      lines_.FileStopped();
      break;
  }
}

}  // namespace sonvarro
