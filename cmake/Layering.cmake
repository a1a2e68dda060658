# Who may include whom: the one table of the layering. HALVROST_MAY_USE_<subsystem> lists the
# subsystems whose headers src/<subsystem>/ may include directly (its own are always allowed).
# halvrost_add_library refuses a DEPENDS outside it, and the layering test (CheckLayering.cmake)
# refuses an #include outside it. Only the game wires subsystems together.
set(HALVROST_SUBSYSTEMS platform gamedata world usecode render audio lighting ui gen update game editor)

set(HALVROST_MAY_USE_platform "")
set(HALVROST_MAY_USE_gamedata platform)
set(HALVROST_MAY_USE_world gamedata)
set(HALVROST_MAY_USE_usecode world gamedata)
set(HALVROST_MAY_USE_render world gamedata)
set(HALVROST_MAY_USE_audio world gamedata platform)
set(HALVROST_MAY_USE_lighting render world gamedata)
set(HALVROST_MAY_USE_ui render world gamedata)
set(HALVROST_MAY_USE_gen gamedata world platform)
set(HALVROST_MAY_USE_update gamedata platform)
set(HALVROST_MAY_USE_game platform gamedata world usecode render audio lighting ui gen update)
set(HALVROST_MAY_USE_editor gen render world usecode gamedata platform)

# Files that may include SDL, OpenGL or Dear ImGui headers: the back ends named for them.
set(HALVROST_BACKEND_FILE_REGEX "(_sdl\\.(cpp|h)|/gl/[^/]+\\.(cpp|h)|_imgui\\.(cpp|h)|^src/editor/panels/.*)$")
set(HALVROST_BACKEND_INCLUDE_REGEX "^(SDL|SDL2/|GL/|glad/|epoxy/|imgui)")
# Operating-system headers: only src/platform/ calls the system directly.
set(HALVROST_OS_INCLUDE_REGEX "^((unistd|fcntl|spawn|dirent|pwd|dlfcn|poll|termios)\\.h|sys/)")
