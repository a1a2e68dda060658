#pragma once
// A piece of a test's work run as an ordinary user on their own files, whoever runs the tests: the
// permission checks that root passes over (a folder that may be entered but not listed, a folder
// that takes no new file) bind the work as they bind any user. The work runs in a child process
// (support/child_work.h).

#include <filesystem>
#include <functional>
#include <string>

#include "support/child_work.h"

namespace halvrost::testing {

// The user that root's runs become: nobody's uid and gid.
inline constexpr unsigned ordinary_user_id = 65534;

// In a child of run_child_work only. When this process is root: hands `owned` and everything below
// it (links themselves, never what they lead to) to the ordinary user, drops the other groups and
// becomes that user for good. A process that is not root is an ordinary user already and stays as
// it is. Empty when done, else why not.
std::string become_ordinary_user(const std::filesystem::path& owned);

// run_child_work with become_ordinary_user as the set-up.
ChildWork run_as_ordinary_user(const std::filesystem::path& owned, const std::function<std::string()>& work);

// run_as_ordinary_user with `folder` (`owned` or below it) in `mode` while the work runs; the
// owner's rights come back afterwards, so the test can look into the folder and remove it.
ChildWork run_as_ordinary_user_with_mode(const std::filesystem::path& owned, const std::filesystem::path& folder,
                                         std::filesystem::perms mode, const std::function<std::string()>& work);

// The modes of a folder that the user may enter: 0311 does not let the user list it, 0711 does.
struct EnteringRights {
    const char* name;
    std::filesystem::perms mode;
    bool listed;
};
inline const EnteringRights entering_rights[] = {{"mode 0311", static_cast<std::filesystem::perms>(0311), false},
                                                 {"mode 0711", static_cast<std::filesystem::perms>(0711), true}};

}  // namespace halvrost::testing
