/*
 * Registers the chapter under `WorldId` and turns a level choice into a chapter change by the
 * game.
 */
#include "world/World.h"

#include "app/Game.h"
#include "app/Settings.h"

namespace verda {

World::World() : Chapter(WorldId) {}

World::~World() = default;

void World::selectLevel(int /*level*/)
{
    game()->changeChapter(this, true);
}

void World::playFirstUnfinished()
{
    selectLevel(Settings::instance().firstUnfinished());
}

} // namespace verda
