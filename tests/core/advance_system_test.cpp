/*
 * Tests RunEncoder and TAdvanceSystem. RunEncoder runs one command to its end, hands the child's
 * merged standard output and error to a callback in pieces, and fills an EncoderOutcome.
 * TAdvanceSystem does such a run on a thread of its own once Resume is called, can be stopped by
 * Terminate or by its destruction, and reports the end through a second callback. Most cases start
 * the helper program named by SONVARRO_RUNNER_CHILD and steer it by a list of steps such as out=,
 * err=, sleep=, bytes=, exit= and signal=. The tests then compare the pieces delivered, the
 * outcome and the set of open descriptors before and after. The runner cases meet the runner's
 * thread through promises and WaitUntil.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "WaitUntil.h"
#include "engine/AdvanceSystem.h"

namespace sonvarro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests keep the pause after a chunk short; the program rests 500 ms.
constexpr std::chrono::milliseconds kTestPause{1};

// The helper program's path, fixed when the tests are built.
const std::string kChild = SONVARRO_RUNNER_CHILD;

// text is the arguments joined by single blanks. args keeps each argument whole, and it is what
// the child receives, as ArgumentsReachTheChildUnchanged checks.
EncoderCommand Command(std::vector<std::string> args) {
  EncoderCommand command;
  for (const std::string& arg : args) command.text += (command.text.empty() ? "" : " ") + arg;
  command.args = std::move(args);
  return command;
}

// The helper becomes the program and the steps become its arguments.
EncoderCommand Child(std::vector<std::string> steps) {
  steps.insert(steps.begin(), kChild);
  return Command(std::move(steps));
}

struct RunResult {
  bool started = false;
  EncoderOutcome outcome;
  std::vector<std::string> chunks;
  // Joins the pieces, so output can be compared however the runner cut it.
  std::string All() const {
    std::string all;
    for (const std::string& chunk : chunks) all += chunk;
    return all;
  }
};

// Blocks until the child has ended. "/" is a working folder that always exists.
RunResult RunToEnd(const EncoderCommand& command, const std::string& folder = "/") {
  RunResult run;
  run.started = RunEncoder(
      command, [&](const std::string& chunk) { run.chunks.push_back(chunk); }, folder, kTestPause, &run.outcome);
  return run;
}

// Each open descriptor with its target, such as "3 -> /dev/null". Sets taken before and after a
// run must match when nothing is leaked.
std::set<std::string> OpenDescriptors() {
  std::set<std::string> fds;
  DIR* dir = opendir("/proc/self/fd");
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // Leaves out the descriptor the listing itself holds open, which would otherwise differ
    // between calls.
    if (name != "." && name != ".." && std::stoi(name) != dirfd(dir)) {
      fds.insert(name + " -> " + std::filesystem::read_symlink("/proc/self/fd/" + name).string());
    }
  }
  closedir(dir);
  return fds;
}

TEST(RunEncoder, SilentChildGivesNoCallbackAndTrue) {
  // A child that prints nothing still counts as started: true, and no callback at all.
  RunResult run = RunToEnd(Child({"sleep=50"}));
  EXPECT_TRUE(run.started);
  EXPECT_THAT(run.chunks, IsEmpty());
}

TEST(RunEncoder, BacklogOfThreeThousandBytesGivesOnlyTheLastPiece) {
  // 1023 'A's and 1023 'B's are drained unseen; the last read holds 954 'C's.
  RunResult run = RunToEnd(Child({"bytes=3000"}));
  EXPECT_TRUE(run.started);
  // 3000 − 2 × 1023 = 954, so the last piece is shorter than a full read.
  EXPECT_THAT(run.chunks, ElementsAre(std::string(954, 'C')));
}

TEST(RunEncoder, BacklogOfExactlyTwoFullPiecesGivesTheSecond) {
  // 2046 splits into exactly two full pieces. The second is delivered, with no empty third one
  // after it.
  RunResult run = RunToEnd(Child({"bytes=2046"}));
  EXPECT_THAT(run.chunks, ElementsAre(std::string(1023, 'B')));
}

TEST(RunEncoder, ChunkFittingOneReadIsDeliveredWhole) {
  // Exactly one full read's worth, so nothing is drained unseen.
  RunResult run = RunToEnd(Child({"bytes=1023"}));
  EXPECT_THAT(run.chunks, ElementsAre(std::string(1023, 'A')));
}

TEST(RunEncoder, OutputLargerThanThePipeIsDrainedSoTheChildCanEnd) {
  // 200 000 bytes do not fit the pipe: the child only ends once the runner
  // has read most of them, and what reaches the callback is cut to pieces.
  RunResult run = RunToEnd(Child({"bytes=200000", "out=end"}));
  EXPECT_TRUE(run.started);
  ASSERT_FALSE(run.chunks.empty());
  // However much arrives, no piece exceeds kMaxChunkBytes.
  for (const std::string& chunk : run.chunks) EXPECT_LE(chunk.size(), kMaxChunkBytes);
  // The last piece ends with the child's final text, so nothing written just before the child
  // ended is lost.
  EXPECT_EQ(run.chunks.back().substr(run.chunks.back().size() - 3), "end");
}

TEST(RunEncoder, OutputOverTimeArrivesInOrder) {
  // The sleeps make each line arrive on its own. Joined, they must come in the order written.
  RunResult run = RunToEnd(Child({"out=frame= 1\n", "sleep=60", "out=frame= 2\n", "sleep=60", "out=frame= 3\n"}));
  EXPECT_EQ(run.All(), "frame= 1\nframe= 2\nframe= 3\n");
  // A read that finds nothing must not reach the callback as an empty piece.
  for (const std::string& chunk : run.chunks) EXPECT_FALSE(chunk.empty());
}

TEST(RunEncoder, StandardErrorIsMergedIntoTheSameStream) {
  // The sleep puts the standard-output line first, so the merged order is known.
  RunResult run = RunToEnd(Child({"out=to stdout\n", "sleep=20", "err=to stderr\n"}));
  EXPECT_EQ(run.All(), "to stdout\nto stderr\n");
}

TEST(RunEncoder, ChunkIsCutAtItsFirstZeroByte) {
  RunResult run = RunToEnd(Child({"zero"}));
  // The helper's output has a zero byte after "ab". Only "ab" is delivered.
  EXPECT_THAT(run.chunks, ElementsAre("ab"));
}

// What the owner learns once the child has ended: its exit status and the
// last line it printed, wherever that line fell in the output.
TEST(RunEncoder, ReportsTheExitStatusAndTheLastLinePrinted) {
  // A child ended by a signal reports 128 plus that signal's number: SIGKILL, 9, gives 137. The
  // last line is the last non-empty piece of text between "\r" and "\n" ends, and a line still
  // unended counts too.
  const struct {
    const char* name;
    std::vector<std::string> steps;
    int status;
    std::string lastLine;
  } cases[] = {
      {"failure line after a status line",
       {"out=size= 1kB time=0.50 bitrate= 1kbits/s\r", "sleep=30", "err=evc: cannot read \"a b.wav\"\n", "exit=3"},
       3,
       "evc: cannot read \"a b.wav\""},
      {"status lines end in carriage returns", {"out=time=1.00\rtime=2.00\r\n"}, 0, "time=2.00"},
      {"a line not ended yet", {"out=first\nsecond", "exit=4"}, 4, "second"},
      {"a line over two chunks",
       {"out=evc: one half", "sleep=60", "out= and the other\n"},
       0,
       "evc: one half and the other"},
      {"after a backlog read in pieces", {"bytes=3000", "out=\nthe end\n", "exit=2"}, 2, "the end"},
      {"nothing printed", {"exit=5"}, 5, ""},
      {"ended by a signal", {"out=working\n", "signal=9"}, 128 + 9, "working"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunToEnd(Child(c.steps));
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.outcome.started);
    EXPECT_EQ(run.outcome.exitStatus, c.status);
    EXPECT_EQ(run.outcome.lastLine, c.lastLine);
    // Succeeded holds exactly when the status is 0.
    EXPECT_EQ(run.outcome.Succeeded(), c.status == 0);
  }
}

TEST(RunEncoder, ArgumentsReachTheChildUnchanged) {
  const std::vector<std::string> awkward = {"two words",   "say \"hi\"",    "$HOME", "`id`",      "it's",
                                            "back\\slash", "Grüße ünïcödé", "",      "a;b|c&d>e", "*.mp3"};
  std::vector<std::string> args = {"/usr/bin/printf", "[%s]\n"};
  args.insert(args.end(), awkward.begin(), awkward.end());
  RunResult run = RunToEnd(Command(args));
  std::string expected;
  for (const std::string& arg : awkward) expected += "[" + arg + "]\n";
  EXPECT_EQ(run.All(), expected);
}

TEST(RunEncoder, ChildRunsInTheWorkingFolder) {
  test::TempDir temp;
  std::filesystem::path folder = temp.Path() / "app folder ü $x";
  std::filesystem::create_directory(folder);
  RunResult run = RunToEnd(Command({"/bin/pwd"}), folder.string() + "/");
  // canonical, because the temporary folder's path may pass through symbolic links that pwd
  // resolves.
  EXPECT_EQ(run.All(), std::filesystem::canonical(folder).string() + "\n");
}

TEST(RunEncoder, StandardInputNeitherDeliversDataNorEnds) {
  RunResult run = RunToEnd(Child({"stdin"}));
  // The helper prints "stdin:quiet" when reading its standard input gives neither data nor an end.
  EXPECT_EQ(run.All(), "stdin:quiet\n");
}

TEST(RunEncoder, ChildGetsOnlyItsStandardDescriptorsAndNoTerminal) {
  // A descriptor this process opened without close-on-exec must not leak.
  int stray = open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 0);
  RunResult run = RunToEnd(Child({"fds", "session"}));
  close(stray);
  // The child also runs as a session leader with no controlling terminal.
  EXPECT_EQ(run.All(), "fds:0,1,2\nsession:leader\ntty:none\n");
}

TEST(RunEncoder, ChildThatCannotStartGivesFalseNoCallbackAndLeavesNothingOpen) {
  test::TempDir temp;
  const struct {
    const char* name;
    EncoderCommand command;
    std::string folder;
  } cases[] = {
      {"missing program", Command({temp.Folder() + "evc.exe", "-i", "x"}), "/"},
      {"program is a folder", Command({temp.Folder()}), "/"},
      {"not executable", Command({temp.WriteFile("plain.txt", "text")}), "/"},
      {"missing working folder", Command({"/bin/pwd"}), temp.Folder() + "gone/"},
      {"empty argument vector", Command({}), "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> before = OpenDescriptors();
    RunResult run = RunToEnd(c.command, c.folder);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.outcome.started);
    EXPECT_FALSE(run.outcome.startError.empty()) << "the reason it could not start";
    EXPECT_FALSE(run.outcome.Succeeded());
    EXPECT_THAT(run.chunks, IsEmpty());
    // A failed start must close every pipe and descriptor it opened.
    EXPECT_EQ(OpenDescriptors(), before);
  }
  // A missing program reports ENOENT's standard message as its start error.
  EXPECT_EQ(RunToEnd(cases[0].command).outcome.startError, std::generic_category().message(ENOENT));
}

TEST(RunEncoder, FinishedRunLeavesNothingOpen) {
  std::set<std::string> before = OpenDescriptors();
  RunResult run = RunToEnd(Child({"out=x"}));
  EXPECT_TRUE(run.started);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(TAdvanceSystem, DoesNothingUntilResumed) {
  test::TempDir temp;
  const std::string marker = temp.Folder() + "ran";
  bool called = false;
  {
    // Constructed and destroyed without Resume: no child starts, so touch leaves no marker and
    // neither callback runs.
    TAdvanceSystem runner(
        Command({"/usr/bin/touch", marker}), [&](const std::string&) { called = true; }, [&] { called = true; }, "/",
        kTestPause);
    EXPECT_FALSE(runner.Finished());
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(called);
}

TEST(TAdvanceSystem, TerminateEndsTheChildItStartedEvenInThePauseAndReportsTheEndFromItsThread) {
  std::promise<void> printed;
  std::promise<std::thread::id> ended;
  std::thread::id callbackThread;
  // The child would sleep a minute, and so would the pause after its chunk.
  TAdvanceSystem runner(
      Child({"out=started\n", "sleep=60000"}),
      [&](const std::string&) {
        callbackThread = std::this_thread::get_id();
        printed.set_value();
      },
      [&] { ended.set_value(std::this_thread::get_id()); }, "/", std::chrono::minutes(1));
  runner.Resume();
  // The second Resume starts no second child.
  runner.Resume();  // a second start is ignored
  printed.get_future().wait();
  runner.Terminate();
  runner.Terminate();  // and so is a second stop
  std::future<std::thread::id> endedOn = ended.get_future();
  ASSERT_EQ(endedOn.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // The end is reported on the thread that delivered the pieces, not on the test's thread.
  EXPECT_EQ(endedOn.get(), callbackThread);
  EXPECT_NE(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(runner.Finished());
  EXPECT_TRUE(runner.Terminated());
  const EncoderOutcome outcome = runner.Outcome();
  EXPECT_TRUE(outcome.stopped);
  // Terminate ends the child with SIGKILL, 9, so the status is 137 and the signal is named
  // "Killed".
  EXPECT_EQ(outcome.exitStatus, 128 + SIGKILL);
  EXPECT_EQ(outcome.endingSignal, "Killed");
  // The line printed before the kill is still kept.
  EXPECT_EQ(outcome.lastLine, "started");
}

TEST(TAdvanceSystem, DestructionEndsARunningChild) {
  std::promise<void> printed;
  // Run on another thread, so a destructor that waits for a child sleeping a minute fails the 20 s
  // check instead of hanging the tests.
  auto destroyed = std::async(std::launch::async, [&] {
    TAdvanceSystem runner(
        Child({"out=started\n", "sleep=60000"}), [&](const std::string&) { printed.set_value(); }, {}, "/", kTestPause);
    runner.Resume();
    printed.get_future().wait();
  });
  EXPECT_EQ(destroyed.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "the runner waited for its child to end by itself";
}

TEST(TAdvanceSystem, ReportsFinishedOnceTheChildHasEnded) {
  std::promise<void> delivered;
  std::atomic<bool> ended{false};
  TAdvanceSystem runner(
      Child({"out=x"}), [&](const std::string&) { delivered.set_value(); }, [&] { ended = true; }, "/", kTestPause);
  // Command() gives back the command as it was given.
  EXPECT_EQ(runner.Command().args.at(0), kChild);
  runner.Resume();
  delivered.get_future().wait();
  EXPECT_TRUE(test::WaitUntil([&] { return ended.load(); }));
  // Finished is already true when the end callback runs.
  EXPECT_TRUE(runner.Finished()) << "finished before the end is reported";
  EXPECT_TRUE(runner.Outcome().Succeeded());
  EXPECT_FALSE(runner.Outcome().stopped);
  EXPECT_EQ(runner.Outcome().lastLine, "x");
}

TEST(TAdvanceSystem, ProgramThatCannotStartEndsTheThreadWithoutCallbackAndSaysWhy) {
  bool called = false;
  std::atomic<bool> ended{false};
  TAdvanceSystem runner(
      Command({"/nonexistent/evc.exe"}), [&](const std::string&) { called = true; }, [&] { ended = true; }, "/");
  runner.Resume();
  ASSERT_TRUE(test::WaitUntil([&] { return ended.load(); }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(runner.Outcome().started);
  // A program that cannot start still ends the thread and reports ENOENT's message, and the chunk
  // callback is never called.
  EXPECT_EQ(runner.Outcome().startError, std::generic_category().message(ENOENT));
}

}  // namespace
}  // namespace sonvarro
