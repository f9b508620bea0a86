// linkload-report --hex --link against the plain model of the textbook's loader, on random
// triples written to files and linked by the program as a user runs it.
#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "random_textbook.h"
#include "textbook_forms.h"

namespace {

namespace fs = std::filesystem;
using namespace linkload::testing;

// Runs the report with `arguments` in `folder` and returns its standard output.
std::string Report(const fs::path& folder, const std::string& arguments) {
  const std::string command =
      "cd '" + folder.string() + "' && '" LINKLOAD_REPORT "' " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(ReportTextbook, AgreesWithAPlainModelOnRandomTriples) {
  const fs::path folder =
      fs::temp_directory_path() / ("linkload-textbook-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::mt19937 random(2022);
  for (int round = 0; round < 60; ++round) {
    const std::array<RandomProgram, 3> programs = RandomTriple(random);
    for (std::size_t s = 0; s < 3; ++s) {
      std::string text = Written(programs[s]);
      if (!programs[s].numbers && random() % 2 == 0) text = Rewritten(text, RecordForm::Carets);
      std::ofstream(folder / ("p" + std::to_string(s) + ".obj"), std::ios::binary) << text;
    }
    const long long load = random() % 0x10000;
    const nlohmann::json report = nlohmann::json::parse(
        Report(folder, "--json --hex --link --address " + Hex(load, 4) + " p0.obj p1.obj p2.obj"));
    const ModelLink model = ModelOf(programs, load);
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(report["memoryAddresses"].get<std::vector<std::string>>(), model.addresses);
    EXPECT_EQ(report["contents"].get<std::vector<std::string>>(), model.lines);
    EXPECT_EQ(report["executionAddressValue"].get<long long>(), model.execution);
    EXPECT_EQ(report["exitStatus"].get<int>(), report["problems"].empty() ? 0 : 4);
  }
  fs::remove_all(folder);
}

}  // namespace
