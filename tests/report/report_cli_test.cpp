// Each row runs linkload-report once, in a folder holding the row's object files (or in
// examples/), and compares what it printed and its exit status with expected/<row>.stdout,
// .stderr and .status; an output of a row marked large is compared through its SHA-256 digest
// and size, kept in expected/<row>.stdout.sha256 and .stderr.sha256. LINKLOAD_UPDATE_EXPECTED=1
// writes those files instead, for review.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ObjectText {
  std::string name;
  std::string text;
};

// Three sections, two of whose names come again: ALPHA in the second, PROGA and BETA in the
// third. FILE1 is linked first.
const ObjectText kDuplicates[] = {
    {"a.txt", "HPROGA 000000000020\nDALPHA 000000BETA  000004\nR\nT00000004AABBCCDD\nM000001\nE\n"},
    {"b.txt", "HPROGB 000000000010\nDALPHA 000002\nR\nT000000021122\nM\nE\n"},
    {"c.txt", "HPROGA 000000000008\nDBETA  000000\nR\nT0000000199\nM\nE\n"},
};

// The second section's second text record has a byte count in hexadecimal: the listing stops
// in the middle of it.
const ObjectText kBadByteCount[] = {
    {"a.txt", "HPROGA 000000000020\nDALPHA 000000\nR\nT00000004AABBCCDD\nM\nE\n"},
    {"b.txt", "HPROGB 000000000010\nR\nR\nT0000000211223344\nT0000041A55\nM\nE\n"},
    {"c.txt", "HPROGC 000000000008\nR\nR\nT0000000199\nM\nE\n"},
};

// The first file ends after its define record: pass 1 gets through, the listing finds no line 3.
const ObjectText kShortFirstFile[] = {
    {"a.txt", "HPROGA 000000000020\nDALPHA 000000\n"},
    {"b.txt", "HPROGB 000000000010\nR\nR\nT00000001AA\nM\nE\n"},
    {"c.txt", "HPROGC 000000000008\nR\nR\nT00000001BB\nM\nE\n"},
};

// The second symbol's address is not a number: its row stops short of the Address column.
const ObjectText kBadSymbolAddress[] = {
    {"a.txt", "HPROGA 000000000020\nDALPHA 000000BETA  00000X\nR\nT00000001AA\nM\nE\n"},
    {"b.txt", "HPROGB 000000000010\nR\nR\nT00000001BB\nM\nE\n"},
    {"c.txt", "HPROGC 000000000008\nR\nR\nT00000001CC\nM\nE\n"},
};

// 432 bytes in four records of 99 and one of 36: 27 full contents lines, one more than the
// memory address column, and the empty line that follows a full one.
const std::string kLine99 = "T00000099" + std::string(198, '7') + "\n";
const ObjectText kTwentySevenLines[] = {
    {"a.txt", "HLONG  000000000432\nR\nR\n" + kLine99 + kLine99 + kLine99 + kLine99 + "T00000036" +
                  std::string(72, '8') + "\nM\n"},
    {"b.txt", "HNONE1 000000000000\nR\nR\nT000000\nM\n"},
    {"c.txt", "HNONE2 000000000000\nR\nR\nM000000\n"},
};

// The third file's length has a blank inside its columns, and the second file is one line long:
// each failure is followed by the file, line and columns it happened at.
const ObjectText kBadLength[] = {
    {"a.txt", "HPROGA 000000000020\nR\nR\nT00000001AA\nM\n"},
    {"b.txt", "HPROGB 000000000010\nR\nR\nT00000001BB\nM\n"},
    {"c.txt", "HPROGC 00000000 8 \nR\nR\nT00000001CC\nM\n"},
};
const ObjectText kOneLineSecond[] = {
    kBadLength[0], {"b.txt", "HPROGB 000000000010"}, kBadSymbolAddress[2]};
// The first text record's start address is a word.
const ObjectText kBadStart[] = {
    {"a.txt", "HPROGA 000000000020\nR\nR\nTSTARTS01AA\nM\n"},
    kBadLength[1],
    kBadSymbolAddress[2],
};

const ObjectText kFirstAndThird[] = {kBadByteCount[0], kBadByteCount[2]};

// Rows whose cells hold more than their values: a section name after a blank, a length in
// hexadecimal, a symbol name of blanks only, one with a blank inside; the third section's length
// is not a number, so its row stops after its name.
const ObjectText kPaddedRows[] = {
    {"a.txt", "H AB   00000000$01F\nD      000004X Y   000002\nR\nT00000001AA\nM\nE\n"},
    {"b.txt", "HPROGB 000000000010\nR\nR\nT00000001BB\nM\nE\n"},
    {"c.txt", "HPROGC 0000000000X8\nR\nR\nT00000001CC\nM\nE\n"},
};

// A section whose define record holds 1,000 entries of one name: linked three times over, the
// name meets 0 + 1 + ... + 2,999 equal entries, 4,498,500 duplicate-name boxes.
std::string FloodOfOneName(const std::string& section) {
  std::string define = "D";
  for (int entry = 0; entry < 1000; ++entry) {
    const std::string address = std::to_string(entry);
    define += "SAME  " + std::string(6 - address.size(), '0') + address;
  }
  return "H" + section + "000000000100\n" + define + "\nR\nT00000004AABBCCDD\nM\nE\n";
}
const ObjectText kFloodOfOneName[] = {
    {"a.txt", FloodOfOneName("PROGA ")},
    {"b.txt", FloodOfOneName("PROGB ")},
    {"c.txt", FloodOfOneName("PROGC ")},
};

// The textbook's loader meeting problems it goes on past: a byte written twice and a
// modification record naming what no section defines; and one whose field is no hexadecimal
// number.
const ObjectText kProblems[] = {
    {"a.txt",
     "HA     000000000008\nT00000008AABBCCDDEEFF0011\nT0000000100\nM00000006+NONE\nE000002\n"},
    {"b.txt", "HB     000000000004\nT0000000411223344\nM00000105+A\nE000001\n"},
    {"c.txt", "H^C^0^0\n"},
};
const ObjectText kNotHexadecimal[] = {
    {"a.txt", "HA     000000000008\nT00000G0100\n"},
    {"b.txt", "HB     000000000000\n"},
    {"c.txt", "HC     000000000000\n"},
};
const std::vector<std::string> kTextbook = {"textbook/3-proga.txt", "textbook/2-progb.txt",
                                            "textbook/1-progc.txt"};

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;              // standard input
  std::vector<ObjectText> files;  // written to the folder it runs in; none: examples/
  std::string output = "";        // the standard output, when not a file of the test's own
  bool large = false;             // the outputs are compared through their digests
};

const std::vector<std::string> kExamples = {"3-main.txt", "2-sum.txt", "1-table.txt"};
const std::vector<std::string> kAbc = {"a.txt", "b.txt", "c.txt"};

std::vector<std::string> Args(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::vector<ObjectText> Files(const auto& texts) { return {std::begin(texts), std::end(texts)}; }

const Case kCases[] = {
    {"examples", Args({"--address", "1000"}, kExamples), "", {}},
    {"examples_json_address_from_input", Args({"--json"}, kExamples), "1000\n", {}},
    {"examples_hex_address_crlf_input", kExamples, "  $3E8\r\n", {}},
    {"examples_negative_address", Args({"--address", "-16"}, kExamples), "", {}},
    {"examples_trace", Args({"--trace", "--address", "1000"}, kExamples), "", {}},
    {"duplicates_trace_json", Args({"--json", "--trace", "--address", "0"}, kAbc), "",
     Files(kDuplicates)},
    {"failure_in_the_listing_trace", Args({"--trace", "--address=100"}, kAbc), "",
     Files(kBadByteCount)},
    {"duplicates_cancelled", Args({"--address", "0"}, kAbc), "", Files(kDuplicates)},
    {"duplicates_ok_ends", Args({"--address", "0", "--on-duplicate=ok"}, kAbc), "",
     Files(kDuplicates)},
    {"duplicates_ok_json", Args({"--json", "--on-duplicate", "ok", "--address", "0"}, kAbc), "",
     Files(kDuplicates)},
    {"failure_in_the_listing", Args({"--address=100"}, kAbc), "", Files(kBadByteCount)},
    {"failure_in_the_listing_json", Args({"--json", "--address", "100"}, kAbc), "",
     Files(kBadByteCount)},
    {"failure_without_full_stop", Args({"--address", "100"}, kAbc), "", Files(kShortFirstFile)},
    {"second_file_missing",
     {"--address", "100", "a.txt", "missing.txt", "c.txt"},
     "",
     Files(kFirstAndThird)},
    {"second_file_missing_json",
     {"--json", "--address", "100", "a.txt", "missing.txt", "c.txt"},
     "",
     Files(kFirstAndThird)},
    {"failure_inside_a_row_json", Args({"--json", "--address", "100"}, kAbc), "",
     Files(kBadSymbolAddress)},
    {"failure_inside_a_row", Args({"--address", "100"}, kAbc), "", Files(kBadSymbolAddress)},
    // Loaded in the open dialog's order, as Load Files does: the last named fails first.
    {"first_and_third_missing",
     {"--address", "100", "none1.txt", "b.txt", "none3.txt"},
     "",
     Files(kBadSymbolAddress)},
    {"failure_located_in_a_length", Args({"--address", "100"}, kAbc), "", Files(kBadLength)},
    {"failure_located_at_a_missing_line", Args({"--address", "100"}, kAbc), "",
     Files(kOneLineSecond)},
    {"failure_located_in_a_start_address", Args({"--address", "100"}, kAbc), "", Files(kBadStart)},
    {"lines_beyond_the_addresses", Args({"--address", "0"}, kAbc), "", Files(kTwentySevenLines)},
    {"output_fails", Args({"--address", "1000"}, kExamples), "", {}, "/dev/full"},
    {"bad_address", Args({"--address", "12 "}, kExamples), "", {}},
    {"bad_address_json", Args({"--json", "--address", "1O00"}, kExamples), "", {}},
    {"no_address_input", kExamples, "", {}},
    {"help", {"--help"}, "", {}},
    {"version", {"--version"}, "", {}},
    {"two_files", {"--address", "0", "a.txt", "b.txt"}, "", {}},
    {"four_files", Args(Args({"--address", "0"}, kExamples), {"x"}), "", {}},
    {"unknown_option", Args({"--adress", "0"}, kExamples), "", {}},
    {"bad_duplicate_answer", Args({"--on-duplicate=yes"}, kExamples), "", {}},
    {"address_without_value", Args(kExamples, {"--address"}), "", {}},
    {"files_after_double_dash", Args({"--address", "0", "--"}, kExamples), "", {}},
    {"json_row_values", Args({"--json", "--address", "-16"}, kAbc), "", Files(kPaddedRows)},
    {"textbook_linked", Args({"--hex", "--link", "--address", "4000"}, kTextbook), "", {}},
    {"textbook_linked_json", Args({"--json", "--hex", "--link"}, kTextbook), "4000H\n", {}},
    {"textbook_hexadecimal_only", Args({"--hex", "--address", "0x4000"}, kTextbook), "", {}},
    {"examples_relocated", Args({"--link", "--address", "1000"}, kExamples), "", {}},
    {"textbook_problems", Args({"--hex", "--link", "--address", "4000"}, kAbc), "",
     Files(kProblems)},
    {"textbook_problems_json", Args({"--json", "--hex", "--link", "--address", "4000"}, kAbc), "",
     Files(kProblems)},
    {"textbook_not_hexadecimal", Args({"--hex", "--link", "--address", "4000"}, kAbc), "",
     Files(kNotHexadecimal)},
    {"flood_of_one_name", Args({"--address", "1000"}, kAbc), "", Files(kFloodOfOneName), "", true},
    {"flood_of_one_name_json", Args({"--json", "--address", "1000"}, kAbc), "",
     Files(kFloodOfOneName), "", true},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs `argv` (a program's path, its arguments and a null) in `folder`, standard input and output
// from and to the files named; its exit status as a line of text.
std::string Spawn(const std::vector<char*>& argv, const fs::path& folder, const fs::path& in,
                  const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string exit =
      WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signal " + std::to_string(status);
  return exit + "\n";
}

// A file's SHA-256 digest and size, as kept for a large output: "sha256 HEX, N bytes".
std::string DigestOf(const fs::path& path, const fs::path& scratch) {
  std::vector<char*> argv = {const_cast<char*>("sha256sum"), const_cast<char*>(path.c_str()),
                             nullptr};
  EXPECT_EQ(Spawn(argv, "/", "/dev/null", scratch / "digest", scratch / "digest.err"), "0\n");
  const std::string digest = ReadFile(scratch / "digest").substr(0, 64);
  return "sha256 " + digest + ", " + std::to_string(fs::file_size(path)) + " bytes\n";
}

struct Result {
  std::string out, err, status;
};

// Runs the program in `folder` with `input` on its standard input; a large output is read as its
// digest.
Result RunReport(const fs::path& folder, const std::vector<std::string>& arguments,
                 const std::string& input, const std::string& output, bool large,
                 const fs::path& scratch) {
  WriteFile(scratch / "stdin", input);
  const fs::path outputPath = output.empty() ? scratch / "stdout" : fs::path(output);
  std::vector<char*> argv = {const_cast<char*>(LINKLOAD_REPORT)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string status = Spawn(argv, folder, scratch / "stdin", outputPath, scratch / "stderr");
  if (large) {
    return {DigestOf(scratch / "stdout", scratch), DigestOf(scratch / "stderr", scratch), status};
  }
  return {ReadFile(scratch / "stdout"), ReadFile(scratch / "stderr"), status};
}

class ReportCommand : public testing::TestWithParam<Case> {};

TEST_P(ReportCommand, PrintsWhatIsExpected) {
  const Case& c = GetParam();
  const fs::path scratch = fs::temp_directory_path() /
                           ("linkload-report-test-" + std::to_string(getpid()) + "-" + c.name);
  fs::remove_all(scratch);
  fs::create_directories(scratch / "files");
  for (const ObjectText& file : c.files) WriteFile(scratch / "files" / file.name, file.text);
  const fs::path folder = c.files.empty() ? fs::path(LINKLOAD_EXAMPLES) : scratch / "files";

  const Result result = RunReport(folder, c.arguments, c.input, c.output, c.large, scratch);
  fs::remove_all(scratch);

  const std::string expected = (fs::path(LINKLOAD_EXPECTED) / c.name).string();
  const std::string digest = c.large ? ".sha256" : "";
  if (std::getenv("LINKLOAD_UPDATE_EXPECTED") != nullptr) {
    WriteFile(expected + ".stdout" + digest, result.out);
    WriteFile(expected + ".stderr" + digest, result.err);
    WriteFile(expected + ".status", result.status);
    return;
  }
  EXPECT_EQ(result.out, ReadFile(expected + ".stdout" + digest));
  EXPECT_EQ(result.err, ReadFile(expected + ".stderr" + digest));
  EXPECT_EQ(result.status, ReadFile(expected + ".status"));
}

// Typed at a terminal, the address is asked for on standard error; the output stays that of
// --address.
TEST(ReportAtATerminal, AsksForTheLoadAddress) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string typed = "1000\n";
  ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

  const fs::path scratch =
      fs::temp_directory_path() / ("linkload-report-test-" + std::to_string(getpid()) + "-tty");
  fs::create_directories(scratch);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, ptsname(terminal), O_RDWR | O_NOCTTY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (scratch / "stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (scratch / "stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, LINKLOAD_EXAMPLES);
  std::vector<std::string> arguments = Args({LINKLOAD_REPORT}, kExamples);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, LINKLOAD_REPORT, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(scratch / "stderr"), "Program Load Address: ");
  EXPECT_EQ(ReadFile(scratch / "stdout"),
            ReadFile(fs::path(LINKLOAD_EXPECTED) / "examples.stdout"));
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReportCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
