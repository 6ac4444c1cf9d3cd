/*
 * Checks on Windows that the encoder command the engine builds really runs. SetUp picks MP3 output
 * and a profile, then copies the test helper into the app folder as evc.exe. The helper echoes its
 * arguments and then status lines. The test starts the command through TAdvanceSystem, compares
 * the echoed arguments with the built ones, and reads the encoded time from the status. It then
 * ends the run and checks that no evc.exe process remains.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CollectedOutput.h"
#include "CommandLineRig.h"
#include "WaitUntil.h"
#include "engine/AdvanceSystem.h"
#include "engine/EncoderProgress.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"
#include "services/SysFunc.h"
#include "services/platform/ExecutableFolder.h"

namespace sonvarro {
namespace {

// Encodes one argument the way the echoing program prints it: "arg=", two lowercase hex digits per
// byte, then CRLF. The bytes are read as unsigned char, so the UTF-8 bytes of "é" give "c3a9"
// rather than a sign-extended value cut to "ff". The buffer holds two digits plus snprintf's
// terminator.
std::string ArgumentLine(const std::string& argument) {
  std::string line = "arg=";
  char digits[3];
  for (unsigned char c : argument) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    line += digits;
  }
  // The stand-in writes in text mode, as Windows programs do.
  return line + "\r\n";
}

// The engine's own encoder run on Windows: the command line it builds starts
// evc.exe through the Windows spawn, the status lines come back, and the
// runner ends the encoder it started when asked to.
class WindowsEncoderRun : public testing::Test, protected test::CommandLineRig {
 protected:
  void SetUp() override {
    options.outputFiletype.SetItemIndex(kOutputMp3);
    options.profile.SetItemIndex(2);
    ApplyProfile(options.controls, {});
    // The built command's first argument must name evc.exe in the app folder, so the helper is
    // copied there under that name.
    const std::filesystem::path standIn = std::filesystem::u8path(platform::ExecutableFolder() + "stand_in_evc.exe");
    ASSERT_TRUE(CopyFileW(standIn.c_str(), std::filesystem::u8path(app.Folder() + "evc.exe").c_str(), FALSE));
  }

  test::CollectedOutput encoderOutput;
};

TEST_F(WindowsEncoderRun, TheBuiltCommandStartsTheEncoderAndItsRunnerEndsIt) {
  // Blanks, letters beyond ASCII and the Windows shell's special characters (&, %, ^) must reach
  // the encoder unchanged, and they must survive into the output name.
  const std::string source = "C:\\Média Ü\\a b & c %x% ^d$.avi";
  grid.AddFile(source, "00:05:00", "00:00:10", "00:03:15");
  const EncoderCommand command = Build(source);
  ASSERT_EQ(command.args.front(), app.Folder() + "evc.exe");
  ASSERT_EQ(command.args.back(), out.Folder() + "a b & c %x% ^d$.mp3");

  std::atomic<bool> ended{false};
  TAdvanceSystem runner(
      command, encoderOutput.Collect(), [&] { ended = true; }, app.Folder(), std::chrono::milliseconds(10));
  runner.Resume();
  ASSERT_TRUE(test::WaitUntil([&] { return encoderOutput.Text().find("time=") != std::string::npos; }));
  std::string arguments;
  for (size_t i = 1; i < command.args.size(); ++i) arguments += ArgumentLine(command.args[i]);
  const std::string output = encoderOutput.Text();
  // The echoed arguments start the output, in order, with the program path left out. Only the text
  // after them is read as status.
  EXPECT_EQ(output.substr(0, arguments.size()), arguments);
  EXPECT_EQ(EncoderSeconds(output.substr(arguments.size())), 5);

  // The name is given in another case than the file's, because process lookup ignores case.
  EXPECT_NE(TSysFunc::FindProcessId("EVC.exe"), 0) << "the encoder runs as our child";

  runner.Terminate();
  ASSERT_TRUE(test::WaitUntil([&] { return ended && runner.Finished(); }));
  EXPECT_TRUE(runner.Outcome().started);
  EXPECT_TRUE(runner.Outcome().stopped);
  // A run ended by Terminate reports exit status 1 and counts as not succeeded, although it did
  // start.
  EXPECT_EQ(runner.Outcome().exitStatus, 1);
  EXPECT_FALSE(runner.Outcome().Succeeded());
  EXPECT_EQ(TSysFunc::FindProcessId("evc.exe"), 0);
}

}  // namespace
}  // namespace sonvarro
