// EditorApp::load_prefabs and save_prefab: the prefabs folder, one file per prefab.
#include <algorithm>
#include <string>
#include <system_error>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "gamedata/file_io.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText name_needed{"Donnez un nom au prefab (lettres, chiffres, - et _).",
                                    "Give the prefab a name (letters, digits, - and _)."};
constexpr LocalisedText prefab_saved{"Prefab enregistré : ", "Prefab saved: "};
constexpr LocalisedText save_failed{"Échec de l'enregistrement : ", "Save failed: "};


// The file's prefab, or none when it is not one; a file that cannot be read counts as no bytes.
std::optional<Prefab> read_prefab(const std::filesystem::path& path) {
    try {
        return prefab_decode(read_whole_file(path));
    } catch (const FileError&) { return std::nullopt; }
}

}  // namespace

void EditorApp::load_prefabs() {
    prefabs.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(prefabs_folder, error)) return;
    // A folder that fails while being listed keeps what was read and says why; it never ends the editor.
    std::filesystem::directory_iterator entry(prefabs_folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (path.extension() != prefab_extension) continue;
        if (std::optional<Prefab> prefab = read_prefab(path))
            prefabs.push_back({.name = path.stem().string(), .prefab = std::move(*prefab)});
    }
    if (error)
        set_status(std::filesystem::filesystem_error("directory_iterator::operator++", prefabs_folder, error).what());
    std::sort(prefabs.begin(), prefabs.end(),
              [](const NamedPrefab& a, const NamedPrefab& b) { return a.name < b.name; });
}

void EditorApp::save_prefab(const std::string& typed) {
    const std::string name = prefab_file_name(typed);
    if (name.empty()) {
        set_status(text_in_language(name_needed));
        return;
    }
    const Prefab prefab = copy_selected();
    if (prefab.items.empty()) return;
    const std::filesystem::path path = prefabs_folder / (name + std::string(prefab_extension));
    std::error_code error;
    std::filesystem::create_directories(prefabs_folder, error);
    if (error) {
        set_status(text_in_language(save_failed) +
                   std::filesystem::filesystem_error("create_directories", prefabs_folder, error).what());
    } else {
        // Written beside the old file and renamed over it: a failed write leaves the old prefab whole.
        try {
            write_file_replacing(path, prefab_encode(prefab));
            set_status(text_in_language(prefab_saved) + path.string());
        } catch (const FileError& failure) {
            set_status(text_in_language(save_failed) + failure.what());
        } catch (const std::filesystem::filesystem_error& failure) { set_status(text_in_language(save_failed) + failure.what()); }
    }
    load_prefabs();
}

}  // namespace halvrost::editor
