/*
 * Runs the command-line conversion. It reads the request, answers --help, --version and
 * --list-profiles on their own, and otherwise converts. Converting loads the batch choices, adds
 * the file arguments to a plain grid (skipped inputs are reported and counted as failed), and runs
 * the window's ConversionJob on a RunLoop while a timer polls for Ctrl+C. Then it prints a
 * summary. Each kind of error, and the outcome itself, maps to its own exit code.
 */
#include "cli/ConvertCommand.h"

#include <chrono>
#include <exception>
#include <memory>

#include "IniFiles32/IniFile32.h"
#include "cli/BatchChoices.h"
#include "cli/BatchInputs.h"
#include "cli/BatchProgress.h"
#include "cli/ConvertRequest.h"
#include "cli/ProgressLines.h"
#include "engine/CommandLineBuilder.h"
#include "engine/ConversionJob.h"
#include "engine/CustomProc.h"
#include "services/AppFunc.h"
#include "services/ApplicationTitle.h"
#include "services/CommonLib.h"
#include "services/FileFunc.h"
#include "services/ProgramVersion.h"
#include "services/RunLoop.h"
#include "services/platform/Console.h"
#include "services/platform/DataFolder.h"
#include "services/platform/Desktop.h"
#include "settings/CustomProfiles.h"

namespace sonvarro {
namespace {

constexpr const char* kLogFile = "log.txt";
// How often the batch looks whether Ctrl+C was pressed.
constexpr int kInterruptPollMs = 50;

Verbosity VerbosityOf(const ConvertRequest& request) {
  // When both --quiet and --verbose are given, --quiet wins.
  if (request.quiet) return Verbosity::Quiet;
  return request.verbose ? Verbosity::Verbose : Verbosity::Normal;
}

// The batch on the window's job, with no pauses, on a loop that runs until
// the job has ended. Ctrl+C stops it as the progress window's Stop does.
void RunJob(PlainSourceGrid& grid, const BatchChoices& choices, const ConvertCommandPlaces& places, TAppFunc& appFunc,
            ProgressLines& progress, BatchOutcome& outcome) {
  // The library, process state, file helper and command builder are made for this one job and live
  // only as long as it runs.
  TCommonLib lib(places.appFolder, appFunc, platform::SystemDesktop());
  TCustomProc proc;
  TFileFunc fileFunc;
  CommandLineBuilder builder(lib.AppFolder, appFunc, fileFunc);
  // The choices are read once: every file of the batch converts with them.
  const ConversionChoices conversion = ReadChoices(choices.options.controls, choices.edtOutputFolder.Text());
  RunLoop loop;
  BatchProgress listener(progress, outcome);
  // The choices callback ignores the source it is given and returns the same conversion for every
  // file.
  ConversionJob job({loop, proc, lib, appFunc, builder, listener, [&](const std::string&) { return conversion; },
                     [](const EncoderCommand& command, EncoderOutputCallback onOutput, EncoderEndedCallback onEnded,
                        const std::string& folder) {
                       // Chunks are shown as they come: nothing here waits for a window to paint.
                       return std::make_unique<TAdvanceSystem>(command, std::move(onOutput), std::move(onEnded), folder,
                                                               std::chrono::milliseconds(0));
                     }},
                    kNoPauses);
  RepeatingTimer interrupts(loop, kInterruptPollMs, [&] {
    // The interrupted flag makes Stop run only once; every later tick returns at once.
    if (outcome.interrupted || !platform::InterruptRequested()) return;
    outcome.interrupted = true;
    job.Stop(true);
  });
  // The timer starts before the items are queued, so a Ctrl+C at any point of the job is seen.
  // RunUntil returns once the job reports that it is no longer running.
  interrupts.Start();
  job.ConvertCheckedItems(grid);
  loop.RunUntil([&] { return !job.Running(); });
}

int Convert(const ConvertRequest& request, const ConvertCommandPlaces& places, std::istream& in, std::ostream& err,
            bool errIsTerminal) {
  // The data folder comes from the application folder, so the window and the command share stored
  // choices, profiles and the log.
  TAppFunc appFunc(platform::DataFolder(places.appFolder));
  const std::string dataFolder = appFunc.GetDataPath();
  BatchChoices choices;
  LoadBatchChoices(choices, request, dataFolder, appFunc);

  ProgressLines progress(err, errIsTerminal, VerbosityOf(request));
  PlainSourceGrid grid;
  BatchOutcome outcome;
  for (const SkippedInput& input :
       AddBatchInputs(grid, ExpandFileArguments(request.files, in), request.start, request.end)) {
    progress.Skipped(input);
    // A skipped input is recorded with its reason in parentheses, for example "a.wav (reason)".
    outcome.failed.push_back(input.path + " (" + input.reason + ")");
  }

  // The total counts the skipped inputs too: 3 added rows and 2 skipped inputs give 5.
  outcome.count = grid.RowCount() + static_cast<int>(outcome.failed.size());
  // With no rows to convert, no job runs, but the summary is still printed.
  if (grid.RowCount() > 0) RunJob(grid, choices, places, appFunc, progress, outcome);
  progress.Summary(outcome, dataFolder + kLogFile);
  // An interrupt takes precedence over any failures when choosing the exit code.
  if (outcome.interrupted) return kExitInterrupted;
  return outcome.failed.empty() ? kExitConverted : kExitSomeFailed;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args, const ConvertCommandPlaces& places, std::istream& in,
                      std::ostream& out, std::ostream& err, bool errIsTerminal) {
  try {
    // ReadConvertRequest throws UsageError on bad arguments, and that is caught below.
    const ConvertRequest request = ReadConvertRequest(args);
    // Help, version and the profile list are checked in that order, and the first one requested is
    // the only one answered.
    if (request.help) {
      out << ConvertUsageText();
      return kExitConverted;
    }
    if (request.version) {
      out << kCommandName << " (" << kApplicationTitle << ") " << GetVersionText(places.exePath) << "\n";
      return kExitConverted;
    }
    if (request.listProfiles) {
      TAppFunc appFunc(platform::DataFolder(places.appFolder));
      out << ProfileListText(appFunc.GetDataPath(), appFunc, request.listProfilesType);
      return kExitConverted;
    }
    return Convert(request, places, in, err, errIsTerminal);
  } catch (const UsageError& error) {
    err << kCommandName << ": " << error.what() << "\nTry '" << kCommandName << " --help'.\n";
    return kExitUsage;
  } catch (const IniFileError& error) {
    err << kCommandName << ": " << error.what() << "\n";
    return kExitSomeFailed;
  } catch (const std::exception& error) {
    // Whatever stopped the batch half-way (its encoders are ended, their
    // partial outputs removed): said in one line, not as a crash.
    err << kCommandName << ": " << error.what() << "\n";
    return kExitSomeFailed;
  }
}

}  // namespace sonvarro
