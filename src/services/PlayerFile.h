#pragma once

#include "platform/UserDataFolder.h"

namespace verda {

// The game's one copy of a small file of the player's beside the settings (`File` constructed
// over its path and loaded the first time it is asked for, kept for the game's life).
template <typename File>
File& playerFile(const char* name)
{
    static File* file = [name] {
        auto* created = new File(userDataFolder() + name);
        created->load();
        return created;
    }();
    return *file;
}

} // namespace verda
