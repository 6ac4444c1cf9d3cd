/*
 * Tests TIniFile32 against real files in a temporary folder: each test writes raw bytes, builds an
 * object on the path, and then checks the lines it holds, the values it returns and the exact
 * bytes it saves. Each object loads the file once, when it is made. Reads come from its lines in
 * memory, and every write saves the whole file again with CR LF line ends. The fixture's helpers
 * write a file, read one back byte for byte, and list the folder so that a failed save can be
 * checked for files left beside the target. The tests near the end use file modes, links, a file
 * size limit and a write-only file under /proc, so they run only off Windows.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IniFiles32/IniFile32.h"
#include "TempDir.h"
#include "services/platform/FileContent.h"

namespace sonvarro {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
 protected:
  // Puts content under name in the test's own temporary folder and returns the full path, ready to
  // hand to TIniFile32.
  std::string Write(const std::string& content, const std::string& name = "settings.ini") {
    return dir.WriteFile(name, content);
  }
  // Reads in binary mode so CR LF pairs and NUL bytes are compared exactly; a file that cannot be
  // opened reads as an empty string.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Only file names are collected. Callers compare against a single expected name, so the
  // unspecified order of directory_iterator never matters.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  test::TempDir dir;
};

// A missing file loads as no lines and is not created by reading; the first write puts an empty
// line ahead of the new header, so the saved file begins with CR LF.
TEST_F(IniFileTest, FirstWriteCreatesTheFileWithABlankLineBeforeTheSection) {
  const std::string path = dir.Folder() + "new.ini";
  TIniFile32 ini(path);
  EXPECT_TRUE(ini.Lines().empty());
  EXPECT_EQ(ini.ReadString("S", "k", "default"), "default");
  EXPECT_FALSE(std::filesystem::exists(path));

  ini.WriteString("S", "k", "v");
  EXPECT_EQ(Bytes(path), "\r\n[S]\r\nk=v\r\n");
  EXPECT_EQ(TIniFile32(path).ReadString("S", "k", ""), "v");
}

TEST_F(IniFileTest, LoadSplitsAtEveryLineEndAndStopsAtNul) {
  struct Case {
    std::string content;
    Lines expected;
  };
  // CR, LF and CR LF each end one line, so "\n\r" is two ends with an empty line between them, and
  // a final end adds no empty line. The s suffix keeps the embedded NUL in the string; loading
  // stops there, dropping "x=y" and everything after it.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r", {"a"}},
      {"[A]\r\nk=v\0\r\nx=y\r\n"s, {"[A]", "k=v"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TIniFile32(Write(c.content)).Lines(), c.expected);
  }
}

TEST_F(IniFileTest, ValuesAreTrimmedAndEmptyOnesReadAsAbsent) {
  TIniFile32 ini(
      Write("[A]\r\n"
            "k=  v  \r\n"
            "empty=\r\n"
            "eq = a=b\r\n"
            " spaced key\t= x \r\n"
            "quoted=\"q\"\r\n"
            ";comment=c\r\n"
            "#hash=h\r\n"
            "no equals sign\r\n"
            "\r\n"
            "=nameless\r\n"
            "twice=first\r\n"
            "twice=second\r\n"));
  struct Case {
    const char* key;
    const char* expected;
  };
  // Only the first "=" splits a line, and both sides are trimmed of blanks and tabs. Quotes stay,
  // and lines starting with ";" or "#" are ordinary keys. An empty value, a line without "=", or
  // an empty key reads as the default. Of two equal keys the first wins, and "K" misses "k"
  // because key matching keeps letter case.
  const Case cases[] = {
      {"k", "v"},          {"empty", "default"}, {"eq", "a=b"},    {"spaced key", "x"},
      {"quoted", "\"q\""}, {";comment", "c"},    {"#hash", "h"},   {"no equals sign", "default"},
      {"", "default"},     {"twice", "first"},   {"K", "default"}, {"missing", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadString("A", c.key, "default"), c.expected) << "key: " << c.key;
  }
  EXPECT_EQ(ini.ReadString("Missing", "k", "default"), "default");
}

TEST_F(IniFileTest, SectionsAreFoundOnlyOnAnExactHeaderLetterCaseAside) {
  TIniFile32 ini(
      Write("InitDir=/above\r\n"
            "[usrinfo]\r\n"
            "initdir=/lower\r\n"
            "InitDir=/home\r\n"
            " [Padded]\r\n"
            "p=1\r\n"
            "[ Inner ]\r\n"
            "i=2\r\n"
            "[Dup]\r\n"
            "d=first\r\n"
            "[dup]\r\n"
            "d=second\r\n"
            "e=second only\r\n"));
  // Section names match regardless of letter case, but keys do not: "InitDir" and "initdir" are
  // two keys. The line above the first header belongs to no section.
  EXPECT_EQ(ini.ReadString("USRInfo", "InitDir", "def"), "/home");
  EXPECT_EQ(ini.ReadString("USRINFO", "initdir", "def"), "/lower");
  // " [Padded]" is a header (it ends [usrinfo]) but is not found by name.
  EXPECT_EQ(ini.ReadString("usrinfo", "p", "def"), "def");
  EXPECT_EQ(ini.ReadString("Padded", "p", "def"), "def");
  // The brackets' contents are not trimmed, so this header is found only under " Inner ", blanks
  // included.
  EXPECT_EQ(ini.ReadString(" Inner ", "i", "def"), "2");
  EXPECT_EQ(ini.ReadString("Inner", "i", "def"), "def");
  // Both "[Dup]" and "[dup]" match "Dup". The lookup stays in the first one, so "e", which only
  // the second holds, reads as the default.
  EXPECT_EQ(ini.ReadString("Dup", "d", "def"), "first");
  EXPECT_EQ(ini.ReadString("Dup", "e", "def"), "def");

  // ReadSections replaces the list's old contents. It lists every header in file order, including
  // the padded one as "Padded" and both case variants of "Dup".
  Lines sections = {"stale"};
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (Lines{"usrinfo", "Padded", "Inner", "Dup", "dup"}));
}

TEST_F(IniFileTest, ReadIntegerTakesDecimalAndHexWithin32Bits) {
  struct Case {
    const char* value;
    int32_t expected;
  };
  // An optional sign comes first, then "0x", "0X" or "$" for hex, with blanks allowed only around
  // the whole value. Anything left over, missing digits, a value outside int32, a sign after the
  // prefix, or a blank after the sign returns the default. "$80000000" fails rather than wrapping
  // to INT32_MIN.
  const Case cases[] = {
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1F", 31},
      {"-12", -12},
      {"+5", 5},
      {"  7  ", 7},
      {"-$1F", -31},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"12abc", -99},
      {"0x", -99},
      {"$", -99},
      {"-", -99},
      {"2147483648", -99},
      {"-2147483649", -99},
      {"$80000000", -99},
      {"1.5", -99},
      {"0x-1", -99},
      {"- 1", -99},
      {"abc", -99},
      {"", -99},
  };
  for (const Case& c : cases) {
    TIniFile32 ini(Write(std::string("[N]\r\nn=") + c.value + "\r\n"));
    EXPECT_EQ(ini.ReadInteger("N", "n", -99), c.expected) << "value: " << c.value;
  }
}

TEST_F(IniFileTest, WriteReplacesTheKeyOrInsertsAtTheEndOfTheBody) {
  const std::string path = Write("[A]\r\nx = 1\r\n\r\n[B]\r\nz=3");
  TIniFile32 ini(path);
  ini.WriteString("A", "y", "2");
  // The new key goes directly before the next header, after the blank line that ended [A]'s body.
  // The untouched "x = 1" keeps its spacing, and a final line end is added to "z=3".
  EXPECT_EQ(Bytes(path), "[A]\r\nx = 1\r\n\r\ny=2\r\n[B]\r\nz=3\r\n");

  ini.WriteString("A", "x", "one");
  ini.WriteString("B", "w", "last");
  ini.WriteInteger("C", "n", -7);
  // A replaced line is rebuilt as "x=one" without the old blanks. A key new to the last section is
  // appended at the end of the file, and a new section gets a blank line before its header.
  EXPECT_EQ(Bytes(path), "[A]\r\nx=one\r\n\r\ny=2\r\n[B]\r\nz=3\r\nw=last\r\n\r\n[C]\r\nn=-7\r\n");
  EXPECT_EQ(TIniFile32(path).ReadInteger("C", "n", 0), -7);
}

TEST_F(IniFileTest, WritesGoToTheFirstFindableSectionOnly) {
  const std::string path = Write(
      "k=above\r\n"
      " [A]\r\n"
      "[S]\r\n"
      "k=1\r\n"
      "[s]\r\n"
      "k=2\r\n");
  TIniFile32 ini(path);
  // Only the first matching section, [S], is changed. [s] and the "k" above every header keep
  // their values.
  ini.WriteString("S", "k", "new");
  // A padded header is never found by name: a write adds a section of its own.
  ini.WriteString("A", "a", "1");
  EXPECT_EQ(Bytes(path), "k=above\r\n [A]\r\n[S]\r\nk=new\r\n[s]\r\nk=2\r\n\r\n[A]\r\na=1\r\n");

  Lines sections;
  TIniFile32(path).ReadSections(sections);
  // Unlike a lookup by name, ReadSections trims the padded header to "A", so "A" is listed twice.
  EXPECT_EQ(sections, (Lines{"A", "S", "s", "A"}));
}

TEST_F(IniFileTest, NamesAreWrittenAsPassed) {
  const std::string path = dir.Folder() + "names.ini";
  TIniFile32 ini(path);
  // Nothing is escaped: "]" in the section name and "=" in the key and value go out as they are.
  // The write with an empty key adds the section header but no key line.
  ini.WriteString("a]b", "k=x", "v=w");
  ini.WriteString("Empty key", "", "ignored");
  EXPECT_EQ(Bytes(path), "\r\n[a]b]\r\nk=x=v=w\r\n\r\n[Empty key]\r\n");
  // The key is what stands before the first "=": "k", so "k=x" is not found.
  EXPECT_EQ(TIniFile32(path).ReadString("a]b", "k", ""), "x=v=w");
}

TEST_F(IniFileTest, EveryWriteRewritesTheFileEvenWithoutChange) {
  // LF line ends turn into CR LF only when the file is rewritten.
  const std::string path = Write("[A]\nx=1\n");
  TIniFile32 ini(path);
  // A write with an empty key changes no line, yet the file is still saved, which turns every LF
  // into CR LF.
  ini.WriteString("A", "", "ignored");
  EXPECT_EQ(ini.Lines(), (Lines{"[A]", "x=1"}));
  EXPECT_EQ(Bytes(path), "[A]\r\nx=1\r\n");
}

TEST_F(IniFileTest, EraseSectionRemovesHeaderAndBody) {
  const std::string path = Write("[First]\nf=1\n\n[Middle]\nm=2\n\n[Last]\nl=3\n");
  TIniFile32 ini(path);

  // A name that is not found leaves the file untouched, LF line ends included.
  ini.EraseSection("Missing");
  EXPECT_EQ(Bytes(path), "[First]\nf=1\n\n[Middle]\nm=2\n\n[Last]\nl=3\n") << "rewritten";

  ini.EraseSection("MIDDLE");
  // Erasing [Middle] removes its header and "m=2" but keeps the blank lines around them, so two
  // blank lines stand between "f=1" and "[Last]".
  EXPECT_EQ(Bytes(path), "[First]\r\nf=1\r\n\r\n\r\n[Last]\r\nl=3\r\n");

  // The first line of the file leaves no blank line behind.
  ini.EraseSection("First");
  EXPECT_EQ(Bytes(path), "[Last]\r\nl=3\r\n");

  // Erasing the only section left saves an empty file and leaves the object with no lines.
  ini.EraseSection("Last");
  EXPECT_EQ(Bytes(path), "");
  EXPECT_TRUE(ini.Lines().empty());
}

TEST_F(IniFileTest, EachObjectSeesTheFileAsItWasWhenMade) {
  const std::string path = Write("[A]\r\nk=old\r\n");
  TIniFile32 early(path);
  // The temporary object saves "k=new" at once, but "early" keeps the lines it loaded when it was
  // made.
  TIniFile32(path).WriteString("A", "k", "new");
  EXPECT_EQ(early.ReadString("A", "k", ""), "old");
  EXPECT_EQ(TIniFile32(path).ReadString("A", "k", ""), "new");
  // The last to save wins.
  early.WriteString("A", "other", "1");
  // Saving writes the object's whole copy, so "k=new" from the other object is overwritten with
  // "old".
  EXPECT_EQ(Bytes(path), "[A]\r\nk=old\r\nother=1\r\n");
}

TEST_F(IniFileTest, PathsWithBlanksQuotesAndNonAsciiLetters) {
  // The name holds a subfolder, spaces, quotes, "$HOME", a colon and a non-ASCII letter, all of
  // which must reach the file system unchanged.
  const std::string path = Write("[A]\r\nk=v\r\n", "Cönfig $HOME 'x' \"y\"/user: settings.ini");
  TIniFile32 ini(path);
  EXPECT_EQ(ini.ReadString("A", "k", ""), "v");
  ini.WriteString("A", "k", "w");
  EXPECT_EQ(Bytes(path), "[A]\r\nk=w\r\n");
}

// Modes and links, a file size limit, a file only writable: by the Linux
// file system's rules.
#ifndef _WIN32
TEST_F(IniFileTest, SavingKeepsTheFilesModeAndLinks) {
  const std::string real = Write("[A]\r\nk=v\r\n", "real.ini");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::string link = dir.Folder() + "link.ini";
  std::filesystem::create_symlink(real, link);

  // Saving through the link changes the target's contents, while the link stays a link and the
  // target keeps mode 0640.
  TIniFile32(link).WriteString("A", "k", "w");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Bytes(real), "[A]\r\nk=w\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

#endif

TEST_F(IniFileTest, SaveIntoAMissingFolderFailsAndKeepsTheChangeInMemory) {
  const std::string path = dir.Folder() + "Missing/settings.ini";
  // The reason is the system's own words for a missing folder, as reading
  // the same path gives them.
  const std::string reason = platform::ReadWholeFile(path).GetStatus().Message();
  ASSERT_FALSE(reason.empty());
  TIniFile32 ini(path);
  try {
    ini.WriteString("S", "k", "v");
    FAIL() << "no error";
  } catch (const IniFileError& error) {
    EXPECT_STREQ(error.what(), ("Cannot create file \"" + path + "\". " + reason).c_str());
  }
  // The failed save keeps the change in memory, including the blank line the first write puts
  // ahead of the header.
  EXPECT_EQ(ini.Lines(), (Lines{"", "[S]", "k=v"}));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Missing"));
}

TEST_F(IniFileTest, FolderAtThePathReadsAsEmptyAndCannotBeSaved) {
  const std::string path = dir.Folder() + "Config.ini";
  std::filesystem::create_directory(path);
  // A folder at the path loads as empty without an error; only the save fails, with "Is a
  // directory", and leaves no other entry in the test folder.
  TIniFile32 ini(path);
  EXPECT_TRUE(ini.Lines().empty());
  try {
    ini.WriteString("S", "k", "v");
    FAIL() << "no error";
  } catch (const IniFileError& error) {
    EXPECT_STREQ(error.what(), ("Cannot create file \"" + path + "\". Is a directory").c_str());
  }
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Config.ini"})) << "temporary file left";
}

#ifndef _WIN32
TEST_F(IniFileTest, FailedSaveLeavesThePreviousFileWhole) {
  const std::string previous = "[A]\r\nk=v\r\n";
  const std::string path = Write(previous);
  TIniFile32 ini(path);

  // Let the file system refuse anything longer than a few bytes.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; ignoring it makes a write past the limit fail with EFBIG
  // instead, reported as "File too large".
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  // The 8-byte soft limit lets nothing as long as the new contents be written.
  tiny.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  std::string message;
  try {
    ini.WriteString("A", "long", std::string(100, 'x'));
  } catch (const IniFileError& error) {
    message = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Cannot create file \"" + path + "\". File too large");
  // The old file stays whole, no temporary file is left behind, and the new value stays in memory.
  EXPECT_EQ(Bytes(path), previous);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.ini"})) << "temporary file left";
  EXPECT_EQ(ini.ReadString("A", "long", ""), std::string(100, 'x'));
}

TEST(IniFileOpen, AnUnreadableFileFailsAtCreation) {
  // Write-only even for root; only ever opened for reading here.
  const std::string path = "/proc/sys/vm/drop_caches";
  // The test is skipped where the file does not exist or can be read after all.
  if (!std::filesystem::exists(path) || std::ifstream(path).good()) GTEST_SKIP() << "readable";
  try {
    TIniFile32 ini(path);
    FAIL() << "no error";
  } catch (const IniFileError& error) {
    // Unlike a missing file, which loads as empty, a file that exists but cannot be read throws
    // from the constructor.
    EXPECT_STREQ(error.what(), ("Cannot open file \"" + path + "\". Permission denied").c_str());
  }
}

#endif

}  // namespace
}  // namespace sonvarro
