#include "string_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core_test_support.h"
#include "errors.h"
#include "text_file.h"

namespace linkload {
namespace {

using Lines = std::vector<std::string>;
using testing::FailureOf;

TEST(SplitLines, CutsAtEveryKindOfBreak) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},      // LF then CR: two breaks
      {"a\r\n", {"a"}},                // a final break adds no empty line
      {"a\n\n", {"a", ""}},
      {"\r\n", {""}},
      {"\r\r\n\n", {"", "", ""}},
      {" \tT 1\x01\xff \r\n", {" \tT 1\x01\xff "}},  // tabs, blanks and any byte stay
      {std::string(5000, 'x') + "\nb", {std::string(5000, 'x'), "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST(ToCrLf, MakesEveryBreakCrLf) {
  EXPECT_EQ(ToCrLf("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(ToCrLf(""), "");
}

TEST(WithBreaks, WritesEveryBreakOneWay) {
  EXPECT_EQ(WithBreaks("a\nb\rc\r\nd\n\r", "\n"), "a\nb\nc\nd\n\n");
  EXPECT_EQ(WithBreaks("\r\r\n", "\r\n"), "\r\n\r\n");
}

class LoadFromFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_ = [] {
    auto dir = std::filesystem::temp_directory_path() /
               ("linkload-list-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

TEST_F(LoadFromFile, ReplacesTheLinesAndStopsAtTheFirstNul) {
  StringList list{"old"};
  list.LoadFromFile(Write("a.txt", std::string("HONE\r\nD\nT\0MORE\nLINES", 20)));
  EXPECT_EQ(list.Items(), (Lines{"HONE", "D", "T"}));

  list.LoadFromFile(Write("empty.txt", ""));
  EXPECT_EQ(list.Count(), 0);

  list.LoadFromFile(Write("nul.txt", std::string("\0HONE", 5)));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(LoadFromFile, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
  StringList list{"kept"};
  const std::string missing = (dir_ / "missing.txt").string();
  for (const std::string& path : {missing, dir_.string()}) {
    EXPECT_EQ(FailureOf<FileOpenError>([&] { list.LoadFromFile(path); }),
              "Cannot open file " + path)
        << path;
    EXPECT_EQ(list.Items(), Lines{"kept"});
  }
}

TEST_F(LoadFromFile, AFileWithoutReadPermissionCannotBeOpened) {
  const std::string path = Write("locked.txt", "HONE\n");
  ::chmod(path.c_str(), 0);
  ::chmod(dir_.c_str(), 0755);
  // Root reads every file, so the load is tried by an ordinary user in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    StringList list{"kept"};
    try {
      list.LoadFromFile(path);
    } catch (const FileOpenError& error) {
      ::_exit(error.what() == "Cannot open file " + path && list.Count() == 1 ? 0 : 3);
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StringList, GetOutsideTheListFailsWithTheIndex) {
  StringList list{"a", "b"};
  EXPECT_EQ(list.Get(1), "b");
  for (int index : {2, -1, 7}) {
    EXPECT_EQ(FailureOf<ListIndexError>([&] { list.Get(index); }),
              "List index out of bounds (" + std::to_string(index) + ")")
        << index;
  }
}

TEST(StringList, GenerationChangesOnClearButNotOnAppend) {
  StringList list;
  const auto start = list.Generation();
  list.Append("a");
  EXPECT_EQ(list.Generation(), start);
  list.Clear();
  EXPECT_NE(list.Generation(), start);
}

}  // namespace
}  // namespace linkload
