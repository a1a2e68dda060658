#pragma once
// The parts of the "Role in the level" section that egg_properties hands non-egg items to
// (role_sections_imgui.cpp), each true when it changed the item this frame.

#include "editor/editor_app.h"

namespace halvrost::editor {

// A marker (shape 1142): the shape and frame it stands for.
bool marker_section(EditorApp& app, MapItem& item);
// Any other non-egg item: linking by clicking, selecting the linked items and, for a TRIGGER
// caller, the "Acts on (TRIGGER)" block.
bool linked_device_section(EditorApp& app, MapItem& item);

}  // namespace halvrost::editor
