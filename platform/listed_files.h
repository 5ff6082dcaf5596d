#pragma once
// Whether a file exists, from a listing of its folder read once: in the browser a lookup by
// path walks the page's file system and costs more than listing the whole folder. For files
// that stay as they are while the game runs (its content); safe from any thread.
#include <string>

namespace eng {

// Whether FILE is a regular file (or a link to one) in its folder, as the folder was when a
// file of it was first asked about. False for a folder, or a file of a folder that is missing.
bool ListedFile(const std::string& file);

}  // namespace eng
