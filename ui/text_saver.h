#pragma once

#include <QString>
#include <string>

// Saves bytes to a file without ever losing what the file held: the text goes to a temporary file
// in the same folder, which replaces the target only once it is complete, with the target's
// permissions. Fails with "Cannot create file %s" when the file cannot be created, and with
// "Stream write error" when a write or the final replace falls short; either way the target is
// left exactly as it was.
void SaveTextFile(const QString& path, const std::string& bytes);
