/*
 * Formats printf-style arguments into a std::string: a first vsnprintf only measures, a va_copy
 * kept for the second pass writes; an encoding failure gives empty text.
 */
#include "editor/job_output.h"

#include <cstdarg>
#include <cstdio>

namespace halvrost::editor {

std::string printed(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

}  // namespace halvrost::editor
