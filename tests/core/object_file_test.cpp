/*
 * Checks ObjectFile as a list of lines filled from a string, by appending or from a file on disk.
 * Assigned and loaded text replaces the old lines and is cut at line breaks, while an appended
 * line is kept whole. A bad index or a failed load must raise an exception with an exact message,
 * and the failed load must leave the old lines in place.
 */
#include "object_file.h"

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

Lines LinesOf(const ObjectFile& file) {
  Lines lines;
  for (int i = 0; i < file.Count(); ++i) lines.emplace_back(file.Get(i));
  return lines;
}

// A loaded file is cut into the lines SplitLines gives, whatever its breaks, and lines appended
// afterwards follow them whatever bytes they hold.
TEST(ObjectFile, HoldsTheLinesSplitLinesCuts) {
  using namespace std::string_literals;
  const std::string texts[] = {
      "",
      "a",
      "a\r\nb",
      "a\nb",
      "a\rb",
      "a\n\rb",
      "a\r\n",
      "a\n\n",
      "\r\n",
      "\r\r\n\n",
      "\n\r\n\r",
      " \tT 1\x01\xff \r\n",
      std::string(5000, 'x') + "\nb",
      "HA\r\nD\r\nR\r\nT\r\nM",
  };
  for (const std::string& text : texts) {
    ObjectFile file;
    file.Assign(text);
    EXPECT_EQ(LinesOf(file), SplitLines(text)) << ::testing::PrintToString(text);
    file.Append("x\ry");
    file.Append("");
    Lines expected = SplitLines(text);
    expected.insert(expected.end(), {"x\ry", ""});
    EXPECT_EQ(LinesOf(file), expected) << ::testing::PrintToString(text);
  }
}

TEST(ObjectFile, GetOutsideTheFileFailsWithTheIndex) {
  ObjectFile file;
  file.Assign("HA\r\nD\r\n");
  EXPECT_EQ(file.Get(1), "D");
  // The closing break starts no third line, so indexes 0 and 1 are the valid ones and 2 is the
  // first past the end.
  for (int index : {2, -1, 7}) {
    EXPECT_EQ(FailureOf<ListIndexError>([&] { file.Get(index); }),
              "List index out of bounds (" + std::to_string(index) + ")")
        << index;
  }
}

TEST(ObjectFile, GenerationChangesWhenTheLinesAreReplaced) {
  ObjectFile file;
  const auto start = file.Generation();
  file.Append("a");
  EXPECT_EQ(file.Generation(), start);
  file.Assign("b");
  EXPECT_NE(file.Generation(), start);
}

// Each test works in its own directory, named from the process id and the test name so that
// parallel runs do not collide. The leading :: picks gtest's namespace, since plain testing finds
// linkload::testing here.
class LoadFromFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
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
  ObjectFile list{"old"};
  // The length 20 is passed because a string built from the literal alone would end at its NUL.
  list.LoadFromFile(Write("a.txt", std::string("HONE\r\nD\nT\0MORE\nLINES", 20)));
  EXPECT_EQ(LinesOf(list), (Lines{"HONE", "D", "T"}));

  list.LoadFromFile(Write("empty.txt", ""));
  EXPECT_EQ(list.Count(), 0);

  list.LoadFromFile(Write("nul.txt", std::string("\0HONE", 5)));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(LoadFromFile, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
  ObjectFile list{"kept"};
  const std::string missing = (dir_ / "missing.txt").string();
  for (const std::string& path : {missing, dir_.string()}) {
    EXPECT_EQ(FailureOf<FileOpenError>([&] { list.LoadFromFile(path); }),
              "Cannot open file " + path)
        << path;
    EXPECT_EQ(LinesOf(list), Lines{"kept"});
  }
}

TEST_F(LoadFromFile, AFileWithoutReadPermissionCannotBeOpened) {
  const std::string path = Write("locked.txt", "HONE\n");
  ::chmod(path.c_str(), 0);
  ::chmod(dir_.c_str(), 0755);
  // Root reads every file, so the load is tried by an ordinary user in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports by exit status: 0 for the expected failure, 2 when it could not drop root, 3
  // for a wrong message or line count, 4 when the load succeeded. It leaves through _exit so that
  // it neither runs the parent's exit handlers nor flushes its copied buffers.
  if (child == 0) {
    // The group is dropped first, because a process that has given up root may no longer change
    // it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ObjectFile list{"kept"};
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

}  // namespace
}  // namespace linkload
