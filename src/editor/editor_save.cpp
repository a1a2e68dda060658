// EditorApp::save, with the move to a newly typed mod folder, and the quit question.
#include <stdexcept>
#include <utility>

#include "editor/editor_app.h"
#include "editor/editor_texts.h"
#include "gen/mod_folder_guard.h"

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
        if (gen::writes_into_data_folder(data_folder, mod_folder)) {
            set_status(std::string(in_language(text::mod_folder_is_data)));
            return false;
        }
        if (!same_folder_text(mod_folder, mod_data.mod_folder())) move_to_mod_folder(mod_folder);
        commit_map();
        // The records first, as the generator job writes them: a save cut short leaves records
        // from which --regenerate rebuilds the maps.
        if (records_changed) {
            mod_level_records().save(mod_data);
            records_changed = false;
        }
        mod_data.save();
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
