/*
 * Builds a level into the process-wide lists and moves it on in fixed steps, however long the
 * frames are. loadLevelText() empties those lists, then parses, builds, measures the bounds and
 * sets up the opponent, in an order where later stages use what earlier ones made. advance() turns
 * frame time into calls of step(), and result() judges the level by which races still have trees.
 */
#include "simulation/Simulation.h"

#include "data/LevelDescription.h"
#include "data/LevelParser.h"
#include "world/LevelBuilder.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/Worm.h"

#include <algorithm>

namespace verda {

namespace {

LevelStartView startViewOf(const LevelDescription::LevelWide& wide, const Bounds& bounds)
{
    LevelStartView view;
    view.zoom = std::min(std::max(wide.scale, 0.1f), 2.0f);
    // Unlike std::clamp, this stays defined when a minimum exceeds its maximum; the maximum then
    // wins.
    view.camera = {std::min(std::max(wide.camera.x, bounds.minX), bounds.maxX),
                   std::min(std::max(wide.camera.y, bounds.minY), bounds.maxY)};
    view.rotationSpeed = wide.rotate;
    view.forestar = wide.forestar;
    view.starfield = wide.starfield;
    return view;
}

} // namespace

Simulation::~Simulation()
{
    clearLevel();
}

bool Simulation::loadLevelText(const char* text, const StartViewTaker& takeStartView)
{
    clearLevel();
    LevelDescription level;
    const bool parsed = LevelParser(level).parse(text);
    if (!level.races.empty())
        level.races.front().grow *= playerProduction;
    buildLevel(level);
    if (parsed)
        for (const PlanetObject* object : planetObjects) {
            bounds.minX = std::min(bounds.minX, object->position.x - object->radius);
            bounds.minY = std::min(bounds.minY, object->position.y - object->radius);
            bounds.maxX = std::max(bounds.maxX, object->position.x + object->radius);
            bounds.maxY = std::max(bounds.maxY, object->position.y + object->radius);
        }
    // Taken whether the file parsed or not (the bounds of a level that did not stay empty).
    start = startViewOf(level.wide, bounds);
    if (takeStartView)
        takeStartView(start);
    // playerRace is still null here, so result() stays Undecided for a level that did not parse.
    if (!parsed)
        return false;
    // The central star is an obstacle links and worms avoid; it is not part of the bounds.
    if (start.forestar[3] > 0.0f)
        new PlanetObject({0.0f, 0.0f}, 0.3f * start.forestar[3]);
    pairWormholes();
    buildReachTables();
    opponent.clear();
    for (std::size_t i = 1; i < races.size(); ++i)
        opponent.add(new AIPlayer(static_cast<int>(i)));
    for (Worm* worm : worms)
        worm->setup(bounds);
    // The player's race is the level's first; a level built headless plays out as well.
    playerRace = races.empty() ? nullptr : races.front();
    return true;
}

void Simulation::clearLevel()
{
    // The searches stop before the objects and races are deleted, and playerRace is cleared so
    // that it never points to a deleted race.
    opponent.suspend();
    playerRace = nullptr;
    stepsThisLevel = 0;
    clearWorms();
    clearPlanetObjects();
    clearSeveredPieces();
    while (!races.empty()) {
        delete races.back();
        races.pop_back();
    }
    bounds.reset();
}

int Simulation::advance(int dt)
{
    // With 15 ms carried in, a dt of 33 makes 48: two steps run and 8 ms are kept. A total below
    // 20 is only carried on.
    const int total = dt + remainder;
    const int steps = total / StepMilliseconds;
    remainder = total - steps * StepMilliseconds;
    if (steps <= 0)
        return 0;
    for (int i = 0; i < steps; ++i)
        step();
    opponent.tick();
    for (Worm* worm : worms)
        worm->update(total);
    return total;
}

void Simulation::step()
{
    ++stepsThisLevel;
    ++allSteps;
    // The size is read again on each pass, so the loop stays valid if produce() adds a tree to the
    // planet. All trees produce before the first planet updates.
    for (Planet* planet : planets)
        for (std::size_t i = 0; i < planet->trees.size(); ++i)
            planet->trees[i]->produce();
    for (Planet* planet : planets)
        planet->update();
    retractSeveredPieces();
}

LevelResult Simulation::result() const
{
    if (!playerRace)
        return LevelResult::Undecided;
    // Tested before the other races, so a level where no race has a tree left is lost, not won.
    if (playerRace->trees.empty())
        return LevelResult::Lost;
    for (const Race* race : races)
        if (race != playerRace && !race->trees.empty())
            return LevelResult::Undecided;
    return LevelResult::Won;
}

} // namespace verda
