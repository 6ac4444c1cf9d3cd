#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/Controls.h"
#include "controls/OptionControls.h"
#include "controls/ProgressWindowParts.h"
#include "controls/SourceGrid.h"
#include "engine/AdvanceSystem.h"
#include "engine/CommandLineBuilder.h"
#include "engine/ConversionChoices.h"
#include "engine/ConversionEvents.h"
#include "engine/ConversionJob.h"
#include "engine/CustomProc.h"
#include "engine/FrmConverting.h"
#include "services/AppFunc.h"
#include "services/CommonLib.h"
#include "services/FileFunc.h"
#include "services/Scheduler.h"

namespace sonvarro {

inline constexpr const char* kEmptyListWarning = "Please add media files you want to convert into the list.";
// Rows are listed but none is checked, so nothing would be converted.
inline constexpr const char* kNothingCheckedWarning = "No file is checked. Please check the files you want to convert.";
// The message after a job with failed rows (engine/RunFailure.h) lists at
// most this many files, then "and N more" for the rest.
inline constexpr int kFailedFilesListed = 10;
// With the power-off asked, nobody may be there to answer: the message closes
// itself after this long and the power-off goes ahead.
inline constexpr int kFailedFilesMessageCloseMs = 60000;

// The main window's controls the conversion reads and drives.
struct ConversionInputs {
  ISourceGrid& sourceList;  // dxTreeSourceFileInfo
  OptionControls& options;
  ITextField& edtOutputFolder;
  ICheckBox& chkShowOutputDirectory;
  ICheckBox& chkShutdown;
  IControl& mainWindow;  // disabled while a job runs
};

// The shared objects and the machine it works with.
struct ConversionServices {
  IScheduler& scheduler;
  TCustomProc& proc;
  TCommonLib& lib;
  TAppFunc& appFunc;
  TFileFunc& fileFunc;
  ICustomProfileInUse& customProfile;  // applied again before each item
  platform::IDesktop& desktop;         // the progress window's questions
  AdvanceSystemFactory newRunner;
  std::function<void()> quitApplication;  // ends the program right after the power-off
  std::function<void()> onJobFinished;    // after each job; may be empty
};

// The window's front end of the conversion job, behind the Convert button:
// the warnings before a job, the progress window while it runs (the job's
// listener), and the after-job actions (the failed files, the output
// folder, the power-off).
class ConversionUnit : private IConversionListener {
 public:
  ConversionUnit(ConversionInputs inputs, ProgressWindowControls& progressWindow, ConversionServices services,
                 ConversionTimings timings = {});
  ConversionUnit(const ConversionUnit&) = delete;
  ConversionUnit& operator=(const ConversionUnit&) = delete;

  // The Convert button: a warning when nothing is listed or checked, else a
  // job. Returns false, doing nothing, while a job runs; returns at once, the
  // job runs on the scheduler.
  bool btnConvertClick();
  // From the Convert button until the after-job actions are done.
  bool Running() const { return job_.Running(); }
  // Closing the program: see ConversionJob::EndForExit.
  void EndForExit() { job_.EndForExit(); }

  // The choices the row holding path converts with (WindowChoicesForRow).
  ConversionChoices ChoicesForRow(const std::string& path);

  CommandLineBuilder& Builder() { return builder_; }
  TfrmConverting& ProgressBehaviour() { return form_; }
  ConversionJob& Job() { return job_; }

 private:
  void RowStarted(const JobRow& row) override;
  void EncoderOutput(const std::string& chunk) override;
  void RowEnded(const RowResult&) override {}
  void JobEnded(const JobSummary& summary) override;
  // Progress window hidden, main window enabled, onJobFinished.
  void Finish();

  ConversionInputs inputs_;
  ProgressWindowControls& progressWindow_;
  ConversionServices services_;
  CommandLineBuilder builder_;
  TfrmConverting form_;
  ConversionJob job_;
};

}  // namespace sonvarro
