/*
 * Runs tables of cases through the textbook record reader, the relocating run and the hexadecimal
 * load address conversion, comparing text rather than fields. For the reader, each case's text
 * becomes an ObjectFile, Read parses it, and Described flattens the result to one string; a case
 * that must fail compares the failure's message instead. The relocating run is driven through a
 * session and a fake host, and its collected problems are compared as one text. SCOPED_TRACE names
 * the case when a check in a loop fails.
 */
#include "textbook_records.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"
#include "integer_conversion.h"
#include "link_run.h"
#include "textbook_cases.h"

namespace linkload {
namespace {

using namespace testing;

// What the reader made of a program's records other than its header, one line of text each.
std::string Described(const ReadProgram& program) {
  // Records are grouped by kind in the order D, R, T, M, E, not in file order, so an expected
  // string must follow this order too.
  std::string text;
  auto number = [](std::int32_t value) { return HexField(static_cast<std::uint32_t>(value), 6); };
  for (const ReadDefinition& d : program.definitions) {
    text += "D " + std::string(d.name.text) + "=" + number(d.address) + ";";
  }
  for (const ReadReference& r : program.references) {
    text += "R " + std::to_string(r.number) + ":" + std::string(r.name.text) + ";";
  }
  for (const ReadText& t : program.texts) {
    text +=
        "T " + number(t.start) + " " + std::to_string(t.count) + " " + std::string(t.bytes) + ";";
  }
  // A zero sign prints as "own" and the number is added only when present: half bytes 5, sign '+',
  // name LISTB and no number end the entry with "5 +LISTB;".
  for (const ReadModification& m : program.modifications) {
    text += "M " + number(m.address) + " " + std::to_string(m.halfBytes) + " " +
            (m.sign == 0 ? std::string("own") : std::string(1, m.sign)) + std::string(m.name.text) +
            (m.number ? "#" + std::to_string(*m.number) : "") + ";";
  }
  // A missing address prints as "none", which keeps it distinct from an address of zero.
  for (const ReadEnd& e : program.ends) {
    text += "E " + (e.address ? number(*e.address) : std::string("none")) + ";";
  }
  return text;
}

// The program's fields are views into `file`, which it must outlive.
ReadProgram Read(const ObjectFile& file, NumberBase base, bool bytesAreNumbers,
                 LinkProblems& problems) {
  return ReadObjectProgram(file, {base, 3, bytesAreNumbers}, problems);
}

TEST(TextbookRecords, ReadsEveryFormOfEveryRecord) {
  for (const RecordFormCase& c : kRecordFormCases) {
    SCOPED_TRACE(c.name);
    LinkProblems problems;
    // A named variable, since Described still reads the program's views after Read has returned.
    const ObjectFile file = Program(std::string(c.header) + "\n" + c.record);
    const ReadProgram program = Read(file, c.base, false, problems);
    const ReadHeader& header = program.header;
    EXPECT_EQ(std::string(header.name.text) + " " +
                  HexField(static_cast<std::uint32_t>(header.start), 6) + " " +
                  HexField(static_cast<std::uint32_t>(header.length), 6),
              c.header_read);
    EXPECT_EQ(Described(program), c.read);
    EXPECT_TRUE(problems.Empty());
  }
}

TEST(TextbookRecords, AFieldThatIsNoNumberFailsNamingItsPlace) {
  for (const FieldFailureCase& c : kFieldFailureCases) {
    SCOPED_TRACE(c.name);
    LinkProblems problems;
    const ObjectFile file = Program(c.text);
    EXPECT_EQ(FailureOf<LinkError>([&] { Read(file, c.base, c.bytesAreNumbers, problems); }),
              c.message);
  }
}

// The problems a relocating run goes on past, each listed with its file and line.
TEST(TextbookRecords, EveryProblemIsListedWithItsPlace) {
  for (const ProblemCase& c : kProblemCases) {
    SCOPED_TRACE(c.name);
    LinkSession session;
    FakeHost host;
    session.objectSlots.ListBox3 = Program(c.first);
    // The other two programs are headers with zero start and length, leaving c.first as the one
    // that varies between cases.
    session.objectSlots.ListBox2 = Program("HB     000000000000");
    session.objectSlots.ListBox1 = Program("HC     000000000000");
    session.textbook.mode = {true, true};
    host.loadAddress = "4000";
    linkload::Run(session, host);
    // The heading is fixed at one problem, so each row of the table must produce exactly one.
    EXPECT_EQ(ProblemsText(session.textbook.problems, {"c.obj", "b.obj", "a.obj"}),
              std::string("The link went on past one problem:\n") + c.problem);
  }
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

TEST(TextbookRecords, ReadsTheLoadAddressInHexadecimal) {
  for (const auto& c : kLoadAddressCases) {
    SCOPED_TRACE(c.typed);
    std::string result;
    // A rejected address leaves its error text in result, so one table column holds both the
    // converted numbers and the messages.
    try {
      result = IntToStr(HexLoadAddress(c.typed));
    } catch (const ConvertError& error) {
      result = error.what();
    }
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
}  // namespace linkload
