/*
 * Collects the members of the object being read in plain fields and turns them into a world object
 * when that object closes. The context stack holds one code per open array; objects add none, so
 * its top tells what kind of object or number is being read. arrayBegin pushes, objectBegin resets
 * the fields to defaults, value fills them and createObject uses them up. Values at the root are
 * kept until the destructor applies them to the world.
 */
#include "data/LevelParser.h"

#include "core/Angles.h"
#include "core/Random.h"
#include "world/Planet.h"
#include "world/PlanetObject.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/Worm.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace verda {

namespace {


struct ContextName {
    std::string_view name;
    int32_t code;
};

// Only these names open an array; `position` is told apart by where it stands.
constexpr ContextName ContextNames[] = {
    {"races", LevelParser::RacesContext},
    {"planets", LevelParser::PlanetsContext},
    {"blackholes", LevelParser::BlackHolesContext},
    {"color", LevelParser::ColorContext},
    {"position", LevelParser::PositionContext},
    {"trees", LevelParser::TreesContext},
    {"dir", LevelParser::DirContext},
    {"stars", LevelParser::StarsContext},
    {"wormholes", LevelParser::WormholesContext},
    {"wormholeouts", LevelParser::WormholeOutsContext},
    {"forestar", LevelParser::ForestarContext},
    {"worms", LevelParser::WormsContext},
};

// These five kinds share their defaults and the members radius, rich, id and target. Worms stay
// out because they have a length and read their position differently.
bool isSpaceObject(int32_t code)
{
    return code == LevelParser::PlanetsContext || code == LevelParser::BlackHolesContext ||
           code == LevelParser::StarsContext || code == LevelParser::WormholesContext ||
           code == LevelParser::WormholeOutsContext;
}

// A number for a float key: integer or decimal literals, finite. Strings and booleans are
// not numbers and fail the level.
bool readFloat(const JSONValue& value, float& out)
{
    if (value.type != JSONType::Integer && value.type != JSONType::Real)
        return false;
    const float number = value.asFloat();
    // A decimal literal too large for a float becomes infinity and is refused here; out keeps its
    // old value on failure.
    if (!std::isfinite(number))
        return false;
    out = number;
    return true;
}

// A number for an integer key: an integer literal, or a decimal one holding a whole number.
bool readInteger(const JSONValue& value, int32_t& out)
{
    if (value.type == JSONType::Integer) {
        out = value.integer;
        return true;
    }
    // 2147483520 is the largest float below 2^31, so the cast that follows cannot overflow. 3.0 is
    // accepted as 3, while 3.5 fails.
    if (value.type != JSONType::Real || !std::isfinite(value.real) || value.real != std::trunc(value.real) ||
        std::fabs(value.real) > 2147483520.0f)
        return false;
    out = static_cast<int32_t>(value.real);
    return true;
}

} // namespace

// The world is only pointed to and is written to by the destructor, so it must outlive the parser.
LevelParser::LevelParser(World* world) : world(world) {}

LevelParser::~LevelParser()
{
    const Bounds& bounds = world->levelBounds();
    // A level without these members gets the field defaults, such as a zoom of 0.5. Values outside
    // the limits are clamped, not refused: a scale of 5 becomes 2.
    world->setZoom(std::min(std::max(scale, 0.1f), 2.0f));
    world->setCamera({std::min(std::max(cameraStart.x, bounds.minX), bounds.maxX),
                      std::min(std::max(cameraStart.y, bounds.minY), bounds.maxY)});
    world->setRotationSpeed(rotate);
    world->setForestar(forestar);
    world->setStarfield(starfield);
}

bool LevelParser::arrayBegin(const std::string& name)
{
    const auto found = std::find_if(std::begin(ContextNames), std::end(ContextNames),
                                    [&name](const ContextName& entry) { return entry.name == name; });
    if (found == std::end(ContextNames))
        return false;
    int32_t code = found->code;
    // An empty context means that no array is open, so this position belongs to the root and sets
    // the camera, not an object.
    if (code == PositionContext && context.empty())
        code = CameraContext;
    context.push_back(code);
    // count is the index of the next slot to fill, so it must restart with each array of numbers.
    if (code == PositionContext || code == CameraContext || code == ColorContext || code == DirContext ||
        code == ForestarContext || code == WormsContext)
        count = 0;
    return true;
}

bool LevelParser::arrayEnd(const Entry& /*closing*/)
{
    // Uncovers the enclosing array again: once a planet's position closes, its later members are
    // read as planet members.
    if (!context.empty())
        context.pop_back();
    return true;
}

bool LevelParser::objectBegin(const std::string& /*name*/)
{
    if (context.empty())
        return false;
    const int32_t code = context.back();
    // Fields are shared by successive objects, so without these resets a member left out would
    // inherit the value of the object before it.
    if (code == RacesContext) {
        color = {1.0f, 1.0f, 1.0f, 1.0f};
        grow = strength = linkGrow = 1.0f;
    } else if (isSpaceObject(code)) {
        position = {0.0f, 0.0f};
        color = {0.75f, 0.5f, 0.1f, 1.0f};
        radius = 0.5f;
        rich = 1.0f;
        id = 0;
        // Trees gathered for the previous planet must not be planted on this one.
        startTrees.clear();
    } else if (code == TreesContext) {
        // Only tree fields are reset here, since the enclosing planet is still open and its
        // position and radius must survive.
        race = 0;
        size = 0.0f;
        // The default direction is (0, 1) turned by a random angle of up to half a turn either
        // way. The number is drawn even if the tree then gives its own dir, so every start tree
        // advances the random sequence by one step.
        const float angle = randSigned() * Pi;
        dir = {-std::sin(angle), std::cos(angle)};
    } else if (code == WormsContext) {
        position = {0.0f, 0.0f};
        length = 5;
        count = 0;
    } else {
        count = 0;
    }
    return true;
}

bool LevelParser::objectEnd(const Entry& /*closing*/)
{
    if (context.empty())
        return false;
    return createObject(context.back());
}

bool LevelParser::countObject()
{
    // One budget covers all kinds of space objects and worms together: the 1024th passes and the
    // 1025th fails the level. Callers count before they create anything.
    return ++objectCount <= MaxObjects;
}

bool LevelParser::createObject(int32_t code)
{
    switch (code) {
    case RacesContext:
        if (static_cast<int>(races.size()) >= MaxRaces)
            return false;
        // Race receives the inverse of the strength: 4 becomes 0.25. valueInObject admits only
        // positive strengths, and the default is 1, so the division is defined.
        new Race(color, grow, 1.0f / strength, linkGrow);
        return true;
    case PlanetsContext: {
        if (!countObject())
            return false;
        plantStartTrees(new Planet(position, radius, rich));
        return true;
    }
    case TreesContext:
        // This total runs over the whole level, while startTrees holds only the trees of the
        // current planet.
        if (++startTreeCount > MaxStartTrees)
            return false;
        // A tree object closes before the planet around it, so there is no planet to plant it on
        // yet. It waits here until plantStartTrees runs.
        startTrees.push_back({race, size, dir});
        return true;
    case BlackHolesContext:
        if (!countObject())
            return false;
        new BlackHole(position, radius);
        return true;
    case StarsContext:
        if (!countObject())
            return false;
        new Star(position, color, radius);
        return true;
    case WormholesContext:
        if (!countObject())
            return false;
        new Wormhole(position, id, radius);
        return true;
    case WormholeOutsContext:
        if (!countObject())
            return false;
        new WormholeOut(position, id, radius);
        return true;
    case WormsContext:
        if (!countObject())
            return false;
        new Worm(position, length);
        return true;
    default:
        return false; // an object inside a number array
    }
}

// The start trees together fill at most the planet's capacity; trees of races not listed
// above the planet are left out.
void LevelParser::plantStartTrees(Planet* planet)
{
    float sum = 0.0f;
    for (const StartTree& start : startTrees)
        sum += start.size;
    // Sizes are shares of the capacity. Shares of 0.8 and 1.2 add up to 2 and become 0.4 and 0.6;
    // a sum of 1 or less stays as written.
    if (sum > 1.0f) {
        const float scaleDown = 1.0f / sum;
        for (StartTree& start : startTrees)
            start.size *= scaleDown;
    }
    for (const StartTree& start : startTrees) {
        if (start.race < 0 || start.race >= static_cast<int32_t>(races.size()))
            continue;
        createTree(races[static_cast<std::size_t>(start.race)], planet, start.size * planet->capacity, start.dir);
    }
}

bool LevelParser::value(const std::string& name, const JSONValue& value)
{
    if (context.empty()) {
        if (name == "scale")
            return readFloat(value, scale);
        if (name == "rotate")
            return readFloat(value, rotate);
        if (name == "starfield")
            return readInteger(value, starfield) && starfield >= 0 && starfield <= MaxStarfield;
        return false;
    }
    const int32_t code = context.back();
    // Inside lists of objects a value is identified by its name; inside arrays of numbers it has
    // none and only its place counts.
    if (code == RacesContext || isSpaceObject(code) || code == TreesContext || code == WormsContext)
        return valueInObject(code, name, value);
    return valueInArray(code, value);
}

bool LevelParser::valueInObject(int32_t code, const std::string& name, const JSONValue& value)
{
    if (code == RacesContext) {
        if (name == "grow")
            return readFloat(value, grow);
        if (name == "strength")
            return readFloat(value, strength) && strength > 0.0f; // its inverse is the weakness
        if (name == "linkGrow")
            return readFloat(value, linkGrow) && linkGrow >= 0.0f; // links never grow backward
        return false;
    }
    if (code == TreesContext) {
        if (name == "race")
            return readInteger(value, race);
        if (name == "size")
            return readFloat(value, size);
        return false;
    }
    if (code == WormsContext) {
        if (name == "length")
            return readInteger(value, length) && length <= MaxWormLength;
        // Any other member of a worm is the next coordinate of its position; a number
        // straight inside the worm list is not a worm member at all.
        return !name.empty() && valueInArray(PositionContext, value);
    }
    // Accepted for all five kinds, even where createObject has no use for the value: a star may
    // state rich without effect. Colour and position do not come through here as members, because
    // their arrays open a context of their own.
    if (name == "radius")
        return readFloat(value, radius);
    if (name == "rich")
        return readFloat(value, rich);
    // Both names write the same field, so if an object has both, the later one wins.
    if (name == "id" || name == "target")
        return readInteger(value, id);
    return false;
}

// The next number of a number array. A position has two slots, a colour and the central
// star four, a direction two; a number beyond them fails the level.
bool LevelParser::valueInArray(int32_t code, const JSONValue& value)
{
    float number = 0.0f;
    if (!readFloat(value, number))
        return false;
    switch (code) {
    // For position: [3, -2] the first number goes to x and the second to y; a third finds count at
    // 2 and fails.
    case PositionContext:
        if (count > 1)
            return false;
        (count == 0 ? position.x : position.y) = number;
        break;
    case CameraContext:
        if (count > 1)
            return false;
        (count == 0 ? cameraStart.x : cameraStart.y) = number;
        break;
    // Slots not given keep their defaults, so a colour of three numbers leaves the fourth
    // component at 1.
    case ColorContext:
        if (count > 3)
            return false;
        color[static_cast<std::size_t>(count)] = number;
        break;
    case DirContext:
        if (count > 1)
            return false;
        (count == 0 ? dir.x : dir.y) = number;
        break;
    case ForestarContext:
        if (count > 3)
            return false;
        forestar[static_cast<std::size_t>(count)] = number;
        break;
    default:
        return false;
    }
    // Advances only after a number was stored, so count also equals the number of slots filled so
    // far.
    ++count;
    return true;
}

} // namespace verda
