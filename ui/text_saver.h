#pragma once

#include <QString>
#include <string>

// Saves bytes under a name without harming what the name leads to. A file with one name, whose
// owner, group and mode can be kept, is replaced by a complete temporary file, so a failure
// leaves it whole; a file with other names, another owner, or in a folder that takes no new file
// is emptied and written in place, keeping all of these; a symbolic link stays, and the file it
// leads to is saved. A FIFO, socket, device or folder is never opened. Fails with "Cannot create
// file %s" when the name leads to no regular file that can be written (the name as given put in),
// and with "Stream write error" when a write or the final replace falls short.
void SaveTextFile(const QString& path, const std::string& bytes);
