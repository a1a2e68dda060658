#pragma once
// A /dev of a test's own, for writing into a device node as a user names one (/dev/null) without
// ever touching the machine's /dev: a child process (support/child_work.h) enters a mount
// namespace of its own, mounts a fresh, empty tmpfs over /dev there and makes the one node it
// needs. The mounts go with the child; nothing of them reaches the test's own process or the
// machine. Device nodes can only be made by root outside any user namespace: anywhere else the
// set-up says why not, and the test can skip with that reason.

#include <string>

namespace halvrost::testing {

// In a child of run_child_work only: the private /dev above with /dev/null (character device 1:3,
// mode 0666) and the links to the process's own descriptors (/dev/fd, /dev/stdin, /dev/stdout,
// /dev/stderr, each to its entry under /proc/self/fd). Empty when made, else why not; nothing is
// made unless /dev is the fresh tmpfs.
std::string enter_private_dev();

// In a child of run_child_work only: /proc hidden under a fresh, empty tmpfs in a mount namespace
// of the child's own, as a minimal container has no /proc mounted; /dev's links to /proc/self/fd
// then lead nowhere. Empty when done, else why not (root only, as above). A program built with a
// sanitizer cannot run there: the sanitizer's runtime reads its options and its memory map
// through /proc.
std::string hide_proc();

}  // namespace halvrost::testing
