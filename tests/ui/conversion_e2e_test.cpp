// The conversion end to end: the real evc.exe, the real runner and process
// look-up, the progress window on a live Qt event loop.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "LogMessages.h"
#include "NamedProcess.h"
#include "RecordingDesktop.h"
#include "SmallDisk.h"
#include "StartUpSeams.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "WaitUntil.h"
#include "app/AppRoot.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"
#include "player/ProbeGraph.h"
#include "services/TextFormats.h"
#include "services/platform/Processes.h"
#include "sourcelist/Probe.h"

namespace sonvarro {
namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;
using test::LogMessagesStartingWith;
using test::RecordingDesktop;
using test::TempDir;

// At 120 seconds the encoder takes long enough to print more than once, so the progress bars get
// to move.
constexpr int kShortSeconds = 120;  // encodes in about a second or more: several output chunks
// At 600 seconds the encoder is still writing when a test stops, closes or kills it, so there is a
// partial output to remove.
constexpr int kLongSeconds = 600;   // still encoding when the test stops it

using test::WaitUntil;

// Turns the generator's exit code into an assertion that names the file it failed to make.
testing::AssertionResult Made(const std::string& path, int toolExitCode) {
  if (toolExitCode == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "ffmpeg exited with " << toolExitCode << " making " << path;
}

// Writes a 440 Hz sine of the given length with the ffmpeg tool; channels "1" gives the mono WAV
// source. -nostdin keeps the tool from reading the terminal, and -y overwrites an existing file.
testing::AssertionResult MakeTone(const std::string& path, int seconds, const char* channels = "2") {
  fs::create_directories(fs::path(path).parent_path());
  const int code = QProcess::execute(QStringLiteral(SONVARRO_FFMPEG_TOOL),
                                     {"-v", "error", "-nostdin", "-f", "lavfi", "-i",
                                      QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds), "-ac",
                                      channels, "-y", QString::fromStdString(path)});
  return Made(path, code);
}

// A file that probes like any other (an Ogg file with a FLAC stream and its
// duration) but whose every audio frame is damaged, so nothing of it can be
// decoded: no damaged FLAC frame passes for a good one, its header has a sync
// code and a checksum.
testing::AssertionResult MakeUndecodable(const std::string& path, int seconds) {
  fs::create_directories(fs::path(path).parent_path());
  // The noise bitstream filter works on the FLAC packets after they are encoded, so the Ogg
  // container and its duration stay intact while every frame is damaged.
  const int code =
      QProcess::execute(QStringLiteral(SONVARRO_FFMPEG_TOOL),
                        {"-v", "error", "-nostdin", "-f", "lavfi", "-i",
                         QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds), "-ac", "2", "-c:a",
                         "flac", "-bsf:a", "noise=amount=1", "-y", QString::fromStdString(path)});
  return Made(path, code);
}

// Sources shared by the tests, made once: a folder with blanks, "$" and a
// non-ASCII letter in its name.
class Media {
 public:
  // A function-local static: the sources are made on the first SetUp and shared by every test in
  // the process.
  static Media& Get() {
    static Media media;
    return media;
  }
  std::string shortFlac, otherFlac, shortWav, longFlac, undecodable;
  // Stays a success when every source was made; SetUp asserts on it, so each test fails with the
  // generator's message rather than on a missing file.
  testing::AssertionResult made = testing::AssertionSuccess();  // the first source that could not be made

 private:
  Media() {
    // The blanks, the "$" and the "Ü" in the folder name check that the command line quotes source
    // paths.
    const std::string src = dir_.Folder() + "src Ü $x/";
    shortFlac = src + "a/song.flac";
    otherFlac = src + "b/other.flac";
    shortWav = src + "c/song.wav";
    longFlac = src + "long one.flac";
    undecodable = src + "d/broken one.ogg";
    // The braced array evaluates every step in order, so all five sources are attempted even after
    // one fails; the loop then keeps only the first failure.
    const testing::AssertionResult steps[] = {MakeTone(shortFlac, kShortSeconds), MakeTone(otherFlac, 5),
                                              MakeTone(shortWav, kShortSeconds, "1"), MakeTone(longFlac, kLongSeconds),
                                              MakeUndecodable(undecodable, 5)};
    for (const testing::AssertionResult& step : steps)
      if (!step) {
        made = step;
        break;
      }
  }
  // Declared last but built before the constructor body runs; it holds the sources until the
  // process exits.
  TempDir dir_;
};

class ConversionEndToEnd : public testing::Test {
 protected:
  // The order matters. The main window must be shown so that its lists are filled before the
  // output type is chosen; then the profile is applied, and the output folder is set to one that
  // does not exist yet, so the job has to create it.
  void SetUp() override {
    media = &Media::Get();
    ASSERT_TRUE(media->made);
    fs::create_directories(appFolder);
    // copy_file without overwrite throws if the file exists; each test gets a fresh TempDir, so
    // appFolder is always empty here.
    fs::copy_file(std::string(std::getenv("SONVARRO_APP_DIR")) + "/evc.exe", appFolder + "evc.exe");
    test::CopyCompanionLibraries(appFolder);  // the splash shows for real
    AppSeams seams = test::TestAppSeams(appFolder, desktop, dialogs);
    seams.quitApplication = [this] { ++quits; };
    seams.onJobFinished = [this] { ++finished; };
    root = std::make_unique<AppRoot>(std::move(seams));
    unit = &root->Conversion();
    MainWindow().show();  // fills the lists
    root->OptionControlViews().cbbOutputFiletype.SetItemIndex(kOutputMp3);
    ApplyProfile(root->OptionControlViews(), {});
    Widgets().outputFolder.SetText(out.Folder() + "converted");  // created by the job, "/" added
    Widgets().showOutputDirectory.SetChecked(false);
  }

  sonvarro::MainWindow& MainWindow() { return root->MainWindowSkin(); }
  MainWindowWidgets& Widgets() { return MainWindow().Widgets(); }
  ISourceGrid& Grid() { return MainWindow().Grid(); }
  TCustomProc& Proc() { return root->Proc(); }

  // Builds the row the way adding a file does: whole file selected, start at zero, end and length
  // both the duration; unchecked rows are skipped by the job.
  void AddRow(const std::string& path, int seconds, bool checked = true) {
    const std::string duration = TimeText(seconds);
    Grid().AppendRow({checked ? kCheckedText : kUncheckedText, path, "1 KB", duration, "00:00:00", duration, duration});
  }

  // The folder text from SetUp with the "/" the job appends.
  std::string OutFolder() const { return out.Folder() + "converted/"; }
  // The job logs one "parameter: " line for each encoder command it builds, across every job run
  // on this appFolder.
  std::vector<std::string> Parameters() const { return LogMessagesStartingWith(appFolder, "parameter: "); }
  std::vector<std::string> ConvertErrors() const { return LogMessagesStartingWith(appFolder, "Convert error. ->"); }

  // Waits until the row's encoder runs and has printed.
  testing::AssertionResult UntilEncoderOfRowPrints(int row) {
    // The row number is zero-based. RefreshCount of at least 1 means the encoder's output has
    // reached the job, so a stop or kill that follows hits a running encoder.
    TCustomProc& proc = Proc();
    if (WaitUntil([&] { return proc.CurrentRow == row && proc.EncoderRunner && proc.RefreshCount >= 1; }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the encoder of row " << row << " did not print; " << JobState();
  }

  testing::AssertionResult UntilJobEnds() {
    if (WaitUntil([&] { return !unit->Running(); })) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the job did not end; " << JobState();
  }

  // For a job that does not end: what it waits for.
  std::string JobState() {
    // Lists every evc.exe on the system, not only our children, so a hang caused by another
    // program's encoder shows up; a failed listing adds its reason.
    TCustomProc& proc = Proc();
    std::string state = "row " + std::to_string(proc.CurrentRow) + ", runner " +
                        (proc.EncoderRunner ? (proc.EncoderRunner->Finished() ? "finished" : "running") : "none") +
                        ", processes named evc.exe:";
    const platform::Status listed = platform::ForEachProcess([&](const platform::ProcessEntry& entry) {
      if (entry.exeFile == "evc.exe") state += " " + std::to_string(entry.id);
    });
    return listed ? state : state + " " + listed.Describe();
  }

  // The encoder this test's job started (a child of ours, not another
  // program's evc.exe); 0 when none runs.
  static ProcessId OurEncoder() {
    // If several child evc.exe processes are listed, the last one seen wins; a failed listing
    // fails the test and returns 0.
    ProcessId id = 0;
    const platform::Status listed = platform::ForEachChildProcess([&](const platform::ProcessEntry& entry) {
      if (entry.exeFile == "evc.exe") id = entry.id;
    });
    EXPECT_TRUE(listed.Ok()) << listed.Describe();
    return id;
  }

  // Declared before root, so the desktop and dialogs outlive the AppRoot that points to them.
  RecordingDesktop desktop;
  test::ScriptedDialogs dialogs;
  Media* media = nullptr;
  TempDir app, out;
  // Initialized from app, which is declared before it, so the folder exists by then; the blank in
  // "My App" checks quoting of the encoder path.
  const std::string appFolder = app.Folder() + "My App/";
  std::unique_ptr<AppRoot> root;
  ConversionUnit* unit = nullptr;
  int quits = 0;
  int finished = 0;
};

// A song.txt already in the folder takes the name "song", so both "song" sources get the next free
// names, song_1.mp3 and song_2.mp3; the unchecked other.flac is never encoded.
TEST_F(ConversionEndToEnd, ConvertsCheckedRowsToFreeNamesAndMovesTheBars) {
  fs::create_directories(OutFolder());
  std::ofstream(OutFolder() + "song.txt") << "taken";
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->otherFlac, 5, false);
  AddRow(media->shortWav, kShortSeconds);
  Widgets().showOutputDirectory.SetChecked(true);

  unit->btnConvertClick();
  int fileBarMax = 0, jobBarMax = 0;
  bool stopUsableWhileMainDisabled = false;
  bool aboveTheMainWindow = false;
  ConvertingDialog& dialog = root->ProgressWindowSkin();
  // Polls until the job ends and samples the window on each poll. Both bars are reset per file and
  // at the end, so only their highest positions show that they moved.
  const bool ended = WaitUntil([&] { return !unit->Running(); }, test::kWaitTimeout,
                               [&] {
                                 fileBarMax = std::max(fileBarMax, dialog.Controls().ProgressBar1.Position());
                                 jobBarMax = std::max(jobBarMax, dialog.Controls().pbTotal.Position());
                                 if (dialog.isVisible() && !MainWindow().isEnabled() && dialog.btnStop->isEnabled())
                                   stopUsableWhileMainDisabled = true;
                                 // The window system keeps a dialog above the window it belongs to.
                                 if (dialog.isVisible() && dialog.windowHandle() &&
                                     dialog.windowHandle()->transientParent() == MainWindow().windowHandle())
                                   aboveTheMainWindow = true;
                               });
  ASSERT_TRUE(ended) << JobState();

  const std::vector<std::string> parameters = Parameters();
  ASSERT_EQ(parameters.size(), 2u);
  const std::string encoder = "parameter: " + appFolder + "evc.exe -y -i ";
  // The first command in full: -t 120 is kShortSeconds from the row's start and end, and the
  // output name skips the taken "song".
  EXPECT_EQ(parameters[0], encoder + "\"" + media->shortFlac +
                               "\" -acodec mp3 -vn -ab 128 -vol 200 -ac 2 -ar 44100 -ss 00:00:00 -t 120 \"" +
                               OutFolder() + "song_1.mp3\"");
  // rfind(x, 0) == 0 tests that the string begins with x; the WAV line's other options differ and
  // are not compared.
  EXPECT_EQ(parameters[1].rfind(encoder + "\"" + media->shortWav + "\"", 0), 0u) << parameters[1];
  EXPECT_NE(parameters[1].find("\"" + OutFolder() + "song_2.mp3\""), std::string::npos) << parameters[1];
  EXPECT_GT(fs::file_size(OutFolder() + "song_1.mp3"), 100000u);
  EXPECT_GT(fs::file_size(OutFolder() + "song_2.mp3"), 100000u);
  EXPECT_FALSE(fs::exists(OutFolder() + "other.mp3"));
  EXPECT_EQ(Proc().ConvertedCount, 2);
  EXPECT_EQ(Proc().CheckedCount, 2);
  EXPECT_GT(fileBarMax, 0);
  // Two files make a total of 200, and the second file's progress begins at 100.
  EXPECT_GE(jobBarMax, 100) << "the second file's refreshes start at 100 of 200";
  EXPECT_TRUE(stopUsableWhileMainDisabled);
  EXPECT_TRUE(aboveTheMainWindow);
  // showOutputDirectory was checked, so the output folder is opened exactly once, after the job.
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{OutFolder()});
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(MainWindow().isEnabled());
  EXPECT_EQ(finished, 1);
}

// Row 1 is the long source. The confirmation is answered Yes inside click, so the answer must be
// queued before it.
TEST_F(ConversionEndToEnd, StopDuringTheSecondOfThreeEndsItsEncoderAndTheNextJobRunsNormally) {
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->longFlac, kLongSeconds);
  AddRow(media->shortWav, kShortSeconds);
  Widgets().showOutputDirectory.SetChecked(true);
  Widgets().shutdown.SetChecked(true);

  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoderOfRowPrints(1));
  desktop.answers = {MessageAnswer::Yes};
  root->ProgressWindowSkin().btnStop->click();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "Are you sure you want to stop the work ? ");
  EXPECT_FALSE(root->ProgressWindowSkin().isVisible());
  EXPECT_TRUE(MainWindow().isEnabled());
  ASSERT_TRUE(UntilJobEnds());

  // Only rows 0 and 1 built commands; the stop leaves StopRequested cleared and the shutdown box
  // unused, since a stopped job skips the after-job actions.
  EXPECT_EQ(Parameters().size(), 2u);
  EXPECT_EQ(Proc().ConvertedCount, 2);
  EXPECT_FALSE(Proc().StopRequested);
  // The long encoder was ended early: its partial output is gone, and the
  // stopped row is no failed one.
  EXPECT_GT(fs::file_size(OutFolder() + "song.mp3"), 100000u);
  EXPECT_FALSE(fs::exists(OutFolder() + "long one.mp3"));
  EXPECT_TRUE(ConvertErrors().empty());
  EXPECT_EQ(Proc().FailedCount, 0);
  EXPECT_EQ(desktop.messages.size(), 1u) << "the question only";
  EXPECT_FALSE(fs::exists(OutFolder() + "song_1.mp3")) << "the third row never started";
  EXPECT_TRUE(desktop.openedFolders.empty());
  EXPECT_EQ(desktop.powerOffs, 0);
  EXPECT_EQ(quits, 0);
  // The stop ended the encoder the job started; nothing was looked up by name.
  EXPECT_EQ(OurEncoder(), 0);
  // The job ends the encoder through its own runner; this log line would mean a look-up by process
  // name was tried.
  EXPECT_TRUE(LogMessagesStartingWith(appFolder, "Get Process id error.").empty());

  // The next job behaves normally again.
  Grid().Clear();
  // song.mp3 from the first job is still there, so this run writes song_1.mp3; the log keeps
  // adding, giving three parameter lines.
  AddRow(media->shortFlac, kShortSeconds);
  Widgets().shutdown.SetChecked(false);
  desktop.messages.clear();
  unit->btnConvertClick();
  ASSERT_TRUE(UntilJobEnds());
  EXPECT_EQ(Proc().ConvertedCount, 1);
  EXPECT_EQ(Parameters().size(), 3u);
  EXPECT_GT(fs::file_size(OutFolder() + "song_1.mp3"), 100000u);
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{OutFolder()});
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(finished, 2);
}

// Another process named evc.exe runs throughout. otherRuns reads the state field of its /proc stat
// line and counts a zombie "Z" as not running.
TEST_F(ConversionEndToEnd, AnotherProgramsEvcIsNeitherWaitedForNorStopped) {
  const test::NamedProcess other("evc.exe");
  const auto otherRuns = [&] {
    std::ifstream stat("/proc/" + std::to_string(other.Id()) + "/stat");
    std::string id, name, state;
    return stat >> id >> name >> state && state != "Z";
  };
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->longFlac, kLongSeconds);

  unit->btnConvertClick();
  // The first row ends with its own encoder, though another evc.exe runs on.
  ASSERT_TRUE(UntilEncoderOfRowPrints(1));
  EXPECT_GT(fs::file_size(OutFolder() + "song.mp3"), 100000u);
  desktop.answers = {MessageAnswer::Yes};
  root->ProgressWindowSkin().btnStop->click();
  ASSERT_TRUE(UntilJobEnds());
  int jobEncoders = 0;
  // Counts child evc.exe processes other than that one; none may outlive the stopped job.
  ASSERT_TRUE(platform::ForEachChildProcess([&](const platform::ProcessEntry& entry) {
                if (entry.exeFile == "evc.exe" && entry.id != other.Id()) ++jobEncoders;
              }).Ok());
  EXPECT_EQ(jobEncoders, 0);
  EXPECT_TRUE(otherRuns()) << "the stop ended only the job's own encoder";
}

// The close is refused while the job runs: No keeps the job and its encoder going, and Yes stops
// the encoder, removes its partial output and quits.
TEST_F(ConversionEndToEnd, ClosingTheProgramDuringAJobAsksFirstNoGoesOnYesStopsAndEnds) {
  AddRow(media->longFlac, kLongSeconds);
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoderOfRowPrints(0));
  const std::string partial = OutFolder() + "long one.mp3";

  desktop.answers = {MessageAnswer::No};
  // close() returns false when the close event is ignored.
  EXPECT_FALSE(MainWindow().close()) << "Alt+F4, the close button or the window manager's Close";
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "Are you sure to stop processing ?");
  EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_TRUE(MainWindow().isVisible());
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(unit->Running()) << "No goes on converting";
  EXPECT_TRUE(unit->Job().EncoderRunning());

  desktop.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(MainWindow().close());
  EXPECT_EQ(desktop.messages.size(), 2u);
  EXPECT_EQ(quits, 1) << "Yes ends the program";
  EXPECT_FALSE(unit->Running());
  EXPECT_EQ(OurEncoder(), 0) << "its encoder was stopped";
  EXPECT_FALSE(fs::exists(partial)) << "its partial output was removed";
}

// Unlike the Stop button, closing the progress window with Yes ends the current row and then still
// runs the after-job actions, so the output folder is opened.
TEST_F(ConversionEndToEnd, ClosingTheProgressWindowEndsTheJobAfterThisRowAndRunsTheAfterActions) {
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->longFlac, kLongSeconds);
  AddRow(media->shortWav, kShortSeconds);
  Widgets().showOutputDirectory.SetChecked(true);

  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoderOfRowPrints(1));
  desktop.answers = {MessageAnswer::Yes};
  root->ProgressWindowSkin().close();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "Are you sure to stop processing ?");
  EXPECT_EQ(desktop.messages[0].caption, "Sonvarro Converter");
  ASSERT_TRUE(UntilJobEnds());

  EXPECT_EQ(Parameters().size(), 2u);
  EXPECT_EQ(Proc().ConvertedCount, 2);
  EXPECT_FALSE(fs::exists(OutFolder() + "long one.mp3")) << "the stopped encoder's partial output is removed";
  EXPECT_TRUE(ConvertErrors().empty());
  EXPECT_EQ(desktop.messages.size(), 1u) << "the question only";
  EXPECT_FALSE(fs::exists(OutFolder() + "song_1.mp3"));
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{OutFolder()});
  EXPECT_TRUE(MainWindow().isEnabled());
}

// The damaged file probes to its 5-second duration, so it is added like a good one and fails only
// when it is encoded.
TEST_F(ConversionEndToEnd, AFileThatCannotBeDecodedIsReportedAndTheOthersConvert) {
  ProbeGraph probe;
  ASSERT_EQ(ProbeDuration(media->undecodable, probe), 5) << "it probes like a good file";
  AddRow(media->otherFlac, 5);
  AddRow(media->undecodable, 5);
  AddRow(media->shortWav, kShortSeconds);
  Widgets().showOutputDirectory.SetChecked(true);
  std::vector<std::string> foldersOpenWhileAsked;
  // Captures the opened folders at the moment the message is shown; an empty capture shows the
  // failure message comes before the folder is opened.
  desktop.whileOpen = [&](const RecordingDesktop::Message&) { foldersOpenWhileAsked = desktop.openedFolders; };

  unit->btnConvertClick();
  ASSERT_TRUE(UntilJobEnds());

  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 1u);
  const std::string prefix = "Convert error. ->" + media->undecodable + ", exit status 3: ";
  EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(media->undecodable, prefix.size()), std::string::npos)
      << "the encoder's last line names the file: " << errors[0];

  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].caption, "Sonvarro Converter");
  EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(desktop.messages[0].text,
            "These files could not be converted:\n" + media->undecodable + "\n\nThe reasons are in log.txt.");
  EXPECT_TRUE(foldersOpenWhileAsked.empty()) << "the message comes before the after-job actions";
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{OutFolder()});

  // ConvertedCount counts rows the job went through, so the failed row is among the 3.
  EXPECT_EQ(Proc().ConvertedCount, 3);
  EXPECT_EQ(Proc().FailedCount, 1);
  EXPECT_FALSE(fs::exists(OutFolder() + "broken one.mp3"));
  const test::MediaReport other = test::DecodeMedia(OutFolder() + "other.mp3");
  ASSERT_TRUE(other.ok) << other.error;
  EXPECT_EQ(other.codecName, "mp3");
  EXPECT_NEAR(other.durationSeconds, 5, 0.2);
  const test::MediaReport song = test::DecodeMedia(OutFolder() + "song.mp3");
  ASSERT_TRUE(song.ok) << song.error;
  EXPECT_NEAR(song.durationSeconds, kShortSeconds, 0.2);
  EXPECT_GT(song.rms, 0.05) << "the tone, not silence";
  EXPECT_EQ(finished, 1);
}

// Without evc.exe every start fails. The commands are still logged, and each row's error gives the
// system's text for a missing file.
TEST_F(ConversionEndToEnd, AnEncoderThatCannotStartFailsEveryRowAndTheJobGoesOn) {
  fs::remove(appFolder + "evc.exe");
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->shortWav, kShortSeconds);
  unit->btnConvertClick();
  ASSERT_TRUE(UntilJobEnds());
  EXPECT_EQ(Parameters().size(), 2u);
  EXPECT_EQ(Proc().ConvertedCount, 2);
  EXPECT_EQ(Proc().FailedCount, 2);
  EXPECT_FALSE(fs::exists(OutFolder() + "song.mp3"));
  const std::string why = ", not started: " + std::generic_category().message(ENOENT);
  EXPECT_EQ(ConvertErrors(), (std::vector<std::string>{"Convert error. ->" + media->shortFlac + why,
                                                       "Convert error. ->" + media->shortWav + why}));
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "These files could not be converted:\n" + media->shortFlac + "\n" +
                                          media->shortWav + "\n\nThe reasons are in log.txt.");
  EXPECT_EQ(finished, 1);
}

// The kill comes from outside the job; the job sees status 137 (Killed), fails that row, removes
// the partial file and goes on to the next row.
TEST_F(ConversionEndToEnd, AKilledEncoderFailsItsRowLeavesNoPartialFileAndTheNextRowConverts) {
  AddRow(media->longFlac, kLongSeconds);
  AddRow(media->otherFlac, 5);
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoderOfRowPrints(0));
  // Waiting until output is written ensures there is a partial file whose removal can be checked.
  ASSERT_TRUE(WaitUntil([&] { return fs::file_size(OutFolder() + "long one.mp3") > 0; })) << "it has begun writing";
  const ProcessId encoder = OurEncoder();
  ASSERT_NE(encoder, 0);
  ASSERT_TRUE(platform::TerminateProcess(encoder).Ok());
  ASSERT_TRUE(UntilJobEnds());

  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 1u);
  const std::string prefix = "Convert error. ->" + media->longFlac + ", exit status 137 (Killed)";
  EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
  EXPECT_FALSE(fs::exists(OutFolder() + "long one.mp3"));
  EXPECT_GT(fs::file_size(OutFolder() + "other.mp3"), 0u);
  EXPECT_EQ(Proc().FailedCount, 1);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text,
            "These files could not be converted:\n" + media->longFlac + "\n\nThe reasons are in log.txt.");
}

// The file size limit stands in for a full disk: writes past it fail, as
// they do when the disk has no room left. It is ours while the job runs, and
// every encoder inherits it.
class FileSizeLimit {
 public:
  // Lowers only the soft file-size limit and keeps the hard limit, so the destructor can raise it
  // back. Child processes inherit the limits when they are created.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    ::getrlimit(RLIMIT_CORE, &savedCore_);
    const rlimit limit{bytes, saved_.rlim_max};
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    const rlimit noCore{0, savedCore_.rlim_max};  // a killed encoder leaves no core file behind
    ::setrlimit(RLIMIT_CORE, &noCore);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::setrlimit(RLIMIT_CORE, &savedCore_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit saved_{}, savedCore_{};
  bool ok_ = false;
};

TEST_F(ConversionEndToEnd, AFullDiskFailsEveryRowWithItsReasonAndTheJobEnds) {
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->shortWav, kShortSeconds);
  AddRow(media->longFlac, kLongSeconds);
  {
    // 64 KB is far below any output here: 120 s at 128 kbit/s is 15,360 kbit, about 1.9 MB. The
    // braces restore the limits as soon as the job ends, before the checks.
    FileSizeLimit full(64 * 1024);
    ASSERT_TRUE(full.Ok());
    unit->btnConvertClick();
    ASSERT_TRUE(UntilJobEnds());
  }
  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 3u);
  const std::string sources[] = {media->shortFlac, media->shortWav, media->longFlac};
  for (size_t i = 0; i < errors.size(); ++i) {
    // Each error gives its exit status and text that names the exceeded file-size limit.
    EXPECT_EQ(errors[i].rfind("Convert error. ->" + sources[i] + ", exit status ", 0), 0u) << errors[i];
    EXPECT_NE(errors[i].find("File size limit exceeded"), std::string::npos) << "it says why: " << errors[i];
  }
  for (const char* name : {"song.mp3", "song_1.mp3", "long one.mp3"})
    EXPECT_FALSE(fs::exists(OutFolder() + name)) << name;
  EXPECT_EQ(Proc().FailedCount, 3);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "These files could not be converted:\n" + media->shortFlac + "\n" +
                                          media->shortWav + "\n" + media->longFlac + "\n\nThe reasons are in log.txt.");
}

// A real full disk: the output folder lies on a small file system of its
// own that the second row fills up.
TEST_F(ConversionEndToEnd, AFileSystemThatFillsUpFailsTheRowThatFillsItAndTheRowsAfterItWithTheReason) {
  // A 1 MiB file system of its own; the test is skipped where one cannot be made.
  test::SmallDisk disk(1024 * 1024);
  if (!disk.Made()) GTEST_SKIP() << "no small file system to fill: " << disk.Why();
  // Room for the 5-second file's output (about 80 KB), not for a long one's.
  constexpr std::size_t kRoomLeft = 256 * 1024;
  ASSERT_GT(disk.FreeBytes(), kRoomLeft);
  // The filler leaves at most 256 KB. The 5-second output is about 80 KB (5 s at 128 kbit/s), and
  // a 120-second one would be about 1.9 MB.
  std::ofstream(disk.Folder() + "filler", std::ios::binary) << std::string(disk.FreeBytes() - kRoomLeft, 'x');
  ASSERT_LE(disk.FreeBytes(), kRoomLeft);
  const std::string outFolder = disk.Folder() + "converted/";
  Widgets().outputFolder.SetText(outFolder);
  AddRow(media->otherFlac, 5);
  AddRow(media->shortFlac, kShortSeconds);
  AddRow(media->shortWav, kShortSeconds);
  unit->btnConvertClick();
  ASSERT_TRUE(UntilJobEnds());

  const test::MediaReport fitted = test::DecodeMedia(outFolder + "other.mp3");
  ASSERT_TRUE(fitted.ok) << fitted.error;
  EXPECT_NEAR(fitted.durationSeconds, 5, 0.2);
  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 2u);
  const std::string sources[] = {media->shortFlac, media->shortWav};
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].rfind("Convert error. ->" + sources[i] + ", exit status ", 0), 0u) << errors[i];
    // The first one's partial output was removed, so its name is free again.
    const std::string why = "cannot write output \"" + outFolder + "song.mp3\": the disk is full";
    // Compares the tail; min keeps substr in range when the error is shorter than the expected
    // reason.
    EXPECT_EQ(errors[i].substr(errors[i].size() - std::min(errors[i].size(), why.size())), why) << errors[i];
  }
  // What the failed rows wrote is gone: the room is there again.
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(outFolder)) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"other.mp3"});
  // Free space plus other.mp3 must come back to within 16 KB of the room left before the job,
  // which shows the failed rows' files were deleted.
  EXPECT_GE(disk.FreeBytes() + fs::file_size(outFolder + "other.mp3"), kRoomLeft - 16 * 1024);
  EXPECT_EQ(Proc().FailedCount, 2);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "These files could not be converted:\n" + media->shortFlac + "\n" +
                                          media->shortWav + "\n\nThe reasons are in log.txt.");
}

// Removing the folder mid-encode fails the long row. Each later row then fails with the exact
// "folder is gone" reason, and the job must not recreate the folder.
TEST_F(ConversionEndToEnd, AnOutputFolderThatDisappearsFailsTheRemainingRowsAndNothingIsWrittenElsewhere) {
  // The folder is the stick; once it is pulled nothing may recreate it.
  AddRow(media->longFlac, kLongSeconds);
  AddRow(media->otherFlac, 5);
  AddRow(media->shortWav, kShortSeconds);
  unit->btnConvertClick();
  ASSERT_TRUE(UntilEncoderOfRowPrints(0));
  fs::remove_all(OutFolder());
  ASSERT_TRUE(UntilJobEnds());

  EXPECT_FALSE(fs::exists(OutFolder())) << "the pulled folder was made again";
  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 3u);
  const std::string sources[] = {media->longFlac, media->otherFlac, media->shortWav};
  for (size_t i = 0; i < errors.size(); ++i)
    EXPECT_EQ(errors[i].rfind("Convert error. ->" + sources[i] + ",", 0), 0u) << errors[i];
  for (size_t i = 1; i < errors.size(); ++i)
    EXPECT_EQ(errors[i], "Convert error. ->" + sources[i] + ", the output folder is gone: " + OutFolder());
  EXPECT_EQ(Proc().FailedCount, 3);
  EXPECT_EQ(desktop.messages.size(), 1u);
}

// Both sources are damaged after they were added, so the rows keep their durations. The deleted
// one fails when the encoder opens it, and the 4096-byte truncated one fails partway through
// decoding.
TEST_F(ConversionEndToEnd, ASourceDeletedOrTruncatedAfterItWasAddedFailsItsRowAndTheOthersConvert) {
  TempDir sources;
  const std::string deleted = sources.Folder() + "deleted.flac";
  const std::string truncated = sources.Folder() + "truncated.flac";
  fs::copy_file(media->otherFlac, deleted);
  fs::copy_file(media->shortFlac, truncated);
  AddRow(deleted, 5);
  AddRow(truncated, kShortSeconds);
  AddRow(media->otherFlac, 5);
  fs::remove(deleted);
  fs::resize_file(truncated, 4096);  // its header and a few frames
  unit->btnConvertClick();
  ASSERT_TRUE(UntilJobEnds());

  const std::vector<std::string> errors = ConvertErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("Convert error. ->" + deleted + ", exit status ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("Convert error. ->" + truncated + ", exit status ", 0), 0u) << errors[1];
  EXPECT_FALSE(fs::exists(OutFolder() + "deleted.mp3"));
  EXPECT_FALSE(fs::exists(OutFolder() + "truncated.mp3"));
  const test::MediaReport other = test::DecodeMedia(OutFolder() + "other.mp3");
  ASSERT_TRUE(other.ok) << other.error;
  EXPECT_NEAR(other.durationSeconds, 5, 0.2);
  EXPECT_EQ(Proc().FailedCount, 2);
}

}  // namespace
}  // namespace sonvarro
