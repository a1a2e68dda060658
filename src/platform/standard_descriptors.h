#pragma once
// Descriptors 0, 1 and 2 (standard input, output and error) as the program found them when it
// started. One that was closed (a shell's ">&-") would be taken by the next file or socket the
// program opens, and whatever is meant for standard output would go there: so each closed one is
// held open on /dev/null instead, and an output named at it is refused (own_descriptor.h).

#include <optional>
#include <string_view>

namespace halvrost {

// Opens /dev/null for reading and writing on each of descriptors 0, 1 and 2 that is closed, and
// remembers which were. Where /dev/null cannot be opened (a /dev without it), the root folder,
// opened read-only, holds the number instead, and writing into it fails as into a closed
// descriptor. Called first thing in a program's main, before anything opens a file; a later call
// finds them open and forgets nothing.
void keep_standard_descriptors_open();

// What a standard descriptor that keep_standard_descriptors_open found closed is called: "standard
// input", "standard output" or "standard error"; nothing for one that was open and for any other
// descriptor.
std::optional<std::string_view> closed_standard_descriptor(int fd);

}  // namespace halvrost
