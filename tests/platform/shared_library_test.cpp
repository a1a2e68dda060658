/*
 * Tests SharedLibrary::open, which gives either the library or the loader's error text, and symbol
 * lookup, which gives null for a name the library lacks.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <variant>

#include "platform/shared_library.h"

namespace halvrost {
namespace {

TEST(SharedLibrary, FindsTheFunctionsOfALoadedLibrary) {
    auto opened = SharedLibrary::open("libc.so.6");
    ASSERT_TRUE(std::holds_alternative<SharedLibrary>(opened)) << std::get<std::string>(opened);
    const SharedLibrary& library = std::get<SharedLibrary>(opened);
    // The symbol is cast to strlen's type and called; 4 for "four" shows the address is the
    // working function.
    const auto length = reinterpret_cast<std::size_t (*)(const char*)>(library.symbol("strlen"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_EQ(library.symbol("halvrost_no_such_function"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryGivesTheLoadersReason) {
    const auto opened = SharedLibrary::open("libhalvrost-missing.so.1");
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened),
              "libhalvrost-missing.so.1: cannot open shared object file: No such file or directory");
}

}  // namespace
}  // namespace halvrost
