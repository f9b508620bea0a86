/*
 * Reads a numeric field in two calls: RecordLine makes sure the line exists, then FieldNumber cuts
 * out the columns and converts them.
 */
#include "field_place.h"

#include "errors.h"
#include "integer_conversion.h"
#include "object_program.h"

namespace linkload {

FailureLocation LocationOf(const FieldPlace& place) {
  // Width 2 from column 8 ends at 8 + 2 - 1 = 9.
  return {place.file.Name(), place.slot, place.index + 1, place.columns.start,
          place.columns.start + place.columns.width - 1};
}

std::string_view RecordLine(const FieldPlace& place) {
  if (place.index < 0 || place.index >= place.file.Count()) {
    throw ListIndexError(place.index, LocationOf(place));
  }
  return place.file.Get(place.index);
}

std::int32_t FieldNumber(std::string_view line, const FieldPlace& place) {
  return StrToInt(Field(line, place.columns), place);
}

}  // namespace linkload
