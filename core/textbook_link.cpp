#include "textbook_link.h"

namespace linkload {

void TextbookLink::Forget() {
  const LinkMode kept = mode;
  const std::array<std::string, 3> names = fileNames;
  *this = TextbookLink{};
  mode = kept;
  fileNames = names;
}

}  // namespace linkload
