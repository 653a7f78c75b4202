/*
 * Turns a level description into live game objects, races first and then the listed objects in
 * their given order. The pointers from new are dropped here because the objects live on in
 * process-wide lists; Planet's constructor, for one, enters itself in planets. A planet's start
 * trees find their race by its number in races, so the races must exist before the first planet is
 * built.
 */
#include "world/LevelBuilder.h"

#include "core/Angles.h"
#include "core/Random.h"
#include "data/LevelDescription.h"
#include "world/Planet.h"
#include "world/PlanetObject.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/Worm.h"

#include <cmath>
#include <vector>

namespace verda {

namespace {

// Each start tree takes a random direction, given or not, before its planet is made: the
// level's random sequence runs as the file reads, so a level plays the same every time.
std::vector<Vec2> startDirections(const std::vector<LevelDescription::StartTree>& trees)
{
    std::vector<Vec2> directions;
    directions.reserve(trees.size());
    for (const LevelDescription::StartTree& tree : trees) {
        // Angle 0 points up, (0, 1), and a quarter turn gives (-1, 0). With dirGiven 1 just x is
        // replaced, so the result need not have unit length.
        const float angle = randSigned() * Pi;
        Vec2 dir{-std::sin(angle), std::cos(angle)};
        if (tree.dirGiven > 0)
            dir.x = tree.dir.x;
        if (tree.dirGiven > 1)
            dir.y = tree.dir.y;
        directions.push_back(dir);
    }
    return directions;
}

void buildPlanet(const LevelDescription::Object& object)
{
    const std::vector<Vec2> directions = startDirections(object.trees);
    auto* planet = new Planet(object.position, object.radius, object.rich);
    for (std::size_t i = 0; i < object.trees.size(); ++i) {
        // Directions holds an entry for unplanted trees too, so i fits both lists. A share of 0.25
        // on a planet of radius 2, capacity 400, asks for 100.
        const LevelDescription::StartTree& tree = object.trees[i];
        if (tree.planted)
            createTree(races[static_cast<std::size_t>(tree.race)], planet, tree.share * planet->capacity,
                       directions[i]);
    }
}

} // namespace

void buildLevel(const LevelDescription& level)
{
    // Strength goes in as its reciprocal, 2 as 0.5, so it must not be zero.
    for (const LevelDescription::Race& race : level.races)
        new Race(race.color, race.grow, 1.0f / race.strength, race.linkGrow);
    using Kind = LevelDescription::Kind;
    for (const LevelDescription::Object& object : level.objects) {
        switch (object.kind) {
        case Kind::Planet:
            buildPlanet(object);
            break;
        case Kind::BlackHole:
            new BlackHole(object.position, object.radius);
            break;
        case Kind::Star:
            new Star(object.position, object.color, object.radius);
            break;
        case Kind::Wormhole:
            new Wormhole(object.position, object.id, object.radius);
            break;
        case Kind::WormholeOut:
            new WormholeOut(object.position, object.id, object.radius);
            break;
        case Kind::Worm:
            new Worm(object.position, object.length);
            break;
        }
    }
}

} // namespace verda
