#include "link_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core_test_support.h"
#include "errors.h"
#include "explanations.h"

namespace linkload {
namespace {

using testing::FailureOf;

namespace fs = std::filesystem;

// Three object files in a folder of their own, named after their section.
class LoadFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("linkload-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    for (const char* name : {"one", "two", "three"}) {
      std::ofstream(folder_ / (std::string(name) + ".txt"), std::ios::binary)
          << "H" << name << "\nR";
    }
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const {
    return (folder_ / (std::string(name) + ".txt")).string();
  }

  fs::path folder_;
};

// What each slot holds: its first line and the path it came from.
std::vector<std::string> Held(const LinkSession& session) {
  std::vector<std::string> held;
  for (const ObjectFile* file : {&session.objectSlots.ListBox1, &session.objectSlots.ListBox2,
                                 &session.objectSlots.ListBox3}) {
    held.push_back(file->Count() > 0 ? std::string(file->Get(0)) + " from " + file->Name()
                                     : "empty");
  }
  return held;
}

TEST_F(LoadFilesTest, TheDialogsFirstNameGoesIntoListBox1AndTheNamesStayWithTheFiles) {
  LinkSession session;
  session.LoadFiles([&] { return StringList{Path("one"), Path("two"), Path("three")}; });
  EXPECT_EQ(Held(session),
            (std::vector<std::string>{"Hone from " + Path("one"), "Htwo from " + Path("two"),
                                      "Hthree from " + Path("three")}));
  const ExplainSources sources = ExplainSourcesOf(session);
  EXPECT_EQ(sources.fileNames, (std::array<std::string, 3>{"one.txt", "two.txt", "three.txt"}));
}

TEST_F(LoadFilesTest, TheSessionIsResetBeforeTheChoiceAndACancelKeepsTheSlots) {
  LinkSession session;
  session.LoadFiles([&] { return StringList{Path("one"), Path("two"), Path("three")}; });
  session.table.address.Append("1000");
  session.contents.SetText("listed");
  session.state.ProgAddr = 1000;
  session.closing.SetClosing(true);
  bool resetWhenAsked = false;
  session.LoadFiles([&]() -> std::optional<StringList> {
    resetWhenAsked = session.table.address.Count() == 0 && session.contents.Text().empty() &&
                     session.state.ProgAddr == 0;
    return std::nullopt;  // the dialog cancelled
  });
  EXPECT_TRUE(resetWhenAsked);
  EXPECT_EQ(Held(session)[0], "Hone from " + Path("one"));
  EXPECT_TRUE(session.closing.Closing());  // Load Files does not take back the end
}

TEST_F(LoadFilesTest, AMissingNameOrFileFailsAfterTheSlotsBeforeItAreLoaded) {
  struct Case {
    const char* name;
    std::vector<std::string> chosen;
    std::string failure;
    std::vector<std::string> held;
  };
  const std::string missing = (folder_ / "missing.txt").string();
  const Case cases[] = {
      {"two names",
       {Path("two"), Path("one")},
       "List index out of bounds (2)",
       {"Htwo from " + Path("two"), "Hone from " + Path("one"), "Hthree from " + Path("three")}},
      {"no name",
       {},
       "List index out of bounds (0)",
       {"Hone from " + Path("one"), "Htwo from " + Path("two"), "Hthree from " + Path("three")}},
      {"a file that is not there",
       {Path("three"), missing, Path("one")},
       "Cannot open file " + missing,
       {"Hthree from " + Path("three"), "Htwo from " + Path("two"),
        "Hthree from " + Path("three")}},
  };
  for (const Case& c : cases) {
    LinkSession session;
    session.LoadFiles([&] { return StringList{Path("one"), Path("two"), Path("three")}; });
    StringList chosen;
    for (const std::string& name : c.chosen) chosen.Append(name);
    EXPECT_EQ(FailureOf<LinkError>([&] { session.LoadFiles([&] { return chosen; }); }), c.failure)
        << c.name;
    EXPECT_EQ(Held(session), c.held) << c.name;
  }
}

TEST(ClosingState, OnceClosingEveryBoxAnswersCancelUnshown) {
  ClosingState closing;
  int shown = 0;
  const auto show = [&] {
    ++shown;
    return BoxAnswer::Ok;
  };
  EXPECT_EQ(closing.Ask(show), BoxAnswer::Ok);
  closing.SetClosing(true);
  EXPECT_EQ(closing.Ask(show), BoxAnswer::Cancel);
  EXPECT_EQ(shown, 1);
}

TEST(ClosingState, ARunOnAClosingSessionAsksNoBox) {
  testing::LinkRuns runs;
  runs.session.closing.SetClosing(true);
  runs.session.objectSlots.ListBox3 = testing::Program("HSAME  000000000010\nR\nR\nT00000000\nM");
  runs.session.objectSlots.ListBox2 = runs.session.objectSlots.ListBox3;
  runs.session.objectSlots.ListBox1 = runs.session.objectSlots.ListBox3;
  runs.host.loadAddress = "0";
  linkload::Run(runs.session, runs.host);
  EXPECT_EQ(runs.host.boxRequests, 0);
  EXPECT_EQ(runs.host.closeRequests, 0);
  EXPECT_EQ(runs.session.table.controlSection.Occurrences("SAME  "), 3);
}

}  // namespace
}  // namespace linkload
