// The directories an Olympus note points to (tags 0x2010 and 0x2020): the
// equipment (body, lens, extender, flash) and the camera settings.
#include "makernote/maker_tables.h"
#include "makernote/note_table.h"

namespace varnel {

std::span<const NoteTag> OlympusEquipmentNoteTags() noexcept { return {}; }
std::span<const NoteTag> OlympusCameraSettingsNoteTags() noexcept { return {}; }

}  // namespace varnel
