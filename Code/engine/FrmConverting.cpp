/*
 * Behaviour of the progress window. A repeating timer, started in the constructor and running
 * whether the window is shown or not, animates the status label. Each chunk of encoder output
 * moves the file and job bars. The Stop button and the close ask a question first. While a
 * question is open, QuestionsOpen holds the job, and a yes stops the job through stopJob only if
 * the job still runs.
 */
#include "engine/FrmConverting.h"

#include <charconv>

#include "engine/EncoderProgress.h"
#include "services/ApplicationTitle.h"
#include "services/platform/Desktop.h"

namespace sonvarro {
namespace {

constexpr const char* kSpinnerCharacters[] = {"|", "/", "-", "\\", "|"};
constexpr int kSpinnerPhases = 5;
// Below this file bar position the encoder is taken to be still starting up.
constexpr int kConvertingFromPosition = 3;

// from_chars leaves value at 0 on failure and stops at the first non-digit, so "12.5" gives 12 and
// "" gives 0.
int DecimalOrZero(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

TfrmConverting::TfrmConverting(ProgressWindowControls& controls, ConvertingParts parts)
    : controls_(controls),
      parts_(parts),
      tmrChanging_(parts.scheduler, kSpinnerIntervalMs, [this] { tmrChangingTimer(); }) {
  tmrChanging_.Start();
}

ProgressWindowEvents TfrmConverting::Events() {
  ProgressWindowEvents events;
  // The handlers capture this, so they must not outlive the window's behaviour object.
  events.FormShow = [this] { FormShow(); };
  events.btnStop1Click = [this] { btnStop1Click(); };
  events.FormClose = [this] { FormClose(); };
  return events;
}

void TfrmConverting::FormShow() {
  SpinnerPhase = 0;
  controls_.lblCurFileName.SetText(parts_.lib.Params.SourceFile);
  // The window opens on row 1 of CheckedCount rows.
  controls_.lblPersent.SetText("Current: 1, Total: " + std::to_string(parts_.proc.CheckedCount));
  controls_.ProgressBar1.SetMaximum(1);
  controls_.ProgressBar1.SetPosition(0);
  controls_.pbTotal.SetMaximum(1);
  controls_.pbTotal.SetPosition(0);
}

void TfrmConverting::tmrChangingTimer() {
  // The phase runs 0, 1, 2, 3, 4, 5, then back to 1; indexing with phase minus 1 keeps within the
  // five characters.
  SpinnerPhase = SpinnerPhase >= kSpinnerPhases ? 1 : SpinnerPhase + 1;
  const std::string character = kSpinnerCharacters[SpinnerPhase - 1];
  controls_.lblInfo.SetText(controls_.ProgressBar1.Position() < kConvertingFromPosition
                                ? "Installing convert information  " + character
                                : "Converting  " + character);
}

void TfrmConverting::actRefreshProgressExecute() {
  TCustomProc& proc = parts_.proc;
  // RowStarted sets RefreshCount to 0, so the first chunk makes it 1 and returns without touching
  // the bars.
  if (++proc.RefreshCount <= 1) return;  // the first chunk of a file is the encoder's banner

  // The job bar follows the file bar as it was before this refresh.
  IProgressBar& fileBar = controls_.ProgressBar1;
  // One hundred steps for each checked row: 4 rows give a maximum of 400.
  controls_.pbTotal.SetMaximum(proc.CheckedCount * 100);
  if (const auto total = JobBarPosition(fileBar.Position(), fileBar.Maximum(), proc.ConvertedCount)) {
    controls_.pbTotal.SetPosition(*total);
    controls_.lblPersent.SetText(JobCounterText(proc.ConvertedCount, proc.CheckedCount));
  }

  fileBar.SetMinimum(0);
  // The file bar spans the trim length in whole seconds, or 0 when CurrentCutSeconds cannot be
  // read.
  fileBar.SetMaximum(DecimalOrZero(proc.CurrentCutSeconds));
  // The position changes only when seconds can be read from the status text.
  if (const auto seconds = EncoderSeconds(controls_.statState.Text())) fileBar.SetPosition(*seconds);
}

bool TfrmConverting::Asks(const char* question) const {
  // The job holds still while the user decides; it resumes once the answer
  // has been acted on.
  struct HoldJob {
    int& questionsOpen;
    explicit HoldJob(int& open) : questionsOpen(open) { ++questionsOpen; }
    ~HoldJob() { --questionsOpen; }
  } hold(parts_.proc.QuestionsOpen);
  return parts_.desktop.ShowMessage(kApplicationTitle, question, platform::MessageIcon::Question,
                                    platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

bool TfrmConverting::UserConfirms(const char* question) const {
  // A yes that comes after its job has ended has nothing left to stop.
  return Asks(question) && parts_.proc.JobRunning;
}

// Without a job, true is returned without asking.
bool TfrmConverting::ProgramMayClose() const { return !parts_.proc.JobRunning || Asks(kCloseQuestion); }

void TfrmConverting::EndJobAfterThisRow(bool stopRequested) {
  controls_.window.Hide();
  parts_.mainWindow.SetEnabled(true);
  parts_.stopJob(stopRequested);
}

void TfrmConverting::btnStop1Click() {
  if (!UserConfirms(kStopQuestion)) return;
  EndJobAfterThisRow(true);
  // The bars are cleared after the stop; a job bar maximum of 0 leaves it empty.
  controls_.ProgressBar1.SetPosition(0);
  controls_.pbTotal.SetMaximum(0);
  controls_.pbTotal.SetPosition(0);
  controls_.lblPersent.SetText(kEmptyJobCounter);
}

void TfrmConverting::FormClose() {
  if (!UserConfirms(kCloseQuestion)) return;
  // False lets the after-job actions still run.
  EndJobAfterThisRow(false);
}

}  // namespace sonvarro
