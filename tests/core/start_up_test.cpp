/*
 * Exercises start-up: the splash form and its minimum showing time on a virtual clock, and the
 * StartUp service. The service loads the splash picture from Res.dll, runs the start-up routine
 * under the splash, reads the product strings and checks the companion libraries in the
 * application folder. The version text, message and help file helpers are tested too. Fake splash
 * windows write into records owned by the fixture, so results stay readable after a window is
 * gone. The desktop records each message and answers from a queue, and termination is only
 * counted, so the code under test carries on past it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RecordingDesktop.h"
#include "TempDir.h"
#include "VirtualScheduler.h"
#include "services/ProgramVersion.h"
#include "services/platform/ExecutableFolder.h"
#include "shell/StartUp.h"

namespace sonvarro {
namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// A time never reached, marking a splash that was not shown or not closed.
constexpr int64_t kNever = -1;

// What a splash window went through; it outlives the window.
struct SplashRecord {
  int width = 0, height = 0;
  // The first pixel's three channels, as the picture bytes give them.
  std::vector<int> firstPixel;
  std::pair<int, int> sharpSize{0, 0};  // none given
  int64_t shownAt = kNever, closedAt = kNever;
};

// A splash that waits in virtual time while it is open, as the toolkit's
// nested loop waits in real time.
class FakeSplashWindow : public ISplashSkin, private IModalWindow, private ISplashPicture {
 public:
  FakeSplashWindow(test::VirtualScheduler& scheduler, SplashRecord& record) : scheduler_(scheduler), record_(record) {}
  SplashControls& Controls() override { return controls_; }

 private:
  void SetPicture(int width, int height, const uint8_t* rgb) override {
    record_.width = width;
    record_.height = height;
    // Only the first three bytes are kept, read as one RGB pixel.
    record_.firstPixel = {rgb[0], rgb[1], rgb[2]};
  }
  void SetSharpPicture(int width, int height, const uint8_t*) override { record_.sharpSize = {width, height}; }
  // Plays the toolkit's modal loop. It steps virtual time 10 ms at a time, letting the form's
  // timers and routine run, until Close clears open_ or 60 s have passed. Running out the 60 s
  // fails the test.
  void ShowModal() override {
    open_ = true;
    record_.shownAt = scheduler_.Now();
    while (open_ && scheduler_.Now() < record_.shownAt + 60000) scheduler_.AdvanceBy(10);
    EXPECT_FALSE(open_) << "the splash never closed";
  }
  void Close() override {
    open_ = false;
    record_.closedAt = scheduler_.Now();
  }

 private:
  test::VirtualScheduler& scheduler_;
  SplashRecord& record_;
  bool open_ = false;
  // The window serves as both its modal window and its picture, so the form's controls reach
  // SetPicture, ShowModal and Close on it.
  SplashControls controls_{*this, *this};
};

TEST(FlashForm, ClosesOnceTheRoutineHasReturnedAndTwoTicksHavePassed) {
  struct Row {
    int64_t routineMs;  // virtual time the routine takes, the event loop turning inside it
    int64_t closedAt;
  };
  // The routine starts at 250 ms, and the splash closes at the later of 2000 ms and the routine's
  // return. So 250 + 1750 = 2000 closes at 2000, 250 + 1751 = 2001 closes at 2001, and 250 + 5000
  // closes at 5250.
  const Row rows[] = {{0, 2000}, {1750, 2000}, {1751, 2001}, {5000, 5250}};
  for (const Row& row : rows) {
    test::VirtualScheduler scheduler;
    SplashRecord record;
    FakeSplashWindow window(scheduler, record);
    int64_t ranAt = kNever;
    int runs = 0;
    TFrmFlashForm splash(window.Controls(), scheduler, [&] {
      ++runs;
      ranAt = scheduler.Now();
      scheduler.AdvanceBy(row.routineMs);
    });
    // Returns only once the fake window has been closed or has run out its 60 s.
    splash.ShowModal();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranAt, 250) << row.routineMs;
    EXPECT_EQ(record.closedAt, row.closedAt) << row.routineMs;
    EXPECT_FALSE(splash.RoutineFailed());
    const int ticks = splash.Ticks();
    EXPECT_GE(ticks, TFrmFlashForm::kMinimumTicks);
    // The tick count does not change over 5 s more, so closing the splash stops its timers.
    scheduler.AdvanceBy(5000);
    EXPECT_EQ(splash.Ticks(), ticks) << "the timers stop with the splash";
  }
}

// A temporary application folder with the companions asked for; Res.dll
// comes from one of the fixture folders.
class StartUpTest : public ::testing::Test {
 protected:
  // Copies Res.dll from the named fixture folder, or none when the name is empty, and writes
  // placeholder Form.dll and Lib.dll unless told not to.
  void Lay(const std::string& resFixture, bool form = true, bool lib = true) {
    if (!resFixture.empty()) {
      fs::copy_file(std::string(SONVARRO_FIXTURE_DIR) + "/" + resFixture + "/Res.dll", app.Path() / "Res.dll");
    }
    if (form) app.WriteFile("Form.dll", "present");
    if (lib) app.WriteFile("Lib.dll", "present");
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : desktop.messages) texts.push_back(message.text);
    return texts;
  }

  test::TempDir app;
  test::RecordingDesktop desktop;
  test::VirtualScheduler scheduler;
  std::vector<SplashRecord> splashes;
  std::vector<std::string> captions;
  int terminations = 0;
  // Each splash the service asks for gets a fresh record and a fake window that writes into it;
  // captions and terminations are recorded for the tests.
  StartUp startUp{{app.Folder(), platform::ExecutablePath().Value(), scheduler, desktop,
                   [this] {
                     splashes.reserve(8);  // records stay where the windows write them
                     splashes.emplace_back();
                     return std::make_unique<FakeSplashWindow>(scheduler, splashes.back());
                   },
                   [this](const std::string& caption) { captions.push_back(caption); }, [this] { ++terminations; }}};
};

TEST_F(StartUpTest, TheSplashShowsThePictureWhileTheRoutineReadsTheProductStrings) {
  Lay("res_good");
  ASSERT_TRUE(startUp.ShowSplash());
  ASSERT_EQ(splashes.size(), 1u);
  // The fixture picture: 64 x 40 of colour 0x3366cc.
  EXPECT_EQ(splashes[0].width, 64);
  EXPECT_EQ(splashes[0].height, 40);
  ASSERT_EQ(splashes[0].firstPixel.size(), 3u);
  EXPECT_NEAR(splashes[0].firstPixel[0], 0x33, 8);
  EXPECT_NEAR(splashes[0].firstPixel[1], 0x66, 8);
  EXPECT_NEAR(splashes[0].firstPixel[2], 0xcc, 8);
  EXPECT_EQ(splashes[0].sharpSize, std::make_pair(0, 0)) << "the fixture holds no sharper picture";
  // The routine returns at once here, so the splash stays open only its 2000 ms minimum.
  EXPECT_EQ(splashes[0].closedAt - splashes[0].shownAt, 2000);
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(terminations, 0);
  // The caption is the title and the version joined by a space.
  EXPECT_EQ(captions, std::vector<std::string>{"Fixture Title 1.8"});

  const RecSoftInfo& info = startUp.SoftInfo();
  // RecordSize holds the record's own size.
  EXPECT_EQ(info.RecordSize, sizeof(RecSoftInfo));
  EXPECT_STREQ(info.AboutText0, "About zero");
  EXPECT_STREQ(info.Title, "Fixture Title");
  EXPECT_STREQ(info.AboutText2, "About two");
  EXPECT_STREQ(info.Version, "1.8");
  EXPECT_STREQ(info.HomePage, "https://home.example/");
  EXPECT_STREQ(info.EMail, "mail@fixture.example");
  EXPECT_EQ(std::string(info.AboutText7).size(), 253u) << "cut to what 254 bytes hold";
  EXPECT_EQ(std::string(info.AboutText7).substr(0, 12), "012345678901");
  EXPECT_EQ(info.AppFolder, app.Folder());
}

TEST_F(StartUpTest, APictureThatCannotBeLoadedIsToldAndTheRoutineNeverRuns) {
  struct Row {
    const char* name;
    std::string res;  // fixture folder; "" none, "garbage" a file that is no library
    std::string message;
  };
  const Row rows[] = {
      {"no Res.dll", "", "'Res.dll' is not found. Please reinstall this program."},
      {"no picture", "res_no_picture",
       "'Res.dll' holds no splash picture (resource 'ImgFlash' of type 'jpeg'). Please reinstall this program."},
      {"no JPEG", "res_bad_picture", "The splash picture in 'Res.dll' is not a valid JPEG picture ("},
      {"no library", "garbage", "'Res.dll' cannot be loaded ("},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from an empty application folder and cleared records, since one fixture
    // serves all the rows.
    fs::remove_all(app.Path());
    fs::create_directories(app.Path());
    desktop.messages.clear();
    splashes.clear();
    captions.clear();
    terminations = 0;
    if (row.res == "garbage") {
      // Lay("") lays the two companions but no fixture Res.dll, so the plain text file written
      // next is the only Res.dll.
      Lay("");
      app.WriteFile("Res.dll", "not a library");
    } else {
      Lay(row.res);
    }
    EXPECT_FALSE(startUp.ShowSplash());
    ASSERT_EQ(desktop.messages.size(), 1u);
    const auto& message = desktop.messages[0];
    // Compared as a prefix, since the JPEG and loading messages go on with a reason in
    // parentheses.
    EXPECT_EQ(message.text.substr(0, row.message.size()), row.message) << message.text;
    EXPECT_NE(message.text.find("Please reinstall this program."), std::string::npos) << message.text;
    EXPECT_EQ(message.caption, "Sonvarro Converter");
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(splashes.empty()) << "no splash without its picture";
    EXPECT_TRUE(captions.empty()) << "the start-up routine never ran";
    // The title stays empty because the routine never read the product strings.
    EXPECT_STREQ(startUp.SoftInfo().Title, "");
  }
}

TEST_F(StartUpTest, EachMissingCompanionIsToldInTurnAndTheSplashStillEndsItsRoutine) {
  Lay("res_good", false, false);
  // A folder with the library's name counts as not found.
  fs::create_directory(app.Path() / "Lib.dll");  // a folder is no library
  ASSERT_TRUE(startUp.ShowSplash());
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"'Form.dll' is not found. Please reinstall this program.",
                                                      "'Lib.dll' is not found. Please reinstall this program."}));
  // Each missing name asks for termination, but the counting stub lets the splash and the routine
  // run on.
  EXPECT_GE(terminations, 1);
  EXPECT_EQ(captions, std::vector<std::string>{"Fixture Title 1.8"}) << "the routine runs to its end";
  EXPECT_EQ(splashes[0].closedAt - splashes[0].shownAt, 2000);
}

TEST_F(StartUpTest, TheCheckLooksInTheApplicationFolderForEachNameInOrder) {
  struct Row {
    bool form, lib, res;
    std::vector<std::string> missing;
  };
  const Row rows[] = {
      {true, true, true, {}},
      {false, true, true, {"Form.dll"}},
      {true, true, false, {"Res.dll"}},
      {false, false, false, {"Form.dll", "Lib.dll", "Res.dll"}},
  };
  // The working folder holds all three: it is not where they are looked for.
  test::TempDir working;
  for (const char* name : {"Form.dll", "Lib.dll", "Res.dll"}) working.WriteFile(name, "x");
  const fs::path before = fs::current_path();
  // The working folder holds all three files and becomes the current folder, so the names are
  // reported missing only if they are looked up in the application folder. The old folder is
  // restored at the end, which is reached because the loop uses EXPECT rather than ASSERT.
  fs::current_path(working.Path());
  for (const Row& row : rows) {
    fs::remove_all(app.Path());
    fs::create_directories(app.Path());
    if (row.form) app.WriteFile("Form.dll");
    if (row.lib) app.WriteFile("Lib.dll");
    if (row.res) app.WriteFile("Res.dll");
    desktop.messages.clear();
    terminations = 0;
    // True only when nothing is missing. Each missing name gives one message, in the order Form,
    // Lib, Res, and termination is asked for only then.
    EXPECT_EQ(startUp.CheckCompanionLibraries(), row.missing.empty());
    std::vector<std::string> expected;
    for (const auto& name : row.missing)
      expected.push_back("'" + name + "' is not found. Please reinstall this program.");
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(terminations > 0, !row.missing.empty());
  }
  fs::current_path(before);
}

TEST_F(StartUpTest, AFailingRoutineIsReportedAndTheSplashStillCloses) {
  Lay("res_good");
  // A second service whose caption callback throws, so the routine fails part way through.
  StartUp failing{{app.Folder(), platform::ExecutablePath().Value(), scheduler, desktop,
                   [this] {
                     splashes.emplace_back();
                     return std::make_unique<FakeSplashWindow>(scheduler, splashes.back());
                   },
                   [](const std::string&) { throw std::runtime_error("No caption today."); },
                   [this] { ++terminations; }}};
  EXPECT_FALSE(failing.ShowSplash());
  ASSERT_EQ(desktop.messages.size(), 1u);
  // The exception's text is shown as it is, with the error icon. The splash still closes, and
  // termination is asked for once.
  EXPECT_EQ(desktop.messages[0].text, "No caption today.");
  EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(splashes[0].closedAt, kNever);
  EXPECT_EQ(terminations, 1);
}

TEST(VersionText, KeepsTheFirstTwoNumbers) {
  // The first two non-empty numbers are kept: empty pieces as in "1..8.0" are skipped, a lone
  // number stays alone, and nothing but dots gives "".
  const std::pair<const char*, const char*> rows[] = {
      {"1.8.0.0", "1.8"}, {"2.10.3.7", "2.10"}, {"1..8.0", "1.8"}, {"3", "3"}, {"", ""}, {"...", ""},
  };
  for (const auto& [version, expected] : rows) EXPECT_EQ(VersionText(version), expected) << version;
  // Reads the test executable's own version, "1.8", and gives "" for a path where no file exists.
  EXPECT_EQ(GetVersionText(platform::ExecutablePath().Value()), "1.8");
  EXPECT_EQ(GetVersionText("/nonexistent/program"), "");
}

TEST(ShowAppMessage, KindsPickTheButtons) {
  test::RecordingDesktop desktop;
  // Answers are handed out in order, one for each message shown.
  desktop.answers = {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Cancel};
  EXPECT_EQ(ShowAppMessage(desktop, "one", 1), MessageAnswer::Ok);
  EXPECT_EQ(ShowAppMessage(desktop, "two", 2), MessageAnswer::No);
  EXPECT_EQ(ShowAppMessage(desktop, "three", 3), MessageAnswer::Cancel);
  // Kinds 0 and 4 return None without showing anything, which is why only three messages are
  // recorded.
  EXPECT_EQ(ShowAppMessage(desktop, "none", 0), MessageAnswer::None);
  EXPECT_EQ(ShowAppMessage(desktop, "none", 4), MessageAnswer::None);
  ASSERT_EQ(desktop.messages.size(), 3u);
  const MessageButtons expected[] = {MessageButtons::Ok, MessageButtons::YesNo, MessageButtons::YesNoCancel};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(desktop.messages[i].buttons, expected[i]);
    EXPECT_EQ(desktop.messages[i].icon, MessageIcon::Information);
    EXPECT_EQ(desktop.messages[i].caption, "Sonvarro Converter");
  }
}

TEST(HelpFile, IsACompiledHelpFileWithEveryPage) {
  // Reads the help file whole from the folder named by SONVARRO_APP_DIR. "ITSF" opens a compiled
  // HTML help file, and each page path must appear among its bytes.
  std::ifstream in(std::string(std::getenv("SONVARRO_APP_DIR")) + "/Help.chm", std::ios::binary);
  ASSERT_TRUE(in) << "Help.chm is built into the application folder";
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes.substr(0, 4), "ITSF");
  for (const char* page :
       {"/index.htm", "/adding.htm", "/trimming.htm", "/output.htm", "/converting.htm", "/settings.htm", "/keys.htm"}) {
    EXPECT_NE(bytes.find(page), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace sonvarro
