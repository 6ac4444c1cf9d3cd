/*
 * Drives the conversion progress form through fake controls, a virtual clock and recording stubs,
 * checking what each encoder output chunk, spinner tick, window show and stop click leaves on the
 * two bars and the labels. The fixture builds the form after every collaborator it borrows. It
 * wires the form's events into the fake window before each test. It feeds a chunk by writing the
 * status text and then running the refresh action. The counters on proc set the job's state: files
 * checked, files converted, the current file's trim length and how many chunks that file has had.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeControls.h"
#include "FakeProgressWindow.h"
#include "RecordingDesktop.h"
#include "TempDir.h"
#include "VirtualScheduler.h"
#include "engine/FrmConverting.h"

namespace sonvarro {
namespace {

using test::FakeProgressWindow;
using test::FakeSourceGrid;
using test::FakeWindow;
using test::TempDir;
using test::VirtualScheduler;

class ProgressWindowTest : public testing::Test {
 protected:
  // Hands the form's events to the fake window, so that showing the window in a test reaches the
  // form's handlers.
  void SetUp() override { progress.Wire(form.Events()); }

  // One chunk as OnEncoderOutput hands it over.
  void Refresh(const std::string& chunk) {
    // The refresh action reads the chunk from this status text, so the text has to be set before
    // the action runs.
    progress.statState.text = chunk;
    form.actRefreshProgressExecute();
  }

  VirtualScheduler scheduler;
  test::RecordingDesktop desktop;
  TempDir app;
  FakeWindow mainWindow;
  FakeProgressWindow progress;
  TAppFunc appFunc{app.Folder()};
  TCommonLib lib{app.Folder(), appFunc, desktop};
  TCustomProc proc;
  std::vector<bool> stops;  // what each stop asked of the job
  // Declared last, so the scheduler, proc, lib and the windows it keeps references to are already
  // built when it is; the stop callback records the flag each stop passes.
  TfrmConverting form{progress.controls, {scheduler, proc, lib, mainWindow, desktop, [this](bool stopRequested) {
                                            stops.push_back(stopRequested);
                                          }}};
};

TEST_F(ProgressWindowTest, WorkedExample) {
  proc.CheckedCount = 3;
  proc.ConvertedCount = 1;
  proc.CurrentCutSeconds = "185";
  proc.RefreshCount = 1;
  progress.ProgressBar1.maximum = 185;
  progress.ProgressBar1.position = 92;
  Refresh("size=  1440kB time=95.21 bitrate= 123.9kbits/s");
  // The job bar's maximum is 3 files × 100 = 300. Its position 149 is 1 finished file × 100 plus
  // 92/185 of 100, truncated to 49, taken from the file bar before this chunk moves it. The chunk
  // then sets the file bar to 95, from time=95.21. The counter shows converted + 1 = 2.
  EXPECT_EQ(progress.pbTotal.maximum, 300);
  EXPECT_EQ(progress.pbTotal.position, 149);
  EXPECT_EQ(progress.lblPersent.text, "Current: 2 , Total: 3.");
  EXPECT_EQ(progress.ProgressBar1.minimum, 0);
  EXPECT_EQ(progress.ProgressBar1.maximum, 185);
  EXPECT_EQ(progress.ProgressBar1.position, 95);
  EXPECT_EQ(proc.RefreshCount, 2);
}

// With RefreshCount at 0, the chunk only raises the count to 1, and the bars and the counter keep
// the values they had.
TEST_F(ProgressWindowTest, FirstChunkOfAFileChangesOnlyTheRefreshCount) {
  proc.CheckedCount = 2;
  proc.CurrentCutSeconds = "60";
  progress.ProgressBar1.position = 5;
  progress.lblPersent.text = "before";
  Refresh("size=  1kB time=30.00 bitrate= 1kbits/s");
  EXPECT_EQ(proc.RefreshCount, 1);
  EXPECT_EQ(progress.ProgressBar1.position, 5);
  EXPECT_EQ(progress.ProgressBar1.maximum, 100);
  EXPECT_EQ(progress.pbTotal.maximum, 100);
  EXPECT_EQ(progress.lblPersent.text, "before");
}

TEST_F(ProgressWindowTest, FileBarFollowsTheTimeFieldOnly) {
  struct Case {
    const char* chunk;
    int position;  // the bar starts at 10 of 60
  };
  // Taken together, the rows give the rule: the number is read from the third '='-separated piece,
  // and only when a fourth piece follows it. A piece without digits reads as 0, and a number that
  // cannot be read leaves the bar where it was. Apart from the encoder's unknown value, the result
  // is held within the bar's range.
  const Case cases[] = {
      {"size=  1kB time=42.99 bitrate= 1kbits/s", 42},
      {"size=  1kB time=10000000000.00 bitrate= 1kbits/s", 10},              // the encoder's "unknown"
      {"frame=  1 fps=0 q=0.0 size=  1kB time=20.00 bitrate= 1kbits/s", 0},  // third piece: "0 q"
      {"size=  1kB time=12.00", 10},                                         // three pieces only
      {"", 10},
      {"a=b=c=d", 0},                                    // no digits: 0
      {"size=  1kB time=+-.5 bitrate= 1", 10},           // unreadable
      {"size=  1kB time=999.00 bitrate= 1kbits/s", 60},  // held within the maximum
      {"size=  1kB time=-3.00 bitrate= 1kbits/s", 0},
      {"size=  1kB time=99999999999999.00 bitrate= 1", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    // Each row starts past the file's first chunk, since a first chunk moves only the count.
    proc.RefreshCount = 1;
    proc.CurrentCutSeconds = "60";
    progress.ProgressBar1.maximum = 60;
    progress.ProgressBar1.position = 10;
    Refresh(c.chunk);
    EXPECT_EQ(progress.ProgressBar1.position, c.position);
  }
}

TEST_F(ProgressWindowTest, JobBarEdgeCases) {
  proc.CheckedCount = 2;
  proc.ConvertedCount = 1;
  proc.RefreshCount = 1;
  // A zero-second trim: the file bar keeps maximum 0 and position 0.
  proc.CurrentCutSeconds = "0";
  progress.ProgressBar1.maximum = 0;
  progress.ProgressBar1.position = 0;
  Refresh("size=  1kB time=5.00 bitrate= 1kbits/s");
  EXPECT_EQ(progress.ProgressBar1.maximum, 0);
  EXPECT_EQ(progress.ProgressBar1.position, 0);
  // With a zero-second trim the file adds no share, so the job bar shows 1 finished file × 100 =
  // 100 and the counter shows 2 of 2.
  EXPECT_EQ(progress.pbTotal.position, 100);
  EXPECT_EQ(progress.lblPersent.text, "Current: 2 , Total: 2.");

  // A file bar of maximum -1 (a negative trim) leaves no share to compute:
  // the job bar keeps its place and the counter its text, the file bar still moves.
  proc.CurrentCutSeconds = "-1";
  progress.ProgressBar1.SetMinimum(-5);
  progress.ProgressBar1.SetMaximum(-1);
  progress.lblPersent.text = "kept";
  progress.pbTotal.position = 7;
  Refresh("size=  1kB time=5.00 bitrate= 1kbits/s");
  // The maximum still follows 2 files × 100 = 200, even though the position is left alone.
  EXPECT_EQ(progress.pbTotal.maximum, 200);
  EXPECT_EQ(progress.pbTotal.position, 7);
  EXPECT_EQ(progress.lblPersent.text, "kept");
  EXPECT_EQ(progress.ProgressBar1.maximum, -1);
}

// Six ticks 500 ms apart: the fifth and sixth both show "|" and leave phase 1, and 499 ms more
// brings no tick.
TEST_F(ProgressWindowTest, SpinnerRunsEvery500MsAndTellsStartUpFromConverting) {
  std::vector<std::string> texts;
  for (int i = 0; i < 6; ++i) {
    scheduler.AdvanceBy(500);
    texts.push_back(progress.lblInfo.text);
  }
  const std::string installing = "Installing convert information  ";
  EXPECT_EQ(texts, (std::vector<std::string>{installing + "|", installing + "/", installing + "-", installing + "\\",
                                             installing + "|", installing + "|"}));
  EXPECT_EQ(form.SpinnerPhase, 1);
  scheduler.AdvanceBy(499);
  EXPECT_EQ(form.SpinnerPhase, 1);

  // With the file bar at 2 of 100 the label still reads as start-up; at 3 it turns to converting,
  // and the symbol carries on from where it was.
  progress.ProgressBar1.maximum = 100;
  progress.ProgressBar1.position = 2;
  scheduler.AdvanceBy(1);
  EXPECT_EQ(progress.lblInfo.text, installing + "/");
  progress.ProgressBar1.position = 3;
  scheduler.AdvanceBy(500);
  EXPECT_EQ(progress.lblInfo.text, "Converting  -");

  // Showing the window starts the animation over.
  proc.CheckedCount = 4;
  lib.Params.SourceFile = "/in/now.avi";
  // Showing the window resets the phase, file name, counter and both bars, setting each bar to 0
  // of 1.
  progress.window.Show();
  EXPECT_EQ(form.SpinnerPhase, 0);
  EXPECT_EQ(progress.lblCurFileName.text, "/in/now.avi");
  EXPECT_EQ(progress.lblPersent.text, "Current: 1, Total: 4");
  EXPECT_EQ(progress.ProgressBar1.maximum, 1);
  EXPECT_EQ(progress.ProgressBar1.position, 0);
  EXPECT_EQ(progress.pbTotal.maximum, 1);
  EXPECT_EQ(progress.pbTotal.position, 0);
  scheduler.AdvanceBy(500);
  EXPECT_EQ(progress.lblInfo.text, installing + "|");
}

TEST_F(ProgressWindowTest, StopEmptiesTheBarsAndTheCounterAndStopsTheJob) {
  progress.window.Show();
  proc.JobRunning = true;
  progress.pbTotal.maximum = 300;
  progress.pbTotal.position = 120;
  progress.ProgressBar1.maximum = 60;
  progress.ProgressBar1.position = 30;
  // The queued Yes answers the question the stop click asks. After it the bars and counter are
  // emptied, the stop callback gets true, the progress window hides and the main window is enabled
  // again.
  desktop.answers = {platform::MessageAnswer::Yes};
  form.btnStop1Click();
  EXPECT_EQ(progress.ProgressBar1.position, 0);
  EXPECT_EQ(progress.pbTotal.maximum, 0);
  EXPECT_EQ(progress.pbTotal.position, 0);
  EXPECT_EQ(progress.lblPersent.text, "Current: 1, Total: ...");
  EXPECT_EQ(stops, std::vector<bool>{true});
  EXPECT_FALSE(progress.window.visible);
  EXPECT_TRUE(mainWindow.enabled);
}

}  // namespace
}  // namespace sonvarro
