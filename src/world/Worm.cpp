/*
 * Moves creatures over the level along a random spline and lets them cut links on the way. Random
 * waypoints become control points, these give the coefficients of a cubic piece, and points on it
 * become the target the head steers to. Each update moves the head, drags the body after it and
 * then looks for links to bite; a bite recolours the body and can lengthen it. setup() has to run
 * before the first update(), since it fills the control points and the target.
 */
#include "world/Worm.h"

#include "core/ApproxSqrt.h"
#include "core/Random.h"
#include "world/Link.h"
#include "world/PlanetObject.h"
#include "world/Race.h"

#include <algorithm>
#include <cmath>

namespace verda {

std::vector<Worm*> worms;

namespace {

constexpr Color StartColor{0.7f, 0.7f, 0.7f, 1.0f};
// A roam area too small for the path's rules, or covered by objects, could never satisfy
// them; after this many draws the worm takes the last point drawn.
constexpr int MaxTries = 100;

Vec2 approxNormalized(Vec2 v)
{
    return v * (1.0f / approxSqrt(lengthSquared(v)));
}

Color mix(const Color& tint, const Color& base)
{
    Color out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.33f * tint[i] + 0.67f * base[i];
    return out;
}

// The link is read again after cut() for its race's colour, so cut() has to leave both alive.
bool biteLink(Link& link, int segment, int point, void* context)
{
    link.cut(segment, point);
    static_cast<Worm*>(context)->bite(link.race->color);
    return true;
}

} // namespace

Worm::Worm(Vec2 position, int length)
{
    // With at least 3 segments, the division by the count less one in moveBody() and
    // segmentRadius() never meets zero.
    const int count = length >= 4 ? length : 3;
    segments.assign(static_cast<std::size_t>(count), WormSegment{position, StartColor});
    // clearWorms() deletes what this list holds, so a worm has to be created with new.
    worms.push_back(this);
}

bool Worm::inside(Vec2 point) const
{
    for (const PlanetObject* object : planetObjects) {
        const float clearance = 1.5f * object->radius;
        if (clearance * clearance > lengthSquared(point - object->position))
            return true;
    }
    return false;
}

// A uniform point of the roam area; the first draw gives y.
Vec2 Worm::randomPoint() const
{
    const float across = randSigned();
    const float along = randSigned();
    const float y = (roam.minY + roam.maxY) / 2.0f + (roam.maxY - roam.minY) * across * 0.5f;
    const float x = (roam.minX + roam.maxX) / 2.0f + (roam.maxX - roam.minX) * along * 0.5f;
    return {x, y};
}

Vec2 Worm::pickWaypoint() const
{
    Vec2 point = randomPoint();
    for (int tries = 1; tries < MaxTries && inside(point); ++tries)
        point = randomPoint();
    return point;
}

// A point at least 2 away from the end of the current piece, not turning back sharply.
Vec2 Worm::pickNextWaypoint() const
{
    const Vec2 from = controlPoints[2];
    const Vec2 heading = approxNormalized(controlPoints[2] - controlPoints[1]);
    Vec2 point;
    for (int tries = 0; tries < MaxTries; ++tries) {
        point = randomPoint();
        const float distance = approxSqrt(lengthSquared(point - from));
        // The distance test comes first, so the division after it never sees a tiny distance. The
        // limit of -0.7 allows turns of up to about 134 degrees from the heading.
        if (distance >= 2.0f && dot((point - from) * (1.0f / distance), heading) >= -0.7f && !inside(point))
            break;
    }
    return point;
}

// The uniform cubic B-spline piece from controlPoints[1] to [2], so pieces join smoothly.
void Worm::setupPiece()
{
    const Vec2* p = controlPoints;
    coefficients[0] = (p[0] + p[1] * 4.0f + p[2]) * (1.0f / 6.0f);
    coefficients[1] = (p[2] - p[0]) * 0.5f;
    coefficients[2] = (p[0] - p[1] * 2.0f + p[2]) * 0.5f;
    coefficients[3] = (p[3] - p[0] + (p[1] - p[2]) * 3.0f) * (1.0f / 6.0f);
    t = 0.0f;
    // A longer piece gets smaller steps: control points 4 apart give about 0.25, so t takes
    // roughly 0.25, 0.5 and 0.75 before the next piece begins.
    step = 1.0f / approxSqrt(lengthSquared(p[2] - p[1]));
}

void Worm::setup(const Bounds& area)
{
    roam = area;
    // pickNextWaypoint() reads controlPoints[1] and [2], so both have to be set before it is
    // called.
    controlPoints[0] = controlPoints[1] = segments.front().position;
    controlPoints[2] = pickWaypoint();
    controlPoints[3] = pickNextWaypoint();
    setupPiece();
    advanceTarget();
    lastBite = target;
}

Vec2 Worm::nextPathPoint()
{
    t += step;
    // The shift comes before the new draw, which continues from the new [2]. The new piece at t =
    // 0 is the point where the old one ended at t = 1, so the path does not jump.
    if (t >= 1.0f) {
        controlPoints[0] = controlPoints[1];
        controlPoints[1] = controlPoints[2];
        controlPoints[2] = controlPoints[3];
        controlPoints[3] = pickNextWaypoint();
        setupPiece();
    }
    const Vec2* c = coefficients;
    return c[0] + (c[1] + (c[2] + c[3] * t) * t) * t;
}

void Worm::advanceTarget()
{
    Vec2 point = nextPathPoint();
    for (int tries = 1; tries < MaxTries && inside(point); ++tries)
        point = nextPathPoint();
    target = point;
}

void Worm::update(int dt)
{
    pulse += static_cast<float>(dt) * 0.025f;
    if (pulse > 100.0f)
        pulse -= 200.0f;

    Vec2& head = segments.front().position;
    if (lengthSquared(target - head) < 0.25f)
        advanceTarget();

    // Half a world unit per second toward the target, pushed out round every object.
    const float distance = static_cast<float>(dt) * 0.5f * 0.001f;
    Vec2 point = head + approxNormalized(target - head) * distance;
    bool pushed = false;
    for (const PlanetObject* object : planetObjects) {
        const Vec2 away = point - object->position;
        const float gap = approxSqrt(lengthSquared(away));
        const float reach = (object->radius + 0.2f) * 2.0f;
        if (gap <= reach && reach > 0.0f) {
            // The push grows as the gap closes: radius 0.3 gives a reach of 1, and at a gap of 0.5
            // the push is as long as the step itself.
            point += away * (1.0f / gap) * ((reach - gap) / reach * distance * 2.0f);
            pushed = true;
        }
    }
    // Pushes only change the direction; scaling back to distance keeps the speed steady, about
    // 0.01 units in 20 ms.
    if (pushed)
        point = head + approxNormalized(point - head) * distance;
    head = point;

    moveBody();

    if (lengthSquared(head - lastBite) > 0.01f) {
        lastBite = head;
        // A bite can add a segment and so move the vector's storage. head is a reference into it
        // and must not be used after this call.
        forEachLinkNear(lastBite, 0.1f, biteLink, this);
    }
}

// Each segment keeps within touching distance of the one before; the tail is half as wide
// as the head.
void Worm::moveBody()
{
    const std::size_t count = segments.size();
    const float shrink = std::pow(0.5f, 1.0f / static_cast<float>(count - 1));
    float width = 0.1f;
    bounds.reset();
    for (std::size_t i = 1; i < count; ++i) {
        const float nextWidth = width * shrink;
        const float touching = width + nextWidth;
        const Vec2 previous = segments[i - 1].position;
        const Vec2 offset = segments[i].position - previous;
        const float gap = approxSqrt(lengthSquared(offset));
        // Segments are pulled but not pushed away: min() keeps a gap that is already shorter than
        // touching. Going from head to tail lets each one follow the place its predecessor has
        // just taken.
        segments[i].position = previous + offset * (1.0f / gap) * std::min(touching, gap);
        width = nextWidth;
        bounds.widen(segments[i].position);
    }
    bounds.minX -= 0.1f;
    bounds.minY -= 0.1f;
    bounds.maxX += 0.1f;
    bounds.maxY += 0.1f;
}

float Worm::segmentRadius(int i) const
{
    const float shrink = std::pow(0.5f, 1.0f / static_cast<float>(segments.size() - 1));
    return 0.1f * std::pow(shrink, static_cast<float>(i));
}

void Worm::bite(const Color& color)
{
    ++bites;
    segments.front().color = mix(color, segments.front().color);
    if (bites > 2) {
        bites = 0;
        // At MaxSegments the body stops growing, but the colours still move. The loop runs from
        // the tail so that each segment mixes in its neighbour's colour before that neighbour
        // changes.
        if (static_cast<int>(segments.size()) < MaxSegments)
            segments.push_back(segments.back());
        // The colours move one step down the body.
        for (std::size_t k = segments.size() - 1; k >= 1; --k)
            segments[k].color = mix(segments[k].color, segments[k - 1].color);
        segments.front().color = mix(color, segments.front().color);
    }
    pulse = 0.0f;
}

void clearWorms()
{
    while (!worms.empty()) {
        Worm* worm = worms.back();
        worms.pop_back();
        delete worm;
    }
}

} // namespace verda
