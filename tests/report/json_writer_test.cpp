// The report's streaming JSON writer against nlohmann-json's dump(2) of the same document, byte for
// byte, and the box log's stretches.
#include "json_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "box_log.h"

namespace linkload::report {
namespace {

using Json = nlohmann::ordered_json;

// The counter is an int because an unsigned char would wrap from 255 to 0 and never end the loop.
// Appending byte by byte keeps the zero byte, which would end a C string.
std::string EveryByte() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// One document in two forms: the calls that stream it and the value nlohmann-json dumps. The
// ordered JSON type keeps keys as inserted, so both forms must list them in the same order. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Document {
  const char* name;
  std::function<void(JsonWriter&)> write;
  Json expected;
};

// Three kinds of bad UTF-8: a lead byte followed by "(", a byte that is never valid, and a
// three-byte sequence cut off at the end.
const std::string kInvalidUtf8 = "a\xC3(b\xFF\xE2\x82";

// Must stay below kInvalidUtf8: both are initialised at run time, in the order they are declared,
// and a row copies that string.
const Document kDocuments[] = {
    {"empty_object",
     [](JsonWriter& json) {
       json.BeginObject();
       json.EndObject();
     },
     Json::object()},
    {"empty_array_as_member",
     [](JsonWriter& json) {
       json.BeginObject();
       json.Key("boxes");
       json.BeginArray();
       json.EndArray();
       json.Key("table");
       json.BeginArray();
       json.BeginObject();
       json.EndObject();
       json.EndArray();
       json.EndObject();
     },
     Json{{"boxes", Json::array()}, {"table", Json::array({Json::object()})}}},
    {"every_byte_as_latin1",
     [](JsonWriter& json) {
       json.BeginArray();
       json.Latin1(EveryByte());
       json.Latin1("");
       json.EndArray();
     },
     Json::array({Latin1ToUtf8(EveryByte()), ""})},
    {"scalars_in_nested_objects",
     [](JsonWriter& json) {
       json.BeginObject();
       json.Key("row");
       json.BeginObject();
       json.Key("a");
       json.Null();
       json.Key("b");
       json.Bool(true);
       json.Key("c");
       json.Bool(false);
       json.Key("d");
       // The lowest 32-bit value, given as a long long.
       json.Int(-2147483648LL);
       json.EndObject();
       json.Key("e");
       json.Int(0);
       json.EndObject();
     },
     Json{{"row", {{"a", nullptr}, {"b", true}, {"c", false}, {"d", -2147483648LL}}}, {"e", 0}}},
    {"file_name_not_utf8",
     [](JsonWriter& json) {
       json.BeginArray();
       json.Utf8(kInvalidUtf8);
       json.Utf8("caf\xC3\xA9");
       json.EndArray();
     },
     Json::array({kInvalidUtf8, "caf\xC3\xA9"})},
    {"repeated_texts",
     [](JsonWriter& json) {
       json.BeginArray();
       // A count of zero must add neither an element nor a comma, even as the first call in the
       // array.
       json.RepeatedLatin1("none", 0);
       json.RepeatedLatin1("x\"\xE9", 3);
       json.RepeatedLatin1("once", 1);
       json.EndArray();
     },
     Json::array({"x\"\xC3\xA9", "x\"\xC3\xA9", "x\"\xC3\xA9", "once"})},
};

class JsonWriterTest : public testing::TestWithParam<Document> {};

TEST_P(JsonWriterTest, WritesWhatNlohmannDumps) {
  std::string written;
  {
    // The inner block destroys the writer and then the buffer before the written text is compared.
    OutputBuffer out(written);
    JsonWriter json(out);
    GetParam().write(json);
  }
  EXPECT_EQ(written, GetParam().expected.dump(2, ' ', false, Json::error_handler_t::replace));
}

INSTANTIATE_TEST_SUITE_P(Documents, JsonWriterTest, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<Document>& info) {
                           return info.param.name;
                         });

using Stretches = std::vector<std::pair<std::string, std::uint64_t>>;

TEST(BoxLog, KeepsEachTextOnceForTheBoxesThatRepeatIt) {
  // Only neighbouring equal texts are joined: A, A, B, A gives A twice, B once and A once again.
  // The last row checks that empty boxes are counted and that AB followed by A stays two
  // stretches.
  const struct {
    std::vector<std::string> boxes;
    Stretches stretches;
  } cases[] = {
      {{}, {}},
      {{"A", "A", "A"}, {{"A", 3}}},
      {{"A", "A", "B", "A"}, {{"A", 2}, {"B", 1}, {"A", 1}}},
      {{"", "", "AB", "A"}, {{"", 2}, {"AB", 1}, {"A", 1}}},
  };
  for (const auto& c : cases) {
    BoxLog log;
    for (const std::string& box : c.boxes) log.Add(box);
    Stretches stretches;
    log.ForEachStretch([&](std::string_view text, std::uint64_t times) {
      // The view is copied into a string, so the result does not depend on the log's storage.
      stretches.emplace_back(std::string(text), times);
    });
    EXPECT_EQ(stretches, c.stretches) << testing::PrintToString(c.boxes);
  }
}

}  // namespace
}  // namespace linkload::report
