#include "data/LevelParser.h"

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

// A number for a float key: integer or decimal literals, finite and within MaxMagnitude.
// Strings and booleans are not numbers and fail the level.
bool readFloat(const JSONValue& value, float& out)
{
    if (value.type != JSONType::Integer && value.type != JSONType::Real)
        return false;
    const float number = value.asFloat();
    if (!(std::fabs(number) <= LevelParser::MaxMagnitude))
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

LevelParser::LevelParser(LevelDescription& description) : level(description)
{
    level = LevelDescription{};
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
    if (code == RacesContext) {
        color = {1.0f, 1.0f, 1.0f, 1.0f};
        grow = strength = linkGrow = 1.0f;
    } else if (isSpaceObject(code)) {
        position = {0.0f, 0.0f};
        color = {0.75f, 0.5f, 0.1f, 1.0f};
        radius = 0.5f;
        rich = 1.0f;
        id = 0;
        startTrees.clear();
    } else if (code == TreesContext) {
        race = 0;
        size = 0.0f;
        dir = {};
        dirGiven = 0;
    } else if (code == WormsContext) {
        position = {0.0f, 0.0f};
        length = 5;
        count = 0;
        startTrees.clear();
    } else {
        count = 0;
    }
    return true;
}

bool LevelParser::objectEnd(const Entry& /*closing*/)
{
    if (context.empty())
        return false;
    return addObject(context.back());
}

bool LevelParser::addObject(int32_t code)
{
    using Kind = LevelDescription::Kind;
    switch (code) {
    case RacesContext:
        if (static_cast<int>(level.races.size()) >= MaxRaces)
            return false;
        level.races.push_back({color, grow, strength, linkGrow});
        return true;
    case TreesContext:
        if (++startTreeCount > MaxStartTrees)
            return false;
        startTrees.push_back({race, size, dir, dirGiven, false});
        return true;
    case PlanetsContext:
        return addSpaceObject(Kind::Planet);
    case BlackHolesContext:
        return addSpaceObject(Kind::BlackHole);
    case StarsContext:
        return addSpaceObject(Kind::Star);
    case WormholesContext:
        return addSpaceObject(Kind::Wormhole);
    case WormholeOutsContext:
        return addSpaceObject(Kind::WormholeOut);
    case WormsContext:
        return addSpaceObject(Kind::Worm);
    default:
        return false; // an object inside a number array
    }
}

bool LevelParser::addSpaceObject(LevelDescription::Kind kind)
{
    if (++objectCount > MaxObjects)
        return false;
    LevelDescription::Object added{kind, position, radius, rich, color, id, length, {}};
    // Only planets have trees; whatever else lists some lists them for nothing.
    if (kind == LevelDescription::Kind::Planet) {
        settleStartTrees();
        added.trees = startTrees;
    }
    level.objects.push_back(std::move(added));
    return true;
}

// The start trees together fill at most the planet's capacity; trees of races not listed
// above the planet are left out.
void LevelParser::settleStartTrees()
{
    float sum = 0.0f;
    for (const LevelDescription::StartTree& start : startTrees)
        sum += start.share;
    if (sum > 1.0f) {
        const float scaleDown = 1.0f / sum;
        for (LevelDescription::StartTree& start : startTrees)
            start.share *= scaleDown;
    }
    for (LevelDescription::StartTree& start : startTrees)
        start.planted = start.race >= 0 && start.race < static_cast<int32_t>(level.races.size());
}

bool LevelParser::value(const std::string& name, const JSONValue& value)
{
    if (context.empty()) {
        LevelDescription::LevelWide& wide = level.wide;
        if (name == "scale")
            return readFloat(value, wide.scale);
        if (name == "rotate")
            return readFloat(value, wide.rotate);
        if (name == "starfield")
            return readInteger(value, wide.starfield) && wide.starfield >= 0 && wide.starfield <= MaxStarfield;
        return false;
    }
    const int32_t code = context.back();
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
    case PositionContext:
        if (count > 1)
            return false;
        (count == 0 ? position.x : position.y) = number;
        break;
    case CameraContext:
        if (count > 1)
            return false;
        (count == 0 ? level.wide.camera.x : level.wide.camera.y) = number;
        break;
    case ColorContext:
        if (count > 3)
            return false;
        color[static_cast<std::size_t>(count)] = number;
        break;
    case DirContext:
        if (count > 1)
            return false;
        (count == 0 ? dir.x : dir.y) = number;
        dirGiven = count + 1;
        break;
    case ForestarContext:
        if (count > 3)
            return false;
        level.wide.forestar[static_cast<std::size_t>(count)] = number;
        break;
    default:
        return false;
    }
    ++count;
    return true;
}

} // namespace verda
