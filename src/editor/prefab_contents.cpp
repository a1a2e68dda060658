// EditorApp::prefab_contents: the lines of a prefab's tooltip.
#include <map>
#include <string>

#include "editor/editor_app.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::size_t summary_bytes = 24;
constexpr std::size_t most_lines = 12;

}  // namespace

std::vector<std::string> EditorApp::prefab_contents(const Prefab& prefab) const {
    std::map<std::string, std::int32_t> counts;  // ordered by bytes
    // Items whose summaries share their first 24 bytes count as one line. The counts run in byte
    // order.
    for (const MapItem& item : prefab.items) ++counts[summary(item).substr(0, summary_bytes)];
    std::vector<std::string> lines;
    for (const auto& [text, count] : counts) {
        // Only the first 12 kinds are listed, each as "count x text", such as "3 x …".
        if (lines.size() == most_lines) break;
        lines.push_back(std::to_string(count) + " x " + text);
    }
    return lines;
}

}  // namespace halvrost::editor
