// EditorApp::save, with the move to a newly typed mod folder, and the quit question.
#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "editor/editor_app.h"
#include "editor/editor_texts.h"

namespace halvrost::editor {

namespace fs = std::filesystem;

namespace {

// The folder as compared: normal form, without a trailing separator.
fs::path folder_form(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

bool same_folder_text(const fs::path& a, const fs::path& b) { return folder_form(a) == folder_form(b); }

// The folders and files a save writes, relative to the mod folder; the data folder holds the
// shipped ones at the same places.
constexpr std::array<const char*, 5> written_places{".", "STATIC", "STATIC/FIXED.DAT", "STATIC/GLOB.FLX",
                                                    "VASTMARK.JSON"};

// Where a path really is: every link followed, a missing tail kept as written.
fs::path real_place(const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    return ec ? folder_form(fs::absolute(path)) : folder_form(real);
}

// True when a folder or file the save would write into the mod folder is really one of the data
// folder's: the mod folder is the data folder, or a link makes part of it so.
bool writes_into_data(const fs::path& mod, const fs::path& data) {
    std::set<fs::path> shipped;
    for (const char* place : written_places) shipped.insert(real_place(data / place));
    return std::ranges::any_of(written_places,
                               [&](const char* place) { return shipped.contains(real_place(mod / place)); });
}

}  // namespace

void EditorApp::move_to_mod_folder(const fs::path& folder) {
    commit_map();
    gen::ModData moved(data_folder, folder);
    for (std::int32_t n : map_numbers()) moved.set_map(n, mod_data.map_items(n));
    for (std::int32_t g : mod_data.glob_numbers()) moved.set_glob(g, mod_data.glob_items(g));
    mod_data = std::move(moved);
    clear_arrival_cache();
    // Globs that only the new folder has are now in use.
    glob_cache.clear();
}

bool EditorApp::save() {
    mod_folder = fs::path(mod_folder_text);
    if (mod_folder.empty()) {
        set_status(std::string(in_language(text::set_mod_folder)));
        return false;
    }
    // A store out of range, a folder that cannot be made or read, a write that fails: the status
    // says so and the flags of what was not written stay set.
    try {
        if (writes_into_data(mod_folder, data_folder)) {
            set_status(std::string(in_language(text::mod_folder_is_data)));
            return false;
        }
        if (!same_folder_text(mod_folder, mod_data.mod_folder())) move_to_mod_folder(mod_folder);
        commit_map();
        mod_data.save();
        if (records_changed) {
            mod_level_records().save(mod_data.mod_folder());
            records_changed = false;
        }
    } catch (const std::runtime_error& error) {
        set_status(std::string(in_language(text::save_failed)) + error.what());
        return false;
    } catch (const std::out_of_range& error) {  // a damaged archive in the new folder
        set_status(std::string(in_language(text::save_failed)) + error.what());
        return false;
    }
    set_status(std::string(in_language(text::saved_to)) + mod_data.mod_folder().string());
    return true;
}

bool EditorApp::unsaved() const { return map_changed || mod_data.maps_changed() || mod_data.globs_changed(); }

bool EditorApp::can_quit() {
    if (!unsaved()) return true;
    confirm_quit_requested = true;
    return false;
}

}  // namespace halvrost::editor
