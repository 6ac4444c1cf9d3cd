/*
 * Drives the window's side of a conversion job. The Convert button either warns and finishes at
 * once or hands the source list to the job. As the job's listener, each row start resets and shows
 * the progress window, and each chunk of encoder output is fed into it. After the job come the
 * failed-files message, the output folder and the power-off. Finish hides the progress window,
 * enables the main window and calls onJobFinished on every path except the power-off, which quits
 * the program instead.
 */
#include "engine/ConversionUnit.h"

#include <algorithm>
#include <utility>

#include "engine/RunFailure.h"

namespace sonvarro {
namespace {

// The kind passed to ShowMessageBox for every warning this file shows.
constexpr int kWarningKind = 1;

// With 13 failed files the text is the message, then the first 10 names each on its own line, then
// "and 3 more", a blank line and the reasons.
std::string FailedFilesText(const std::vector<std::string>& files) {
  std::string text = kFailedFilesMessage;
  const std::size_t listed = std::min<std::size_t>(files.size(), kFailedFilesListed);
  for (std::size_t i = 0; i < listed; ++i) text += "\n" + files[i];
  if (files.size() > listed) text += "\nand " + std::to_string(files.size() - listed) + " more";
  return text + "\n\n" + kFailedFilesReasons;
}

// A row counts only when its check cell equals kCheckedText exactly; an empty list gives false.
bool AnyChecked(const ISourceGrid& list) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.Cell(row, kColCheck) == kCheckedText) return true;
  return false;
}

}  // namespace

// Members are built in declaration order, so builder_ and job_ read the member services_, not the
// moved-from parameter. The stop lambda given to form_ reaches job_ only when called, after
// construction has ended.
ConversionUnit::ConversionUnit(ConversionInputs inputs, ProgressWindowControls& progressWindow,
                               ConversionServices services, ConversionTimings timings)
    : inputs_(inputs),
      progressWindow_(progressWindow),
      services_(std::move(services)),
      builder_(services_.lib.AppFolder, services_.appFunc, services_.fileFunc),
      form_(progressWindow, {services_.scheduler, services_.proc, services_.lib, inputs.mainWindow, services_.desktop,
                             [this](bool stopRequested) { job_.Stop(stopRequested); }}),
      job_({services_.scheduler, services_.proc, services_.lib, services_.appFunc, builder_, *this,
            [this](const std::string& path) { return ChoicesForRow(path); }, services_.newRunner},
           timings) {}

bool ConversionUnit::btnConvertClick() {
  if (job_.Running()) return false;
  // Reset on the warning path too, so the counter reads 0 even when no job starts.
  services_.proc.ConvertedCount = 0;
  const ISourceGrid& list = inputs_.sourceList;
  // An empty list gets the empty-list warning; listed rows with none checked get the other one.
  // Finish still runs, so onJobFinished is called and true is returned although no job started.
  if (list.RowCount() == 0 || !AnyChecked(list)) {
    services_.lib.ShowMessageBox(list.RowCount() == 0 ? kEmptyListWarning : kNothingCheckedWarning, kWarningKind);
    Finish();
    return true;
  }
  return job_.ConvertCheckedItems(inputs_.sourceList);
}

// Called by the job as each row starts, so the output folder text is read anew for every row.
ConversionChoices ConversionUnit::ChoicesForRow(const std::string& path) {
  return WindowChoicesForRow(inputs_.sourceList, path, services_.customProfile, inputs_.options,
                             inputs_.edtOutputFolder.Text());
}

void ConversionUnit::RowStarted(const JobRow&) {
  // Back to 0 so that actRefreshProgressExecute treats this row's first chunk as the banner.
  services_.proc.RefreshCount = 0;
  progressWindow_.ProgressBar1.SetPosition(0);
  // The bar is computed from the status line: the last file's final line
  // would fill it again before this row's encoder has printed anything.
  progressWindow_.statState.SetText("");
  progressWindow_.window.Show();
  inputs_.mainWindow.SetEnabled(false);
}

// The chunk must reach statState before the refresh, which reads the encoder's seconds from that
// text.
void ConversionUnit::EncoderOutput(const std::string& chunk) {
  progressWindow_.statState.SetText(chunk);
  progressWindow_.lblCurFileName.SetText(services_.lib.Params.SourceFile);
  form_.actRefreshProgressExecute();
}

void ConversionUnit::JobEnded(const JobSummary& summary) {
  // An abandoned job skips every after-job action and only finishes.
  if (summary.end == JobEnd::Done) {
    // Rows that failed before a stop failed all the same: the user hears of them.
    const bool powerOffFollows = !summary.stopRequested && inputs_.chkShutdown.Checked();
    // While a power-off is pending, the box closes by itself after kFailedFilesMessageCloseMs;
    // otherwise 0 is passed.
    if (!summary.failedFiles.empty())
      services_.lib.ShowMessageBox(FailedFilesText(summary.failedFiles), kWarningKind,
                                   powerOffFollows ? kFailedFilesMessageCloseMs : 0);
    if (!summary.stopRequested) {
      if (inputs_.chkShowOutputDirectory.Checked()) services_.lib.OpenInExplorer(summary.outputFolder);
      if (powerOffFollows) {
        // No Finish here: the program quits right after the power-off is asked for.
        services_.lib.ShutdownComputer();
        services_.quitApplication();
        return;
      }
    }
  }
  Finish();
}

void ConversionUnit::Finish() {
  progressWindow_.window.Hide();
  inputs_.mainWindow.SetEnabled(true);
  if (services_.onJobFinished) services_.onJobFinished();
}

}  // namespace sonvarro
