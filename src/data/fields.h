#pragma once

#include <string>
#include <string_view>

namespace kestro {

// Field n (counted from 1) of a comma row, untrimmed. A row with fewer fields gives the
// literal "Error", which no conversion accepts, so a short row faults its file; extra
// fields are ignored. "a,b," has an empty field 3.
std::string csvField(std::string_view line, int n);

// part 0: the folder part of path, up to and including its last separator; part 1: the
// text after it, at most 256 characters. Both "\" and "/" separate. Text is UTF-8 here
// (decoded before it is split), so the second byte of a Japanese character is never
// taken for a separator.
std::string splitPath(std::string_view path, int part);

}  // namespace kestro
