/*
 * Checks the conversion job that ConversionUnit runs on fakes: a VirtualScheduler supplies time,
 * the test starts, ends, kills or fails fake encoder runs, and the desktop records messages,
 * opened folders and power-offs and gives scripted answers. A row's step builds and logs its
 * command; its encoder starts 2000 ms later, and 3000 ms after that the job takes the next checked
 * row or waits for the end report. After the last row the failed rows are listed, the output
 * folder opens, then the power-off or the finished callback follows. Stop and closing the progress
 * window ask first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
#include "engine/ConversionUnit.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"
#include "services/ApplicationTitle.h"

namespace sonvarro {
namespace {

using platform::MessageAnswer;
using test::FakeCheckBox;
using test::FakeEncoders;
using test::FakeOptionControls;
using test::FakeProgressWindow;
using test::FakeSourceGrid;
using test::FakeTextField;
using test::FakeWindow;
using test::LogMessagesStartingWith;
using test::RecordingDesktop;
using test::TempDir;
using test::VirtualScheduler;

class ConversionJobTest : public testing::Test {
 protected:
  // No custom entries, MP3 with its default profile, and out as the folder, so every row builds an
  // MP3 line into out.
  void SetUp() override {
    FillOptionLists(options.controls, {});
    options.outputFiletype.SetItemIndex(kOutputMp3);
    ApplyProfile(options.controls, {});
    outputFolder.text = out.Folder();
    // Connects the fake window's events to the form, so the window actions in the tests reach it.
    progress.Wire(form.Events());
  }

  void AddRows(std::initializer_list<const char*> names) {
    // Each row lasts one minute, which gives the file bar a maximum of 60; rows start checked.
    for (const char* name : names) grid.AddFile(std::string("/in/") + name + ".avi", "00:01:00");
  }

  // One "parameter: " line is logged for each row step that builds a command.
  std::vector<std::string> Parameters() { return LogMessagesStartingWith(app.Folder(), "parameter: "); }

  std::vector<int64_t> EncoderStarts() {
    std::vector<int64_t> starts;
    for (const auto& run : encoders.runs) starts.push_back(run->startedAt);
    return starts;
  }

  // Lets virtual time run until the job has started its nth encoder.
  testing::AssertionResult UntilEncoder(size_t n) {
    // At most 1000 steps of 100 ms, 100 s of virtual time; more encoders than n fails as well.
    for (int i = 0; i < 1000 && encoders.runs.size() < n; ++i) scheduler.AdvanceBy(100);
    if (encoders.runs.size() == n) return testing::AssertionSuccess();
    return testing::AssertionFailure() << encoders.runs.size() << " encoders started, expected " << n;
  }

  // The newest encoder leaves a file at its output, as an encoder does once
  // it has begun; returns its path.
  std::string WriteOutput(const std::string& content = "partial") {
    // The path comes from the command the newest run was given.
    const std::string output = encoders.runs.back()->command.output;
    std::ofstream(output) << content;
    return output;
  }

  // Failure lines in the log, one for each failed row.
  std::vector<std::string> ConvertErrors() { return LogMessagesStartingWith(app.Folder(), "Convert error. ->"); }

  testing::AssertionResult UntilFinished() {
    // The same 100 s bound as UntilEncoder.
    for (int i = 0; i < 1000 && job.Running(); ++i) scheduler.AdvanceBy(100);
    if (!job.Running()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the job is still running";
  }

  RecordingDesktop desktop;
  VirtualScheduler scheduler;
  TempDir app, out;
  FakeSourceGrid grid;
  FakeOptionControls options;
  FakeTextField outputFolder;
  FakeCheckBox chkShowOutputDirectory, chkShutdown;
  FakeWindow mainWindow;
  FakeProgressWindow progress;
  TAppFunc appFunc{app.Folder()};
  TCommonLib lib{app.Folder(), appFunc, desktop};
  TFileFunc fileFunc;
  TCustomProc proc;
  FakeEncoders encoders{scheduler};
  test::FakeCustomProfile customProfile;
  int quits = 0;
  int finished = 0;

  // A conversion like the program's, on these fakes, with the given log and runners.
  std::unique_ptr<ConversionUnit> MakeUnit(TAppFunc& log, AdvanceSystemFactory runners) {
    // Taking the log and the runner factory as parameters lets a test build a second unit on the
    // same fakes with a broken log or a failing factory; the last two callbacks count quits and
    // finished jobs.
    return std::make_unique<ConversionUnit>(
        ConversionInputs{grid, options.controls, outputFolder, chkShowOutputDirectory, chkShutdown, mainWindow},
        progress.controls,
        ConversionServices{scheduler, proc, lib, log, fileFunc, customProfile, desktop, std::move(runners),
                           [this] { ++quits; }, [this] { ++finished; }});
  }

  // Declared after the fakes it refers to, since members are built in declaration order; form and
  // job are references into this unit.
  std::unique_ptr<ConversionUnit> unit = MakeUnit(appFunc, encoders.Factory());
  TfrmConverting& form = unit->ProgressBehaviour();
  ConversionJob& job = unit->Job();
};

TEST_F(ConversionJobTest, CheckedRowsRunInOrderWithThePausesBetweenTheSteps) {
  AddRows({"a", "b", "c", "d"});
  // The unchecked row is passed over and costs no time.
  grid.rows[1][kColCheck] = kUncheckedText;
  chkShowOutputDirectory.checked = true;

  // The click shows the progress window and disables the main window before any encoder runs.
  ASSERT_TRUE(unit->btnConvertClick());
  EXPECT_EQ(proc.CheckedCount, 3);
  EXPECT_EQ(Parameters().size(), 1u);  // built and logged at once
  EXPECT_TRUE(progress.window.visible);
  EXPECT_FALSE(mainWindow.enabled);
  EXPECT_EQ(progress.lblCurFileName.text, "/in/a.avi");
  EXPECT_EQ(progress.lblPersent.text, "Current: 1, Total: 3");
  // A second click while the job runs is refused with false.
  EXPECT_FALSE(unit->btnConvertClick()) << "a second job while one runs";

  // The encoder starts exactly 2000 ms after the step, not at 1999.
  scheduler.AdvanceBy(1999);
  EXPECT_TRUE(encoders.runs.empty());
  scheduler.AdvanceBy(1);
  ASSERT_EQ(encoders.runs.size(), 1u);
  EXPECT_EQ(encoders.runs[0]->command.text, proc.CommandLine.text);
  EXPECT_EQ(encoders.runs[0]->workingFolder, app.Folder());

  // The first encoder ends within the 3000 ms pause: the wait does not pause
  // again, and the unchecked row costs no time.
  scheduler.AdvanceBy(2000);
  ASSERT_TRUE(encoders.EndCurrent());
  scheduler.AdvanceBy(1000);
  EXPECT_EQ(proc.ConvertedCount, 1);
  // CurrentRow 2: the unchecked row 1 was passed over within the same step.
  EXPECT_EQ(proc.CurrentRow, 2);
  // The first runner is gone before the next row starts.
  EXPECT_EQ(encoders.runnersAlive, 0);
  ASSERT_TRUE(UntilEncoder(2));

  // The second runs on past the pause; the job goes on the moment it ends.
  scheduler.AdvanceBy(3050);
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(3));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());

  // 2000 for a; 7000 for c, 2000 ms after the step at the 5000 ms look; 12050 for d, 2000 ms after
  // c ended at 10050.
  EXPECT_EQ(EncoderStarts(), (std::vector<int64_t>{2000, 7000, 12050}));
  const std::string encoder = app.Folder() + "evc.exe -y -i ";
  const std::vector<std::string> parameters = Parameters();
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0].rfind("parameter: " + encoder + "\"/in/a.avi\"", 0), 0u) << parameters[0];
  EXPECT_EQ(parameters[1].rfind("parameter: " + encoder + "\"/in/c.avi\"", 0), 0u) << parameters[1];
  EXPECT_EQ(parameters[2].rfind("parameter: " + encoder + "\"/in/d.avi\"", 0), 0u) << parameters[2];
  EXPECT_EQ(proc.ConvertedCount, 3);
  // One past the last row.
  EXPECT_EQ(proc.CurrentRow, 4);
  EXPECT_EQ(progress.window.shows, 1);
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);
  // The checked show-folder box opens out once; no power-off was asked for.
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{out.Folder()});
  EXPECT_EQ(desktop.powerOffs, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(encoders.runnersAlive, 0);
  EXPECT_EQ(proc.FailedCount, 0);
  EXPECT_TRUE(ConvertErrors().empty());
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ConversionJobTest, FailedRowsAreLoggedListedBeforeTheAfterActionsAndLeaveNoOutput) {
  AddRows({"a", "b", "c", "d"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();

  ASSERT_TRUE(UntilEncoder(1));
  const std::string failedOutput = WriteOutput();
  // A non-zero exit fails the row, and its last printed line goes into the log.
  ASSERT_TRUE(encoders.EndCurrent(3, "evc: no audio could be decoded from input \"/in/a.avi\""));
  ASSERT_TRUE(UntilEncoder(2));
  const std::string goodOutput = WriteOutput("good");
  ASSERT_TRUE(encoders.EndCurrent(0, "size=  10kB time=60.00 bitrate= 1kbits/s"));
  // Only the third start fails; the error is cleared before the fourth.
  encoders.startError = "No such file or directory";
  ASSERT_TRUE(UntilEncoder(3));
  encoders.startError.clear();
  ASSERT_TRUE(UntilEncoder(4));  // the job went on without waiting for an encoder that never ran
  // Exit status 1 with no printed line is logged without a reason.
  ASSERT_TRUE(encoders.EndCurrent(1));

  bool folderOpenedBeforeTheMessage = false;
  // Runs while the failure list is on screen: the folder is not open yet and the job still counts
  // as running.
  desktop.whileOpen = [&](const RecordingDesktop::Message&) {
    folderOpenedBeforeTheMessage = !desktop.openedFolders.empty();
    EXPECT_TRUE(job.Running());
  };
  ASSERT_TRUE(UntilFinished());

  EXPECT_EQ(ConvertErrors(), (std::vector<std::string>{
                                 "Convert error. ->/in/a.avi, exit status 3: evc: no audio could be decoded from "
                                 "input \"/in/a.avi\"",
                                 "Convert error. ->/in/c.avi, not started: No such file or directory",
                                 "Convert error. ->/in/d.avi, exit status 1",
                             }));
  // ConvertedCount counts every row processed, the failed ones included.
  EXPECT_EQ(proc.ConvertedCount, 4);
  EXPECT_EQ(proc.FailedCount, 3);
  EXPECT_FALSE(std::filesystem::exists(failedOutput)) << "a failed encoder's output is removed";
  EXPECT_TRUE(std::filesystem::exists(goodOutput));

  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].caption, kApplicationTitle);
  EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(desktop.messages[0].text,
            "These files could not be converted:\n/in/a.avi\n/in/c.avi\n/in/d.avi\n\nThe reasons are in log.txt.");
  EXPECT_EQ(desktop.messages[0].closeAfterMs, 0) << "without the power-off it waits for the user";
  EXPECT_FALSE(folderOpenedBeforeTheMessage);
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{out.Folder()});
  EXPECT_EQ(finished, 1);

  // The next job starts with a clean slate.
  grid.rows.erase(grid.rows.begin() + 1, grid.rows.end());
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(5));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());
  // Failures start again from zero, and a job without failures shows no list.
  EXPECT_EQ(proc.FailedCount, 0);
  EXPECT_EQ(desktop.messages.size(), 1u);
}

TEST_F(ConversionJobTest, AKilledEncoderOrOneThatLeftNoOutputFailsItsRowAndTheJobGoesOn) {
  AddRows({"killed", "nothing", "empty", "good"});
  unit->btnConvertClick();

  ASSERT_TRUE(UntilEncoder(1));
  const std::string killedOutput = WriteOutput();
  ASSERT_TRUE(encoders.KillCurrent());  // SIGKILL from outside
  ASSERT_TRUE(UntilEncoder(2));
  const std::string missingOutput = encoders.runs.back()->command.output;
  // The output name exists from the start; removing it makes this run leave no file at all.
  std::filesystem::remove(missingOutput);
  encoders.leavesNoOutput = true;
  ASSERT_TRUE(encoders.EndCurrent(0));
  ASSERT_TRUE(UntilEncoder(3));
  const std::string emptyOutput = encoders.runs.back()->command.output;
  ASSERT_TRUE(std::filesystem::exists(emptyOutput)) << "the name is reserved before the encoder starts";
  // An exit status of 0 with a zero-byte file still fails the row.
  ASSERT_TRUE(encoders.EndCurrent(0, "size=  0kB time=00.00 bitrate= 0kbits/s"));
  encoders.leavesNoOutput = false;
  ASSERT_TRUE(UntilEncoder(4));
  ASSERT_TRUE(encoders.EndCurrent(0));
  const std::string goodOutput = encoders.runs.back()->command.output;
  ASSERT_TRUE(UntilFinished());

  // A kill shows as status 137 with its signal name; exit 0 without output adds "no output
  // written" and the last printed line, if any.
  EXPECT_EQ(ConvertErrors(),
            (std::vector<std::string>{
                "Convert error. ->/in/killed.avi, exit status 137 (Killed)",
                "Convert error. ->/in/nothing.avi, exit status 0, no output written",
                "Convert error. ->/in/empty.avi, exit status 0, no output written: size=  0kB time=00.00 "
                "bitrate= 0kbits/s",
            }));
  EXPECT_EQ(proc.FailedCount, 3);
  EXPECT_EQ(proc.ConvertedCount, 4);
  EXPECT_FALSE(std::filesystem::exists(killedOutput)) << "a killed encoder's partial output is removed";
  EXPECT_FALSE(std::filesystem::exists(emptyOutput)) << "an empty output is no converted file";
  EXPECT_FALSE(std::filesystem::exists(missingOutput));
  EXPECT_GT(std::filesystem::file_size(goodOutput), 0u);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text,
            "These files could not be converted:\n/in/killed.avi\n/in/nothing.avi\n/in/empty.avi\n\nThe reasons are "
            "in log.txt.");
}

TEST_F(ConversionJobTest, AnOutputFolderGoneInTheMiddleFailsTheRemainingRowsWithoutAnEncoder) {
  const std::string stick = out.Folder() + "stick/";
  outputFolder.text = stick;
  AddRows({"a", "b", "c"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  // The folder goes while the first encoder runs.
  std::filesystem::remove_all(stick);
  encoders.leavesNoOutput = true;  // it wrote into the folder that went
  ASSERT_TRUE(encoders.EndCurrent(0));
  ASSERT_TRUE(UntilFinished());

  // Rows b and c fail at their steps without an encoder or a parameter line, and the folder is not
  // made again.
  EXPECT_EQ(encoders.runs.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(stick)) << "the folder was made again";
  EXPECT_EQ(Parameters().size(), 1u);
  EXPECT_EQ(ConvertErrors(), (std::vector<std::string>{
                                 "Convert error. ->/in/a.avi, exit status 0, no output written",
                                 "Convert error. ->/in/b.avi, the output folder is gone: " + stick,
                                 "Convert error. ->/in/c.avi, the output folder is gone: " + stick,
                             }));
  EXPECT_EQ(proc.FailedCount, 3);
  EXPECT_EQ(proc.ConvertedCount, 3);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);

  // The next job makes the folder again, as any job does.
  encoders.leavesNoOutput = false;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(2));
  EXPECT_TRUE(std::filesystem::is_directory(stick));
  // UntilEncoder(2) returns at once here; the loop then ends runs 2, 3 and 4 for rows a, b and c.
  for (size_t n = 2; n <= 4; ++n) {
    ASSERT_TRUE(UntilEncoder(n));
    ASSERT_TRUE(encoders.EndCurrent());
  }
  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(proc.FailedCount, 0);
}

TEST_F(ConversionJobTest, ManyFailuresListTenAndTheMessageDoesNotHoldUpThePowerOff) {
  std::vector<std::string> names;
  // Twelve rows, two more than the list shows.
  for (int i = 1; i <= 12; ++i) names.push_back("f" + std::to_string(i));
  for (const std::string& name : names) grid.AddFile("/in/" + name + ".avi", "00:01:00");
  chkShutdown.checked = true;
  unit->btnConvertClick();
  for (size_t n = 1; n <= names.size(); ++n) {
    ASSERT_TRUE(UntilEncoder(n));
    ASSERT_TRUE(encoders.EndCurrent(3, "evc: cannot decode"));
  }
  desktop.answers = {MessageAnswer::None};  // nobody there: the box closed itself
  // Runs until the quit callback; the power-off does not wait for an answer.
  for (int i = 0; i < 1000 && quits == 0; ++i) scheduler.AdvanceBy(100);

  ASSERT_EQ(desktop.messages.size(), 1u);
  std::string expected = "These files could not be converted:\n";
  for (int i = 0; i < 10; ++i) expected += "/in/" + names[i] + ".avi\n";
  expected += "and 2 more\n\nThe reasons are in log.txt.";
  EXPECT_EQ(desktop.messages[0].text, expected);
  // With a power-off ahead the box closes itself after 60000 ms instead of waiting.
  EXPECT_EQ(desktop.messages[0].closeAfterMs, 60000);
  EXPECT_EQ(ConvertErrors().size(), 12u);
  EXPECT_EQ(proc.FailedCount, 12);
  EXPECT_EQ(desktop.powerOffs, 1);
  EXPECT_EQ(quits, 1);
}

// The row the user stops is no failed row, but what its killed encoder left
// behind goes all the same; the rows that failed before are listed only when
// the after-job actions run.
struct StoppedRowCase {
  // Suffix of the test name.
  const char* name;
  // Closes the progress window instead of pressing Stop.
  bool viaClose;
};

class ConversionJobStoppedRowTest : public ConversionJobTest, public ::testing::WithParamInterface<StoppedRowCase> {};

TEST_P(ConversionJobStoppedRowTest, TheStoppedRowLeavesNoOutputAndIsNoFailure) {
  const StoppedRowCase& c = GetParam();
  AddRows({"a", "b", "c"});
  // Only the Stop case checks the power-off box, which Stop skips; after Close the after-job
  // actions run, so there it stays off.
  chkShutdown.checked = !c.viaClose;  // Stop skips the power-off
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent(3, "evc: cannot decode"));
  ASSERT_TRUE(UntilEncoder(2));
  const std::string partial = WriteOutput();
  // 3500 ms after the second start the job is past its look and waits for the end report.
  scheduler.AdvanceBy(3500);
  desktop.answers = {MessageAnswer::Yes};
  if (c.viaClose)
    form.FormClose();
  else
    form.btnStop1Click();
  ASSERT_TRUE(UntilFinished());

  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(ConvertErrors(), std::vector<std::string>{"Convert error. ->/in/a.avi, exit status 3: evc: cannot decode"});
  EXPECT_EQ(proc.FailedCount, 1);
  // Rows a and b were processed; c never started.
  EXPECT_EQ(proc.ConvertedCount, 2);
  // The rows that failed before the stop failed all the same.
  ASSERT_EQ(desktop.messages.size(), 2u) << "the question, then the list";
  EXPECT_EQ(desktop.messages[1].text, "These files could not be converted:\n/in/a.avi\n\nThe reasons are in log.txt.");
  EXPECT_EQ(desktop.messages[1].closeAfterMs, 0) << "no power-off follows, so the box waits";
  EXPECT_EQ(desktop.powerOffs, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConversionJobStoppedRowTest,
                         ::testing::Values(StoppedRowCase{"Stop", false}, StoppedRowCase{"Close", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionJobTest, EncoderOutputReachesTheWindowOnlyThroughTheScheduler) {
  AddRows({"a"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  progress.lblCurFileName.text = "";
  ASSERT_TRUE(encoders.Print("banner"));
  // The encoder's output is queued; the window shows it only once the scheduler runs its pending
  // work.
  EXPECT_EQ(progress.statState.text, "");
  scheduler.RunPending();
  EXPECT_EQ(progress.statState.text, "banner");
  // The refresh restores the file label cleared above.
  EXPECT_EQ(progress.lblCurFileName.text, "/in/a.avi");
  EXPECT_EQ(proc.RefreshCount, 1);
  ASSERT_TRUE(encoders.Print("size=  10kB time=7.50 bitrate= 1kbits/s"));
  scheduler.RunPending();
  EXPECT_EQ(proc.RefreshCount, 2);
  // time=7.50 of a 60 s row: the bar takes the whole seconds, 7.
  EXPECT_EQ(progress.ProgressBar1.position, 7);
  EXPECT_EQ(progress.ProgressBar1.maximum, 60);
}

TEST_F(ConversionJobTest, TheFileBarStaysEmptyUntilTheNextRowsEncoderPrints) {
  AddRows({"a", "b"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.Print("banner"));
  ASSERT_TRUE(encoders.Print("size=  10kB time=60.00 bitrate= 1kbits/s"));
  scheduler.RunPending();
  // 60 s into a 60 s row fills the bar.
  ASSERT_EQ(progress.ProgressBar1.position, 60);
  ASSERT_TRUE(encoders.EndCurrent());

  // The pause before the second encoder: a refresh then (the spinner's, or a
  // late chunk of the first encoder) must not read the first file's end.
  for (int i = 0; i < 100 && Parameters().size() < 2; ++i) scheduler.AdvanceBy(100);
  ASSERT_EQ(Parameters().size(), 2u);
  ASSERT_EQ(encoders.runs.size(), 1u);
  EXPECT_EQ(progress.statState.text, "");
  form.actRefreshProgressExecute();
  form.actRefreshProgressExecute();
  EXPECT_EQ(progress.ProgressBar1.position, 0);

  ASSERT_TRUE(UntilEncoder(2));
  EXPECT_EQ(progress.ProgressBar1.position, 0);
  // The new encoder's first time moves the bar up from 0.
  ASSERT_TRUE(encoders.Print("size=  1kB time=4.00 bitrate= 1kbits/s"));
  scheduler.RunPending();
  EXPECT_EQ(progress.ProgressBar1.position, 4);
}

TEST_F(ConversionJobTest, WithNoRowCheckedTheUserIsToldAndNothingOpens) {
  AddRows({"a", "b"});
  for (auto& row : grid.rows) row[kColCheck] = kUncheckedText;
  chkShowOutputDirectory.checked = true;
  chkShutdown.checked = true;
  // The click is taken though nothing is checked; the job ends with a warning and runs no
  // after-job action.
  ASSERT_TRUE(unit->btnConvertClick());
  ASSERT_TRUE(UntilFinished());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, kNothingCheckedWarning);
  EXPECT_TRUE(encoders.runs.empty());
  EXPECT_TRUE(Parameters().empty());
  EXPECT_TRUE(desktop.openedFolders.empty());
  EXPECT_EQ(desktop.powerOffs, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(mainWindow.enabled);
}

TEST_F(ConversionJobTest, EndingForExitEndsTheEncoderAndRemovesItsHalfWrittenFile) {
  AddRows({"a", "b"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(2));
  const std::string finishedOutput = encoders.runs[0]->command.output;
  // Gives the first run's output content so that its survival can be checked.
  std::ofstream(finishedOutput) << "whole";
  const std::string partial = WriteOutput();
  // The second encoder now runs and the job waits for its end.
  scheduler.AdvanceBy(4000);

  // Ends the job at once, with no question and no after-job action.
  job.EndForExit();
  EXPECT_FALSE(job.Running());
  EXPECT_FALSE(progress.window.visible) << "nothing is left to ask whether it may close";
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_TRUE(std::filesystem::exists(finishedOutput)) << "a converted file stays";
  EXPECT_EQ(encoders.runnersAlive, 0);
  EXPECT_FALSE(encoders.runs[1]->running) << "the encoder was ended";
  scheduler.AdvanceBy(60000);
  EXPECT_EQ(encoders.runs.size(), 2u) << "nothing more starts";
  EXPECT_TRUE(desktop.openedFolders.empty());
  job.EndForExit();  // a second close finds nothing to do
}

TEST_F(ConversionJobTest, StopDuringTheSecondOfThreeEndsTheJobWithoutItsAfterActions) {
  AddRows({"a", "b", "c"});
  chkShowOutputDirectory.checked = true;
  chkShutdown.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(2));
  scheduler.AdvanceBy(4000);  // the second encoder runs, the job waits for it

  // Answers are used by the message boxes in turn.
  desktop.answers = {MessageAnswer::Yes};
  form.btnStop1Click();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].caption, kApplicationTitle);
  EXPECT_EQ(desktop.messages[0].text, "Are you sure you want to stop the work ? ");
  EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Question);
  EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_TRUE(proc.StopRequested);
  EXPECT_EQ(proc.CurrentRow, 13);
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);
  EXPECT_TRUE(encoders.runs[1]->terminateAsked);
  EXPECT_FALSE(encoders.runs[1]->running) << "the encoder is terminated at once";

  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(encoders.runs.size(), 2u) << "the third row never starts";
  EXPECT_EQ(proc.ConvertedCount, 2);
  EXPECT_EQ(Parameters().size(), 2u);
  EXPECT_TRUE(desktop.openedFolders.empty());
  EXPECT_EQ(desktop.powerOffs, 0);
  EXPECT_EQ(quits, 0);
  // The stop request is cleared when the job ends, so it does not reach the next job.
  EXPECT_FALSE(proc.StopRequested);
  EXPECT_EQ(finished, 1);

  // The next job runs normally, after-job actions included.
  chkShutdown.checked = false;
  ASSERT_TRUE(unit->btnConvertClick());
  // Runs 3 to 5 are the three rows of the next job.
  for (size_t n = 3; n <= 5; ++n) {
    ASSERT_TRUE(UntilEncoder(n));
    ASSERT_TRUE(encoders.EndCurrent());
  }
  ASSERT_TRUE(UntilFinished());
  // ConvertedCount starts again for each job.
  EXPECT_EQ(proc.ConvertedCount, 3);
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{out.Folder()});
}

TEST_F(ConversionJobTest, ClosingTheProgressWindowEndsTheJobAfterThisRowWithItsAfterActions) {
  AddRows({"a", "b", "c"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(2));
  scheduler.AdvanceBy(3500);

  desktop.answers = {MessageAnswer::Yes};
  form.FormClose();
  ASSERT_EQ(desktop.messages.size(), 1u);
  // Close asks its own question and leaves StopRequested false, unlike Stop.
  EXPECT_EQ(desktop.messages[0].text, "Are you sure to stop processing ?");
  EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_FALSE(proc.StopRequested);
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);

  ASSERT_TRUE(UntilFinished());
  // No third encoder starts, yet the after-job actions still open the folder.
  EXPECT_EQ(encoders.runs.size(), 2u);
  EXPECT_EQ(proc.ConvertedCount, 2);
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{out.Folder()});
}

TEST_F(ConversionJobTest, AnsweringNoChangesNothing) {
  AddRows({"a", "b"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  scheduler.AdvanceBy(3500);
  // A text the job would not write, to show that neither No causes a refresh.
  progress.lblPersent.text = "Current: 1 , Total: 2.";
  // One No for each question.
  desktop.answers = {MessageAnswer::No, MessageAnswer::No};
  form.btnStop1Click();
  form.FormClose();
  EXPECT_EQ(desktop.messages.size(), 2u);
  EXPECT_TRUE(progress.window.visible);
  EXPECT_FALSE(mainWindow.enabled);
  // The first row is still current.
  EXPECT_EQ(proc.CurrentRow, 0);
  EXPECT_FALSE(proc.StopRequested);
  EXPECT_TRUE(encoders.runs[0]->running);
  EXPECT_FALSE(encoders.runs[0]->terminateAsked);
  EXPECT_EQ(progress.lblPersent.text, "Current: 1 , Total: 2.");
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(2));
}

// While the Stop or close question is open, the job holds still: the encoder
// may end meanwhile, but no step runs, no encoder starts and no after-job
// action happens until the answer.
struct HoldCase {
  // Suffix of the test name.
  const char* name;
  bool viaClose;  // the window's close request instead of Stop
  MessageAnswer answer;
  size_t encodersAfterAnswer;  // the second row starts unless the answer stops the job
  // Whether the after-job actions open the output folder.
  bool folderOpened;
};

class ConversionJobHoldTest : public ConversionJobTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ConversionJobHoldTest, TheJobHoldsWhileItsQuestionIsOpen) {
  const HoldCase& c = GetParam();
  AddRows({"a", "b"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  scheduler.AdvanceBy(3500);
  desktop.answers = {c.answer};
  // Runs while the question is open: the encoder ends and a minute passes, yet nothing moves until
  // the answer.
  desktop.whileOpen = [&](const RecordingDesktop::Message&) {
    EXPECT_TRUE(encoders.EndCurrent());
    scheduler.AdvanceBy(60000);
    EXPECT_EQ(encoders.runs.size(), 1u) << "no encoder starts under the question";
    EXPECT_TRUE(job.Running());
    EXPECT_TRUE(progress.window.visible);
    EXPECT_TRUE(desktop.openedFolders.empty());
  };
  if (c.viaClose)
    form.FormClose();
  else
    form.btnStop1Click();
  // Later boxes run no check.
  desktop.whileOpen = nullptr;

  // After No the second row starts and must be ended; after Yes no further encoder starts.
  if (c.encodersAfterAnswer > 1) {
    ASSERT_TRUE(UntilEncoder(c.encodersAfterAnswer));
    ASSERT_TRUE(encoders.EndCurrent());
  }
  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(encoders.runs.size(), c.encodersAfterAnswer);
  EXPECT_EQ(desktop.openedFolders.size(), c.folderOpened ? 1u : 0u);
}

// Stop with Yes skips the after-job actions; Close with Yes runs them.
INSTANTIATE_TEST_SUITE_P(Answers, ConversionJobHoldTest,
                         ::testing::Values(HoldCase{"StopNo", false, MessageAnswer::No, 2, true},
                                           HoldCase{"StopYes", false, MessageAnswer::Yes, 1, false},
                                           HoldCase{"CloseNo", true, MessageAnswer::No, 2, true},
                                           HoldCase{"CloseYes", true, MessageAnswer::Yes, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionJobTest, AYesAfterTheJobHasEndedChangesNothingForTheNext) {
  AddRows({"a"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());
  ASSERT_EQ(desktop.openedFolders.size(), 1u);

  // Both questions answered Yes with no job running.
  desktop.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
  form.btnStop1Click();
  form.FormClose();
  EXPECT_FALSE(proc.StopRequested);
  EXPECT_FALSE(encoders.runs[0]->terminateAsked);
  // CurrentRow stays where the finished job left it.
  EXPECT_EQ(proc.CurrentRow, 1);

  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(2));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(desktop.openedFolders.size(), 2u) << "the next job's after-job actions run";
}

TEST_F(ConversionJobTest, AStopLeftOverFromBeforeIsClearedWhenAJobStarts) {
  AddRows({"a"});
  chkShowOutputDirectory.checked = true;
  // A stop flag set before the click; the start clears it, so the finished job still opens the
  // folder.
  proc.StopRequested = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(desktop.openedFolders.size(), 1u);
}

TEST_F(ConversionJobTest, AFailedStepEndsTheJobCleanlyAndTheNextConvertWorks) {
  AddRows({"a", "b"});
  chkShowOutputDirectory.checked = true;
  // The working factory that the wrapper hands each start to.
  const AdvanceSystemFactory working = encoders.Factory();
  bool failNext = false;
  const auto failingUnit = MakeUnit(appFunc, [&](const EncoderCommand& command, EncoderOutputCallback onOutput,
                                                 EncoderEndedCallback onEnded, const std::string& folder) {
    // Only starts made while failNext is set throw.
    if (failNext) throw std::runtime_error("Cannot start the encoder.");
    return working(command, std::move(onOutput), std::move(onEnded), folder);
  });
  ConversionJob& failing = failingUnit->Job();
  failingUnit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  // Set while the first encoder runs, so the second row's start throws.
  failNext = true;
  ASSERT_TRUE(encoders.EndCurrent());
  for (int i = 0; i < 100 && failing.Running(); ++i) scheduler.AdvanceBy(100);

  EXPECT_FALSE(failing.Running());
  ASSERT_EQ(desktop.messages.size(), 1u) << "the step's error reaches the one handler";
  EXPECT_EQ(desktop.messages[0].caption, kApplicationTitle);
  EXPECT_EQ(desktop.messages[0].text, "Cannot start the encoder.");
  EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);
  EXPECT_TRUE(desktop.openedFolders.empty()) << "a failed job is no finished job";

  failNext = false;
  // The same unit takes a new job after the failed one.
  ASSERT_TRUE(failingUnit->btnConvertClick());
  // Runs 2 and 3 belong to the new job's rows a and b.
  for (size_t n = 2; n <= 3; ++n) {
    for (int i = 0; i < 1000 && encoders.runs.size() < n; ++i) scheduler.AdvanceBy(100);
    ASSERT_TRUE(encoders.EndCurrent());
  }
  for (int i = 0; i < 100 && failing.Running(); ++i) scheduler.AdvanceBy(100);
  EXPECT_EQ(desktop.openedFolders.size(), 1u);
}

TEST_F(ConversionJobTest, AStepThatFailsWhileItsEncoderRunsStopsThatEncoder) {
  AddRows({"a", "b"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  encoders.runnerStateFails = true;
  scheduler.AdvanceBy(3000);  // the first look whether the encoder has ended fails
  EXPECT_FALSE(job.Running());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "The runner's state cannot be read.");
  // The failing step stops the encoder it started and leaves no runner behind.
  EXPECT_FALSE(encoders.runs[0]->running) << "the job's encoder is stopped";
  EXPECT_EQ(encoders.runnersAlive, 0);
  EXPECT_TRUE(mainWindow.enabled);
  EXPECT_FALSE(progress.window.visible);
  scheduler.AdvanceBy(60000);
  EXPECT_EQ(encoders.runs.size(), 1u) << "the second row never starts";
}

TEST_F(ConversionJobTest, AnUnwritableLogNeverStopsTheJob) {
  // A log folder that does not exist, so every log write fails.
  TAppFunc brokenLog(app.Folder() + "missing/");
  const auto loglessUnit = MakeUnit(brokenLog, encoders.Factory());
  ConversionJob& logless = loglessUnit->Job();
  AddRows({"a", "b"});
  // Captured before the click, so the warning about lost log lines can be read afterwards.
  testing::internal::CaptureStderr();
  loglessUnit->btnConvertClick();
  for (size_t n = 1; n <= 2; ++n) {
    for (int i = 0; i < 1000 && encoders.runs.size() < n; ++i) scheduler.AdvanceBy(100);
    ASSERT_TRUE(encoders.EndCurrent());
  }
  for (int i = 0; i < 100 && logless.Running(); ++i) scheduler.AdvanceBy(100);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("log lines are lost"), std::string::npos);
  EXPECT_EQ(encoders.runs.size(), 2u);
  EXPECT_EQ(proc.ConvertedCount, 2);
  EXPECT_FALSE(logless.Running());
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ConversionJobTest, StopBeforeTheEncoderStartsKeepsItFromStarting) {
  AddRows({"a", "b"});
  unit->btnConvertClick();
  // 1000 ms in, before the encoder's start at 2000 ms.
  scheduler.AdvanceBy(1000);
  desktop.answers = {MessageAnswer::Yes};
  form.btnStop1Click();
  ASSERT_TRUE(UntilFinished());
  EXPECT_TRUE(encoders.runs.empty());
  // Row a counts as processed though its encoder never ran.
  EXPECT_EQ(proc.ConvertedCount, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(ConversionJobTest, AnEmptyListOnlyWarns) {
  // With no rows the click is taken, warns and reports finished without showing the progress
  // window.
  ASSERT_TRUE(unit->btnConvertClick());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "Please add media files you want to convert into the list.");
  EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(progress.window.shows, 0);
  EXPECT_TRUE(mainWindow.enabled);
  EXPECT_FALSE(job.Running());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(Parameters().empty());
}

TEST_F(ConversionJobTest, ShutdownPowersOffAndEndsTheProgramAtOnce) {
  AddRows({"a"});
  chkShutdown.checked = true;
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  // Runs until the quit callback; finished stays 0 because the power-off ends the program.
  for (int i = 0; i < 100 && quits == 0; ++i) scheduler.AdvanceBy(100);
  EXPECT_EQ(desktop.openedFolders.size(), 1u);
  EXPECT_EQ(desktop.powerOffs, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(finished, 0) << "nothing else runs after the power-off";
}

TEST_F(ConversionJobTest, AStoppedJobWaitsForItsOwnEncodersEndAndForNothingElse) {
  AddRows({"a", "b"});
  chkShowOutputDirectory.checked = true;
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  encoders.stoppable = false;  // the encoder takes its time to go
  scheduler.AdvanceBy(3500);
  desktop.answers = {MessageAnswer::Yes};
  form.btnStop1Click();
  EXPECT_TRUE(encoders.runs[0]->terminateAsked);
  scheduler.AdvanceBy(60000);
  EXPECT_TRUE(job.Running()) << "the runner is joined only once its encoder has gone";
  EXPECT_EQ(encoders.runnersAlive, 1);

  // Ends with the kill status; the stopped row is not logged as failed.
  ASSERT_TRUE(encoders.EndCurrent(137));
  // Runs the queued end report without moving time.
  scheduler.AdvanceBy(0);
  EXPECT_FALSE(job.Running()) << "its end report ends the job at once";
  EXPECT_EQ(encoders.runs.size(), 1u);
  EXPECT_EQ(encoders.runnersAlive, 0);
  EXPECT_TRUE(desktop.openedFolders.empty());
  EXPECT_TRUE(ConvertErrors().empty()) << "a stopped row has not failed";
  EXPECT_EQ(scheduler.PendingTimers(), 1u) << "only the spinner is left";
}

TEST_F(ConversionJobTest, ALateEndReportOfAnEarlierRunnerMovesNothing) {
  AddRows({"a", "b"});
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoder(1));
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilEncoder(2));
  scheduler.AdvanceBy(3500);  // the job waits for the second encoder's end
  // The first runner reports its end again, late, while the second encoder runs.
  encoders.runs[0]->onEnded();
  scheduler.AdvanceBy(1000);
  EXPECT_TRUE(job.Running());
  EXPECT_TRUE(encoders.runs[1]->running);
  // The late report neither ends the job nor moves the count.
  EXPECT_EQ(proc.ConvertedCount, 1);
  ASSERT_TRUE(encoders.EndCurrent());
  ASSERT_TRUE(UntilFinished());
  EXPECT_EQ(proc.ConvertedCount, 2);
}

}  // namespace
}  // namespace sonvarro
