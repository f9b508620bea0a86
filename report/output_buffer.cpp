#include "output_buffer.h"

namespace linkload::report {

OutputBuffer::OutputBuffer(std::FILE* file) : file_(file), text_(&own_) {
  own_.reserve(2 * kBlockBytes);
}

OutputBuffer::OutputBuffer(std::string& whole) : text_(&whole) {}

OutputBuffer::~OutputBuffer() { Flush(); }

void OutputBuffer::Flush() {
  if (file_ == nullptr) return;
  // Once a write has failed the rest is dropped unwritten: the error flag says it all.
  if (!text_->empty() && !std::ferror(file_)) std::fwrite(text_->data(), 1, text_->size(), file_);
  text_->clear();
}

}  // namespace linkload::report
