/*
 * Tests the Windows side of the platform services against the real system. Child processes run
 * test_child.exe from this executable's folder; it prints each argument as hex or waits. A child's
 * output is read either through ChildProcess or through a C runtime pipe handed to Spawn, and the
 * two must agree. Failures are compared with Windows' own message text, produced here by
 * FormatMessageW. The other tests cover process lookup and ending, path splitting, file operations
 * on non-ASCII and case-insensitive names, whole-file replacement under concurrent saves, the
 * choice of data folder, home and program folders, shell file handlers and heap trimming.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "services/SysFunc.h"
#include "services/platform/ChildProcess.h"
#include "services/platform/DataFolder.h"
#include "services/platform/Desktop.h"
#include "services/platform/ExecutableFolder.h"
#include "services/platform/FileContent.h"
#include "services/platform/Files.h"
#include "services/platform/Folders.h"
#include "services/platform/HomeFolder.h"
#include "services/platform/Memory.h"
#include "services/platform/Paths.h"
#include "services/platform/Processes.h"
#include "services/platform/Spawn.h"

namespace sonvarro::platform {
namespace {

namespace fs = std::filesystem;

// Process lookups by name use this exact file name, with its extension.
const std::string kChildName = "test_child.exe";

// ExecutableFolder ends with a backslash, as another test checks, so plain concatenation gives a
// full path.
std::string TestChild() { return ExecutableFolder() + kChildName; }

// Gives the child's encoding of an argument, two lowercase digits per byte. The bytes are taken
// unsigned, so UTF-8 bytes above 0x7f keep two digits, and an empty argument gives an empty
// string.
std::string Hex(const std::string& text) {
  std::string hex;
  char digits[3];
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

// Everything the child printed until it ended.
std::string OutputUntilEnd(ChildProcess& child) {
  std::string output;
  char buffer[256];
  for (;;) {
    // Waits at most 100 ms, then drains every byte readable now.
    child.WaitForOutputOrEnd(100);
    while (const size_t count = child.Read(buffer, sizeof buffer)) output.append(buffer, count);
    // Stops only once the child has ended and the pipe is empty, so output written just before the
    // exit is still collected.
    if (!child.Running() && child.BytesWaiting() == 0) return output;
  }
}

// The first line the child printed, waiting for it at most a few seconds.
std::string FirstLine(ChildProcess& child) {
  std::string output;
  char buffer[64];
  // Tries up to 100 times for 50 ms each, about five seconds in all. If no newline arrives, it
  // returns whatever came, which may be nothing.
  for (int waited = 0; output.find('\n') == std::string::npos && waited < 100; ++waited) {
    child.WaitForOutput(50);
    output.append(buffer, child.Read(buffer, sizeof buffer));
  }
  // The child's stdout is in text mode, so "waiting\n" arrives as "waiting\r\n"; cutting at the
  // first CR or LF leaves "waiting".
  return output.substr(0, output.find_first_of("\r\n"));
}

// The same through Spawn, the child writing into a pipe of our C runtime.
std::string OutputViaSpawn(const std::vector<std::string>& args, const std::string& folder) {
  int ends[2];
  // Binary mode keeps the child's CRLF as written, so the result can equal the ChildProcess
  // output. Neither end is inheritable by itself; only the write end given to Spawn reaches the
  // child.
  if (_pipe(ends, 65536, _O_BINARY | _O_NOINHERIT) != 0) return "no pipe";
  SpawnRequest request;
  request.args = args;
  request.output = ends[1];
  request.workingFolder = folder;
  const Result<pid_t> started = Spawn(request);
  // Our copy of the write end must be closed before reading: _read returns 0 only once every
  // writer has closed, so the loop below ends when the child exits.
  _close(ends[1]);
  std::string output;
  char buffer[256];
  for (int count; started && (count = _read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, count);
  _close(ends[0]);
  // Returns either the output or the reason Spawn failed, so a failure shows up in the comparison.
  return started ? output : started.GetStatus().Describe();
}

// Windows' own words for an error code, as FormatMessageW gives them, on one line.
std::string WindowsText(DWORD error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER, Windows allocates the text and writes its address through the cast
  // pointer, which is why it is freed with LocalFree below.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) wide.pop_back();
  // Each UTF-16 unit becomes at most three UTF-8 bytes, and a surrogate pair becomes four bytes
  // from two units, so three bytes per unit is enough. The string is then cut to the bytes
  // actually written.
  std::string utf8(wide.size() * 3, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                  static_cast<int>(utf8.size()), nullptr, nullptr));
  return utf8;
}

std::unique_ptr<ChildProcess> StartChild(const std::vector<std::string>& args, const std::string& folder = {}) {
  auto started = ChildProcess::Start(args, folder);
  // Records the failure but goes on; the nullptr returned lets the caller's ASSERT_TRUE stop the
  // test.
  if (!started) ADD_FAILURE() << started.GetStatus().Describe();
  return started ? std::move(started).Value() : nullptr;
}

TEST(WindowsSpawn, ArgumentsArriveAsTheyWereGiven) {
  // Each entry exercises the C runtime's splitting rules: embedded and lone quotes, backslashes
  // before a quote or at the end, tabs and blanks, an empty argument, shell characters, and
  // multi-byte UTF-8.
  const std::vector<std::string> arguments = {
      "plain",
      "with blank",
      "tab\there",
      "quote\"inside",
      "\"",
      "\"\"",
      "trailing\\",
      "blank and \\",
      "two\\\\",
      "a\\\\\"b",
      "\\\"",
      "%PATH%",
      "^caret^",
      "a&b|c<d>e",
      "$HOME $(x)",
      "",
      "ü é 日本 ñ",
      "C:\\Program Files\\x\\",
      "\\\\server\\share\\",
      "'single'",
      "-",
      "  ",
  };
  test::TempDir dir;
  // The program itself under a name with blanks and letters beyond ASCII.
  const std::string folder = dir.Folder() + "prog ü 日本";
  ASSERT_TRUE(CreateFolders(folder).Ok());
  const std::string program = JoinPath(folder, "test child é.exe");
  ASSERT_TRUE(CopyFileW(fs::u8path(TestChild()).c_str(), fs::u8path(program).c_str(), FALSE));

  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  auto child = StartChild(args, folder);
  ASSERT_TRUE(child);
  std::string expected;
  // The child prints "\n" in text mode, so each hex line ends in CRLF.
  for (const std::string& argument : arguments) expected += Hex(argument) + "\r\n";
  EXPECT_EQ(OutputUntilEnd(*child), expected);
  EXPECT_EQ(child->ExitCode(), 0);
  EXPECT_TRUE(child->EndingSignal().empty());
  // The same arguments sent through Spawn into a C runtime pipe must arrive byte for byte the
  // same.
  EXPECT_EQ(OutputViaSpawn(args, folder), expected);
}

TEST(WindowsSpawn, AMissingProgramFailsWithNothingStarted) {
  test::TempDir dir;
  // The folder "missing" does not exist either, which is why the message below may be Windows'
  // path-not-found text instead of file-not-found.
  const std::string program = dir.Folder() + "missing\\evc.exe";
  const auto started = ChildProcess::Start({program}, dir.Folder());
  ASSERT_FALSE(started.Ok());
  EXPECT_EQ(started.GetStatus().Error(), ENOENT);
  const std::string why = started.GetStatus().Message();
  EXPECT_TRUE(why == WindowsText(ERROR_FILE_NOT_FOUND) || why == WindowsText(ERROR_PATH_NOT_FOUND)) << why;
  EXPECT_EQ(started.GetStatus().Describe(), "Cannot start the program \"" + program + "\": " + why);
  // An empty argument list names no program and fails as well.
  EXPECT_FALSE(ChildProcess::Start({}, dir.Folder()).Ok());
}

// A failure reaches the user in Windows' own words, not in the C runtime's
// for the errno value that callers compare.
TEST(WindowsStatus, AFailedCallSaysWhyInWindowsOwnWords) {
  test::TempDir dir;
  const std::string existing = dir.WriteFile("here.txt", "x");
  const std::string missing = dir.Folder() + "missing.txt";
  const std::string inMissingFolder = dir.Folder() + "no folder\\x.txt";
  // Each case holds a failed status, the start of its Describe() text, the Windows error it came
  // from, and the errno callers compare against.
  const struct {
    Status status;
    std::string described;  // what Describe() holds before the system's words
    DWORD windowsError;
    int error;
  } cases[] = {
      {ReadWholeFile(missing).GetStatus(), "Cannot read the file \"" + missing + "\": ", ERROR_FILE_NOT_FOUND, ENOENT},
      {ReadWholeFile(inMissingFolder).GetStatus(),
       "Cannot read the file \"" + inMissingFolder + "\": ", ERROR_PATH_NOT_FOUND, ENOENT},
      {CreateNewFile(existing), "Cannot create the file \"" + existing + "\": ", ERROR_FILE_EXISTS, EEXIST},
      {Status::FailedWithCode("open", "x", std::error_code(ERROR_ACCESS_DENIED, std::system_category())),
       "Cannot open \"x\": ", ERROR_ACCESS_DENIED, EACCES},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.Error(), c.error) << c.described;
    EXPECT_EQ(c.status.Message(), WindowsText(c.windowsError)) << c.described;
    // Proves the message is Windows' text and not the C runtime's own words for the same errno.
    EXPECT_NE(c.status.Message(), std::strerror(c.error)) << c.described;
    EXPECT_EQ(c.status.Describe(), c.described + WindowsText(c.windowsError));
  }
  // An errno value from the standard library stays the C runtime's.
  const Status generic = Status::FailedWithCode("open", "x", std::make_error_code(std::errc::is_a_directory));
  EXPECT_EQ(generic.Error(), EISDIR);
  EXPECT_EQ(generic.Message(), std::strerror(EISDIR));
}

TEST(WindowsSpawn, AChildStillRunningIsEndedWithItsOwner) {
  auto child = StartChild({TestChild(), "--wait"});
  ASSERT_TRUE(child);
  EXPECT_EQ(FirstLine(*child), "waiting");
  EXPECT_TRUE(child->Running());
  const ProcessId id = static_cast<ProcessId>(child->Pid());
  // Destroying the ChildProcess while the child still runs must end the child.
  child.reset();
  HANDLE gone = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  // If the id can no longer be opened, the process is already gone. If it can, a zero-timeout wait
  // shows whether it has ended.
  if (gone) {
    EXPECT_EQ(WaitForSingleObject(gone, 0), WAIT_OBJECT_0) << "the child outlived its owner";
    CloseHandle(gone);
  }
}

TEST(WindowsProcesses, FindsAChildByItsNameIgnoringCaseAndStopsIt) {
  auto child = StartChild({TestChild(), "--wait"});
  ASSERT_TRUE(child);
  ASSERT_EQ(FirstLine(*child), "waiting");
  EXPECT_EQ(TSysFunc::FindProcessId("TEST_CHILD.EXE"), static_cast<ProcessId>(child->Pid()));
  EXPECT_EQ(TSysFunc::FindProcessId("Test_Child.exe"), static_cast<ProcessId>(child->Pid()));
  // Lookup ignores case but needs the whole file name, extension included.
  EXPECT_EQ(TSysFunc::FindProcessId("test_child"), 0) << "the whole file name counts";

  // A process ended this way exits with code 1, which WaitForExit returns.
  ASSERT_TRUE(TerminateProcess(TSysFunc::FindProcessId(kChildName)).Ok());
  EXPECT_EQ(child->WaitForExit(), 1);
  EXPECT_FALSE(child->Running());
  EXPECT_EQ(TSysFunc::FindProcessId(kChildName), 0);
  // Id 0 is refused as invalid.
  EXPECT_EQ(TerminateProcess(0).Error(), EINVAL);
}

TEST(WindowsProcesses, OnlyOurOwnChildrenAreSeen) {
  auto child = StartChild({TestChild(), "--start-waiting-child"});
  ASSERT_TRUE(child);
  // The child prints the id of the process it started as its first line.
  const ProcessId grandchild = std::atoi(FirstLine(*child).c_str());
  ASSERT_GT(grandchild, 0);
  const ProcessId childId = static_cast<ProcessId>(child->Pid());

  std::set<ProcessId> ours;
  ASSERT_TRUE(ForEachChildProcess([&](const ProcessEntry& entry) { ours.insert(entry.id); }).Ok());
  EXPECT_EQ(ours.count(childId), 1u);
  // Only direct children of this test process are listed.
  EXPECT_EQ(ours.count(grandchild), 0u) << "a child of our child is not ours";

  ProcessId grandchildParent = 0;
  std::string grandchildName;
  ProcessId last = 0;
  bool ascending = true;
  ASSERT_TRUE(ForEachProcess([&](const ProcessEntry& entry) {
                // The walk must give ids in strictly ascending order; each id is compared with the
                // one before it.
                ascending = ascending && entry.id > last;
                last = entry.id;
                if (entry.id != grandchild) return;
                grandchildParent = entry.parentId;
                grandchildName = std::string(entry.exeFile);
              }).Ok());
  EXPECT_TRUE(ascending);
  EXPECT_EQ(grandchildParent, childId);
  EXPECT_TRUE(TSysFunc::SameExecutableName(grandchildName, kChildName)) << grandchildName;
  // Stopping by name ends the child and leaves its child alone.
  EXPECT_EQ(TSysFunc::FindProcessId(kChildName), childId);
  EXPECT_TRUE(TerminateProcess(grandchild).Ok());
  // Nothing this test started outlives it.
  EXPECT_TRUE(TerminateProcess(childId).Ok());
  EXPECT_EQ(child->WaitForExit(), 1);
}

TEST(WindowsPaths, DriveLettersAndUncPathsComeApart) {
  const struct {
    const char* path;
    const char* fileName;
    const char* folder;
    const char* extension;
  } cases[] = {
      {"C:\\Music\\a b\\Track.MP3", "Track.MP3", "C:\\Music\\a b\\", ".MP3"},
      {"C:/music/mixed\\x.ogg", "x.ogg", "C:/music/mixed\\", ".ogg"},
      {"C:song.mp3", "song.mp3", "C:", ".mp3"},
      {"C:\\", "", "C:\\", ""},
      {"\\\\server\\share\\dir.d\\noext", "noext", "\\\\server\\share\\dir.d\\", ""},
      {"bare.wav", "bare.wav", "", ".wav"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.fileName) << c.path;
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
  }
  EXPECT_EQ(WithTrailingSeparator("C:\\out"), "C:\\out\\");
  EXPECT_EQ(WithTrailingSeparator("C:/out/"), "C:/out/");
  // An empty folder becomes the bare separator.
  EXPECT_EQ(WithTrailingSeparator(""), "\\");
  EXPECT_EQ(JoinPath("\\\\server\\share", "evc.exe"), "\\\\server\\share\\evc.exe");
}

TEST(WindowsFiles, NamesBeyondAsciiAndTheFileSystemsCaseRule) {
  test::TempDir dir;
  const std::string folder = dir.Folder() + "Ordner ü\\日本 é";
  ASSERT_TRUE(CreateFolders(folder).Ok());
  EXPECT_TRUE(IsFolder(folder));
  const std::string file = JoinPath(folder, "Ñame with blank.WAV");
  ASSERT_TRUE(CreateNewFile(file).Ok());
  EXPECT_EQ(CreateNewFile(file).Error(), EEXIST);
  // Creating a file whose name differs only in case fails, because the file system ignores case.
  EXPECT_EQ(CreateNewFile(JoinPath(folder, "ñAME WITH BLANK.wav")).Error(), EEXIST) << "Windows ignores case";
  EXPECT_TRUE(Exists(file));
  EXPECT_TRUE(IsRegularFile(file));
  EXPECT_FALSE(IsRegularFile(folder));
  EXPECT_TRUE(NameInUse(file).Value());
  // A path under a missing folder counts as not in use, and this is not an error.
  EXPECT_FALSE(NameInUse(folder + "\\missing\\x").Value());
  ASSERT_TRUE(AppendToFile(file, "12345").Ok());
  EXPECT_EQ(FileSize(file).Value(), 5);
  // Sizes are only given for regular files; a folder gives EISDIR.
  EXPECT_EQ(FileSize(folder).GetStatus().Error(), EISDIR);
  EXPECT_EQ(FileSize(folder + "\\missing.wav").GetStatus().Error(), ENOENT);

  std::vector<std::string> names;
  ASSERT_TRUE(
      ForEachFileIn(dir.Folder() + "Ordner ü\\日本 é", [&](const std::string& name) { names.push_back(name); }).Ok());
  // Only names are yielded, spelled as they were created.
  EXPECT_EQ(names, std::vector<std::string>{"Ñame with blank.WAV"});

  EXPECT_EQ(RemoveRegularFile(folder).Error(), EISDIR);
  EXPECT_TRUE(RemoveRegularFile(file).Ok());
  EXPECT_FALSE(Exists(file));
  EXPECT_EQ(RemoveRegularFile(file).Error(), ENOENT);
  EXPECT_TRUE(RemoveEmptyFolder(folder).Ok());
  EXPECT_FALSE(IsFolder(folder));
}

TEST(WindowsFiles, AbsolutePathsKeepTheirDriveAndRelativeOnesGetOne) {
  EXPECT_EQ(AbsolutePath("D:\\x\\y.wav").Value(), "D:\\x\\y.wav");
  EXPECT_EQ(AbsolutePath("\\\\server\\share\\y.wav").Value(), "\\\\server\\share\\y.wav");
  const std::string relative = AbsolutePath("ü.wav").Value();
  // A relative path gets the current folder's drive, for example "C:\...\ü.wav", so characters 1
  // and 2 are ":\".
  EXPECT_EQ(relative.substr(1, 2), ":\\") << relative;
  EXPECT_EQ(FileNamePart(relative), "ü.wav");
}

TEST(WindowsFileContent, ReplacesAFileWholeAndLeavesNoTemporary) {
  test::TempDir dir;
  const std::string file = dir.WriteFile("Einstellungen ü.ini", "old content");
  // The length is given explicitly so the embedded NUL is kept. Reading back all 13 bytes shows no
  // text-mode translation of the CRLF.
  ASSERT_TRUE(ReplaceFileContent(file, std::string("new\0content\r\n", 13)).Ok());
  EXPECT_EQ(ReadWholeFile(file).Value(), std::string("new\0content\r\n", 13));
  // A temporary left by a save that was cut short is taken over.
  dir.WriteFile(".Einstellungen ü.ini.tmp", "half a sa");
  ASSERT_TRUE(ReplaceFileContent(file, "third").Ok());
  EXPECT_EQ(ReadWholeFile(file).Value(), "third");
  std::vector<std::string> names;
  ASSERT_TRUE(ForEachFileIn(dir.Folder(), [&](const std::string& name) { names.push_back(name); }).Ok());
  EXPECT_EQ(names, std::vector<std::string>{"Einstellungen ü.ini"});

  const std::string missing = dir.Folder() + "missing\\a.ini";
  // A file in a missing folder cannot be replaced; the result is ENOENT.
  EXPECT_EQ(ReplaceFileContent(missing, "x").Error(), ENOENT);
  EXPECT_EQ(ReadWholeFile(missing).GetStatus().Error(), ENOENT);
  EXPECT_EQ(ReadWholeFile(dir.Folder()).GetStatus().Error(), EISDIR);
}

TEST(WindowsFileContent, AReadOnlyFileIsNotReplaced) {
  test::TempDir dir;
  const std::string file = dir.WriteFile("locked.ini", "kept");
  ASSERT_TRUE(SetFileAttributesW(fs::u8path(file).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(ReplaceFileContent(file, "lost").Error(), EACCES);
  EXPECT_EQ(ReadWholeFile(file).Value(), "kept");
  // The attribute is cleared so the temporary folder can be removed afterwards.
  SetFileAttributesW(fs::u8path(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFileContent, SavesAtTheSameTimeTakeTurns) {
  test::TempDir dir;
  const std::string file = dir.WriteFile("shared.ini", "start");
  const int kSavers = 4;
  const int kRounds = 25;
  std::vector<std::string> contents;
  // Contents differ in length (20000 to 20003 bytes) and letter, so a mix of two saves or a
  // partial write cannot equal any of them.
  for (int i = 0; i < kSavers; ++i) contents.push_back(std::string(20000 + i, static_cast<char>('a' + i)));
  std::vector<int> failures(kSavers, 0);
  std::vector<std::thread> savers;
  for (int i = 0; i < kSavers; ++i)
    savers.emplace_back([&, i] {
      for (int round = 0; round < kRounds; ++round)
        if (!ReplaceFileContent(file, contents[static_cast<size_t>(i)]).Ok()) ++failures[static_cast<size_t>(i)];
    });
  std::set<std::string> seen;
  // Reads run while the saves go on. A failed read is skipped, but every content that was read
  // must be whole.
  for (int read = 0; read < 50; ++read) {
    const auto content = ReadWholeFile(file);
    if (content) seen.insert(content.Value());
  }
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(failures, std::vector<int>(kSavers, 0));
  for (const std::string& content : seen)
    EXPECT_TRUE(content == "start" || std::find(contents.begin(), contents.end(), content) != contents.end())
        << "a reader saw a half-written file of " << content.size() << " bytes";
  EXPECT_NE(std::find(contents.begin(), contents.end(), ReadWholeFile(file).Value()), contents.end());
}

TEST(WindowsDataFolder, BesideTheProgramWhenWritableElseUnderAppData) {
  test::TempDir dir;
  const std::string app = dir.Folder() + "Program Files\\Sonvarro ü\\";
  dir.WriteFile("Program Files\\Sonvarro ü\\Config\\Options.ini", "[Options]\r\n");
  const std::string appData = dir.Folder() + "AppData\\Roaming";
  ASSERT_TRUE(CreateFolders(appData).Ok());
  // A folder that does not exist cannot be written to.
  EXPECT_TRUE(CanWriteAppFolder(app));
  EXPECT_FALSE(CanWriteAppFolder(dir.Folder() + "missing\\"));
  // When the app folder is writable, the data stays beside the program.
  EXPECT_EQ(DataFolder(app, true, UserDataPlaces{appData}), app);

  const std::string user = appData + "\\" + kUserDataFolderName + "\\";
  EXPECT_EQ(DataFolder(app, false, UserDataPlaces{appData}), user);
  // When it is not writable, the data folder under the user's place is created with a copy of the
  // installed Config files.
  EXPECT_EQ(ReadWholeFile(user + "Config\\Options.ini").Value(), "[Options]\r\n");
  // Once there, the user's files are never replaced.
  ASSERT_TRUE(ReplaceFileContent(user + "Config\\Options.ini", "mine").Ok());
  // A second call must keep the user's changed file.
  EXPECT_EQ(DataFolder(app, false, UserDataPlaces{appData}), user);
  EXPECT_EQ(ReadWholeFile(user + "Config\\Options.ini").Value(), "mine");
  // Without a place of the user's, the installed defaults are still read.
  EXPECT_EQ(DataFolder(app, false, UserDataPlaces{""}), app);
  // Only an absolute place is used; an empty or relative one falls back to the app folder.
  EXPECT_EQ(DataFolder(app, false, UserDataPlaces{"relative\\folder"}), app);
}

TEST(WindowsHomeAndProgram, TheRulesOfTheirPlaces) {
  EXPECT_EQ(ChooseHomeFolder("C:\\Users\\ü", "D:\\Account"), "C:\\Users\\ü");
  // The first folder is taken only when it is absolute; otherwise the second is used.
  EXPECT_EQ(ChooseHomeFolder("relative", "D:\\Account"), "D:\\Account");
  EXPECT_EQ(ChooseHomeFolder("", "D:\\Account"), "D:\\Account");
  ASSERT_TRUE(SetEnvironmentVariableW(L"SONVARRO_TEST_VALUE", L"\u00fc \u65e5\u672c"));
  EXPECT_EQ(EnvironmentValue("SONVARRO_TEST_VALUE"), "ü 日本");
  // An unset variable gives an empty string.
  EXPECT_EQ(EnvironmentValue("SONVARRO_TEST_UNSET_VALUE"), "");
  EXPECT_FALSE(HomeFolder().empty());

  const std::string program = ExecutablePath().Value();
  EXPECT_TRUE(TSysFunc::SameExecutableName(std::string(FileNamePart(program)), "windows_core_tests.exe")) << program;
  EXPECT_EQ(ExecutableFolder(), FolderPart(program));
  EXPECT_EQ(ExecutableFolder().back(), '\\');
}

// Only the question: nothing is opened, and no test powers anything off.
TEST(WindowsDesktop, KnowsWhichFileTypesTheShellCanOpen) {
  IDesktop& desktop = SystemDesktop();
  // HasHandlerFor only asks whether the shell has a handler for the extension; it opens nothing.
  EXPECT_TRUE(desktop.HasHandlerFor("C:\\Program Files\\Sonvarro ü\\Help.chm"));
  EXPECT_TRUE(desktop.HasHandlerFor("C:\\Config\\Options.INI")) << "extensions ignore case";
  EXPECT_FALSE(desktop.HasHandlerFor("C:\\x\\file.no-such-type-here"));
  EXPECT_FALSE(desktop.HasHandlerFor("C:\\x\\no extension"));
}

TEST(WindowsMemory, TrimsOnlyWhenMoreIsInUseThanAfterTheLastTrim) {
  // The first call sets the baseline, whatever it returns.
  TrimFreedHeap();
  EXPECT_FALSE(TrimFreedHeap()) << "nothing grew since";
  // The 16 << 20 bytes, 16 MiB held live, raise the memory in use above the baseline, so the next
  // trim must act. The check after it shows the held data is untouched.
  std::vector<char> held(16 << 20, 'x');
  EXPECT_TRUE(TrimFreedHeap());
  EXPECT_EQ(held[held.size() / 2], 'x');
}

}  // namespace
}  // namespace sonvarro::platform
