#pragma once
// The message of the exception a call throws, or "" when it throws none: lets a table of cases
// compare exact error texts.

#include <exception>
#include <string>
#include <utility>

namespace halvrost::testing {

template <typename Call>
std::string error_text(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace halvrost::testing
