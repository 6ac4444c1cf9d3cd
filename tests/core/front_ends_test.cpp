// The row rules live in the one conversion job: the window's front end and
// the command line's hear the same outcome of the same runs, so a rule
// changed in the job changes both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FakeControls.h"
#include "FakeCustomProfile.h"
#include "FakeEncoders.h"
#include "FakeProgressWindow.h"
#include "LogMessages.h"
#include "RecordingDesktop.h"
#include "TempDir.h"
#include "VirtualScheduler.h"
#include "cli/BatchProgress.h"
#include "engine/ConversionUnit.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"

namespace sonvarro {
namespace {

using test::LogMessagesStartingWith;

enum class FrontEnd { Window, CommandLine };

class FrontEndsTest : public testing::TestWithParam<FrontEnd> {
 protected:
  // Selects MP3 output and applies the default profile before queuing three one-minute rows,
  // /in/a.avi, /in/b.avi and /in/c.avi, so each parameter starts from the same settings and rows.
  void SetUp() override {
    FillOptionLists(options.controls, {});
    options.outputFiletype.SetItemIndex(kOutputMp3);
    ApplyProfile(options.controls, {});
    outputFolder.text = out.Folder();
    for (const char* name : {"a", "b", "c"}) grid.AddFile(std::string("/in/") + name + ".avi", "00:01:00");
    if (GetParam() == FrontEnd::Window) {
      // Window front end: the ConversionUnit builds its own job, and the fake progress window is
      // wired to the unit's progress events so it hears what that job reports.
      unit = std::make_unique<ConversionUnit>(
          ConversionInputs{grid, options.controls, outputFolder, showOutputDirectory, shutdown, mainWindow},
          progress.controls,
          ConversionServices{
              scheduler, proc, lib, appFunc, fileFunc, customProfile, desktop, encoders.Factory(), [] {}, {}});
      progress.Wire(unit->ProgressBehaviour().Events());
    } else {
      // Command-line front end: the job is built directly and reports to BatchProgress, and its
      // choices are read from the same option controls and output folder the window uses, so both
      // convert with identical settings.
      job = std::make_unique<ConversionJob>(
          ConversionJobParts{scheduler, proc, lib, appFunc, builder, batch,
                             [this](const std::string&) { return ReadChoices(options.controls, out.Folder()); },
                             encoders.Factory()},
          kNoPauses);
    }
  }

  // Only one of unit and job is set, chosen by the parameter; Start, Job, Stop and FailedAsTold
  // route to whichever exists.
  void Start() {
    if (unit)
      unit->btnConvertClick();
    else
      job->ConvertCheckedItems(grid);
  }
  ConversionJob& Job() { return unit ? unit->Job() : *job; }
  void Stop() {
    if (unit) {
      // The Yes answer is queued before the click so that the stop dialog raised by btnStop1Click
      // finds it.
      desktop.answers = {platform::MessageAnswer::Yes};
      unit->ProgressBehaviour().btnStop1Click();
    } else {
      Job().Stop(true);
    }
  }

  // Advances virtual time in 100-unit steps, at most 1000 of them, until n encoders have started;
  // it also fails if more than n have started, so an overshoot is caught.
  testing::AssertionResult UntilEncoder(size_t n) {
    for (int i = 0; i < 1000 && encoders.runs.size() < n; ++i) scheduler.AdvanceBy(100);
    if (encoders.runs.size() == n) return testing::AssertionSuccess();
    return testing::AssertionFailure() << encoders.runs.size() << " encoders started, expected " << n;
  }

  // What the front end told the user had failed.
  std::vector<std::string> FailedAsTold() {
    // The command line records failures in outcome, while the window only shows message boxes, so
    // their text is scanned for lines that start with the input folder; rfind at position 0 is a
    // prefix test.
    if (!unit) return outcome.failed;
    std::vector<std::string> told;
    for (const auto& message : desktop.messages) {
      std::istringstream lines(message.text);
      std::string line;
      while (std::getline(lines, line))
        if (line.rfind("/in/", 0) == 0) told.push_back(line);
    }
    return told;
  }

  test::RecordingDesktop desktop;
  test::VirtualScheduler scheduler;
  test::TempDir app, out;
  test::FakeSourceGrid grid;
  test::FakeOptionControls options;
  test::FakeTextField outputFolder;
  test::FakeCheckBox showOutputDirectory, shutdown;
  test::FakeWindow mainWindow;
  test::FakeProgressWindow progress;
  TAppFunc appFunc{app.Folder()};
  TCommonLib lib{app.Folder(), appFunc, desktop};
  TFileFunc fileFunc;
  TCustomProc proc;
  test::FakeEncoders encoders{scheduler};
  test::FakeCustomProfile customProfile;
  // The command line's front end.
  std::ostringstream lines;
  // Progress text for the command line goes to the lines stream.
  ProgressLines progressLines{lines, false, Verbosity::Normal};
  BatchOutcome outcome;
  BatchProgress batch{progressLines, outcome};
  CommandLineBuilder builder{app.Folder(), appFunc, fileFunc};
  std::unique_ptr<ConversionJob> job;
  // The window's.
  std::unique_ptr<ConversionUnit> unit;
};

// Row a exits with status 1 after writing partial output, row b converts, and row c is stopped
// mid-run with partial output; both partial files must be deleted, and only a is logged, told and
// counted as failed.
TEST_P(FrontEndsTest, AFailedAndAStoppedRowLeaveNothingBehindAndOnlyTheFailedOneIsAFailure) {
  Start();
  ASSERT_TRUE(UntilEncoder(1));
  const std::string failedOutput = encoders.runs[0]->command.output;
  // Writing a partial file makes its later deletion observable.
  std::ofstream(failedOutput) << "partial";
  ASSERT_TRUE(encoders.EndCurrent(1, "evc: the disk is full"));
  ASSERT_TRUE(UntilEncoder(2));
  ASSERT_TRUE(encoders.EndCurrent(0));
  const std::string convertedOutput = encoders.runs[1]->command.output;
  ASSERT_TRUE(UntilEncoder(3));
  const std::string stoppedOutput = encoders.runs[2]->command.output;
  std::ofstream(stoppedOutput) << "partial";
  Stop();
  // Stopping finishes asynchronously, so time is advanced until the job reports it is no longer
  // running.
  for (int i = 0; i < 100 && Job().Running(); ++i) scheduler.AdvanceBy(100);
  ASSERT_FALSE(Job().Running());

  EXPECT_FALSE(std::filesystem::exists(failedOutput));
  EXPECT_FALSE(std::filesystem::exists(stoppedOutput));
  EXPECT_TRUE(std::filesystem::exists(convertedOutput));
  EXPECT_EQ(LogMessagesStartingWith(app.Folder(), "Convert error. ->"),
            std::vector<std::string>{"Convert error. ->/in/a.avi, exit status 1: evc: the disk is full"});
  EXPECT_EQ(FailedAsTold(), std::vector<std::string>{"/in/a.avi"});
  EXPECT_EQ(proc.FailedCount, 1);
  EXPECT_EQ(encoders.runnersAlive, 0);
}

// The generator names each instance Window or CommandLine instead of a numeric index.
INSTANTIATE_TEST_SUITE_P(Both, FrontEndsTest, testing::Values(FrontEnd::Window, FrontEnd::CommandLine),
                         [](const auto& info) { return info.param == FrontEnd::Window ? "Window" : "CommandLine"; });

}  // namespace
}  // namespace sonvarro
