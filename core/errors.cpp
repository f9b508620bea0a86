/*
 * Puts together the message of each kind of failure as it is constructed and hands it to
 * LinkError, with the location if the caller gave one; file failures pass through FileError, which
 * joins prefix and path.
 */
#include "errors.h"

namespace linkload {

ListIndexError::ListIndexError(long long index, std::optional<FailureLocation> location)
    : LinkError("List index out of bounds (" + std::to_string(index) + ")", std::move(location)) {}

ConvertError::ConvertError(const std::string& text, std::optional<FailureLocation> location)
    : LinkError("'" + text + "' is not a valid integer value", std::move(location)) {}

// The prefix must bring its own trailing space, since nothing is put between it and the path.
FileError::FileError(const std::string& prefix, const std::string& path)
    : LinkError(prefix + path), prefix_(prefix), path_(path) {}

FileOpenError::FileOpenError(const std::string& path) : FileError("Cannot open file ", path) {}

FileCreateError::FileCreateError(const std::string& path)
    : FileError("Cannot create file ", path) {}

StreamWriteError::StreamWriteError() : LinkError("Stream write error") {}

MemoCapacityError::MemoCapacityError() : LinkError("Text exceeds memo capacity") {}

}  // namespace linkload
