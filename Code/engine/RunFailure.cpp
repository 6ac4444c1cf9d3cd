/*
 * Turns an encoder outcome and its output path into a reason for failure, or none, and builds the
 * two texts a failed row reports.
 */
#include "engine/RunFailure.h"

#include "services/platform/Files.h"

namespace sonvarro {

std::optional<std::string> RunFailureOf(const EncoderOutcome& outcome, const std::string& output) {
  // A size that cannot be read counts as zero, so an unreadable output also fails.
  const bool outputMissing = outcome.Succeeded() && platform::FileSize(output).ValueOr(0) == 0;
  if (outcome.Succeeded() && !outputMissing) return std::nullopt;
  if (!outcome.started) return "not started: " + outcome.startError;
  // Exit status 1, signal "Killed", last line "abc" give "exit status 1 (Killed): abc".
  std::string reason = "exit status " + std::to_string(outcome.exitStatus);
  if (!outcome.endingSignal.empty()) reason += " (" + outcome.endingSignal + ")";
  if (outputMissing) reason += ", no output written";
  if (!outcome.lastLine.empty()) reason += ": " + outcome.lastLine;
  return reason;
}

std::string OutputFolderGone(const std::string& folder) { return "the output folder is gone: " + folder; }

std::string ConvertErrorLine(const std::string& source, const std::string& reason) {
  return kConvertErrorLog + source + ", " + reason;
}

}  // namespace sonvarro
