/*
 * Grows a link's polyline step by step along its planned legs and takes it back again.
 * Construction claims a landing point, plans the legs and starts the first segment; grow then
 * lengthens the last segment until the final leg ends and arrive joins a tree there. withdraw
 * gives up the hold on the target, and shrink eats the line from its back until the state is
 * LinkDead. cut hands the far part to a second link with its points reversed, so that the same
 * shrink works on it. Each link enters itself in links, and its destructor takes it out.
 */
#include "world/Link.h"

#include "core/Angles.h"
#include "core/ApproxSqrt.h"
#include "core/Random.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

std::vector<Link*> links;
std::vector<Link*> severedPieces;
float linkWobblePhase = 0.0f;

namespace {

constexpr float WobbleAngle = 0.34906584f; // 20 degrees
// Both the length taken per call and the limit below which a piece counts as spent.
constexpr float SeveredRetractStep = 0.05f;

// The unit vector along v, or no vector at all when v has no length.
Vec2 normalizedOrZero(Vec2 v)
{
    // Testing the size before dividing keeps a zero vector from turning into NaN coordinates.
    const float size = verda::length(v);
    return size > 0.0f ? v * (1.0f / size) : Vec2{};
}

Vec2 turned(Vec2 v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

void LinkSegment::append(Vec2 point)
{
    // The three updates belong together: shrink compares boundsPointCount with the point count to
    // decide when the box has become too loose.
    points.push_back(point);
    bounds.widen(point);
    boundsPointCount = static_cast<int>(points.size());
}

void LinkSegment::recomputeBounds()
{
    bounds.reset();
    for (Vec2 point : points)
        bounds.widen(point);
    boundsPointCount = static_cast<int>(points.size());
}

Link::Link(Tree* source, Planet* target) : target(target), source(source), race(source->race)
{
    // The source must already have a crown root, since its start is the foot and its direction the
    // first heading. tip has to be set before startSegment, which puts it down as the first point.
    const Branch& foot = *source->crown.root;
    planRoute(foot.start);
    tip = foot.start;
    heading = foot.direction;
    startSegment(0);
    state = LinkGrowing;
    links.push_back(this);
}

// A piece has no target and no legs; whoever makes it fills in segments and length. Because target
// stays null, withdraw releases no landing point for it.
Link::Link(Race* race, Tree* source, LinkState state) : source(source), race(race), state(state)
{
    links.push_back(this);
}

Link::~Link()
{
    // The last link takes the freed place, so the order of links changes whenever one is
    // destroyed.
    auto found = std::find(links.begin(), links.end(), this);
    if (found != links.end()) {
        *found = links.back();
        links.pop_back();
    }
    for (LinkSegment* segment : segments)
        delete segment;
}

// The route from the tree's foot to the race's landing point on the target, through the
// wormholes that make it shorter.
void Link::planRoute(Vec2 start)
{
    // The direction runs from the planet's centre towards the tree, which asks for a point on the
    // near side. The reference taken here is given back in withdraw.
    const Vec2 landing = target->acquireAnchor(race, start - target->position);
    Wormhole* last = findWormholeRoute(start, landing);
    if (!last) {
        legs.push_back({start, landing, target});
        return;
    }
    // The chain of wormholes runs backwards, so the legs are built from the far end and put in
    // front. For wormholes A then B the list becomes start to A, A's exit to B, B's exit to
    // landing.
    legs.push_back({last->exit->position, landing, target});
    for (Wormhole* w = last; w; w = w->routePrevious) {
        const Vec2 from = w->routePrevious ? w->routePrevious->exit->position : start;
        legs.insert(legs.begin(), LinkLeg{from, w->position, w});
    }
}

void Link::startSegment(int legIndex)
{
    // The segment opens with the current tip. After a full segment this repeats its last point, so
    // the line shows no gap; after a wormhole it is the exit.
    auto* segment = new LinkSegment(legIndex);
    segment->append(tip);
    segments.push_back(segment);
}

void Link::grow(float step)
{
    if (segments.empty())
        return;
    // A segment the drawing can no longer address is continued by a fresh one.
    if (static_cast<int>(segments.back()->points.size()) >= LinkSegment::MaxPoints)
        startSegment(segments.back()->leg);
    LinkSegment& segment = *segments.back();
    const LinkLeg& leg = legs[static_cast<std::size_t>(segment.leg)];
    const Vec2 toEnd = leg.to - tip;
    const float distance = verda::length(toEnd);

    // Within two steps of the end the link jumps there, so it cannot overshoot and circle. The
    // whole distance is counted, which may be up to twice the step.
    if (distance <= 2.0f * step) {
        segment.length += distance;
        length += distance;
        tip = leg.to;
        segment.append(leg.to);
        const std::size_t nextLeg = static_cast<std::size_t>(segment.leg) + 1;
        if (nextLeg < legs.size()) {
            // Into a wormhole: the link goes on from its exit.
            const LinkLeg& next = legs[nextLeg];
            // The hop from entrance to exit adds nothing to the length. The old heading is kept if
            // the next leg has no length.
            tip = next.from;
            const Vec2 along = next.to - next.from;
            if (lengthSquared(along) > 0.0f)
                heading = along * (1.0f / verda::length(along));
            startSegment(static_cast<int>(nextLeg));
        } else {
            arrive();
        }
        return;
    }

    // A slow wobble, fading within four radii of the leg's end.
    linkWobblePhase += step * Pi * 0.5f;
    // One subtraction is enough while step stays below 4, because a step of 4 advances the phase
    // by a full turn.
    if (linkWobblePhase > TwoPi)
        linkWobblePhase -= TwoPi;
    // distance is above zero here, since the jump to the leg's end has caught a zero distance for
    // any step that is not negative.
    const Vec2 toward = toEnd * (1.0f / distance);
    const float fadeRadius = 4.0f * leg.object->radius;
    // With a radius of 10 the fade starts at 40; at distance 20 it is 0.5, so the wobble swings 10
    // degrees at most. A zero radius leaves it at full strength instead of dividing by zero.
    const float fade = fadeRadius > 0.0f ? std::min(distance / fadeRadius, 1.0f) : 1.0f;
    const float wobble = std::sin(linkWobblePhase) * WobbleAngle * fade;
    // Only half the wanted direction is added, so the link turns gradually. Heading (1, 0) with
    // the end towards (0, 1) and no wobble gives (1, 0.5), a turn of about 27 degrees.
    heading = normalizedOrZero(heading + turned(toward, wobble) * 0.5f);

    // Steer round every object near the new point.
    Vec2 point = tip + heading * step;
    bool pushed = false;
    for (const PlanetObject* object : planetObjects) {
        const Vec2 away = point - object->position;
        const float gap = verda::length(away);
        const float reach = 2.0f * object->radius;
        // Written as negations so that a NaN gap is skipped too. What passes has a gap and a reach
        // above zero, as the divisions below need.
        if (!(gap <= reach) || !(gap > 0.0f))
            continue;
        // The push grows linearly from nothing at the reach to nearly a full step at the centre.
        // With reach 20, gap 15 and step 1 it is 0.25, or 0.3125 after the factor for other
        // objects.
        const float push = (reach - gap) / reach * step;
        const Vec2 out = away * (1.0f / gap);
        if (object == leg.object) {
            // Heading straight at the landing point: no push; passing along: slide round.
            // A wormhole's landing point is its centre, and the way in is never pushed.
            const Vec2 landing = leg.to - object->position;
            // The cosine between heading and the outward direction of the landing point, plus 0.5.
            // Flying straight in gives -0.5, cut to 0; passing at a right angle gives 0.5; flying
            // outward gives 1.5.
            const float slide = lengthSquared(landing) > 0.0f
                                    ? std::max(dot(heading, landing * (1.0f / verda::length(landing))) + 0.5f, 0.0f)
                                    : 0.0f;
            point += out * (slide * push);
        } else {
            point += out * (push * 1.25f);
        }
        pushed = true;
    }
    if (!pushed) {
        const float moved = verda::length(point - tip);
        segment.length += moved;
        length += moved;
        tip = point;
    } else {
        // The pushes change the direction only: the deflected way is scaled back to exactly one
        // step, so points stay evenly spaced near objects.
        const Vec2 deflected = point - tip;
        if (lengthSquared(deflected) > 0.0f)
            heading = deflected * (1.0f / verda::length(deflected));
        segment.length += step;
        length += step;
        tip += heading * step;
    }
    segment.append(tip);
}

// Joins the race's tree on the target planet, or plants one at the landing point.
void Link::arrive()
{
    state = LinkConnected;
    targetTree = target->treeOf(race);
    if (!targetTree) {
        // The new tree leans at a random angle measured from straight up, where angle 0 gives (0,
        // 1).
        const float angle = randSigned() * Pi;
        targetTree = createTree(race, target, 0.0f, {-std::sin(angle), std::cos(angle)});
    }
    // withdraw undoes this entry through removeIncoming, so the two have to stay paired.
    targetTree->incoming.push_back(this);
}

void Link::withdraw()
{
    // A second call returns here, so the landing point's reference is given back just once.
    if (state == LinkWithdrawing || state == LinkDead)
        return;
    if (target) {
        target->releaseAnchor(race);
        target = nullptr;
    }
    if (targetTree) {
        targetTree->removeIncoming(this);
        targetTree = nullptr;
    }
    state = LinkWithdrawing;
}

void Link::shrink(float step)
{
    if (segments.empty()) {
        state = LinkDead;
        return;
    }
    LinkSegment* segment = segments.back();
    // The full step is booked at once, before the loop works out which points it removes.
    segment->length -= step;
    length -= step;
    for (;;) {
        std::vector<Vec2>& points = segment->points;
        if (points.size() < 2) {
            // The rest of the step is not taken from the segment before.
            delete segment;
            segments.pop_back();
            if (segments.empty())
                state = LinkDead;
            return;
        }
        Vec2& last = points.back();
        const Vec2 before = points[points.size() - 2];
        const float gap = verda::length(last - before);
        // Whole points go while the step covers their gap, then the end moves back by the
        // remainder. With last gaps of 1 and 0.3 and a step of 0.5, the last point goes and the
        // next moves back 0.2.
        if (step < gap) {
            last -= (last - before) * (step / gap);
            // The moved point must reach the drawing again.
            segment->uploadedPointCount = std::min(segment->uploadedPointCount, static_cast<int>(points.size()) - 1);
            return;
        }
        points.pop_back();
        step -= gap;
        segment->uploadedPointCount = std::min(segment->uploadedPointCount, static_cast<int>(points.size()));
        // The box is refitted only after more than 10 points have gone. Until then it is merely
        // larger than needed, which costs hit tests some time but misses nothing.
        if (segment->boundsPointCount - static_cast<int>(points.size()) > 10)
            segment->recomputeBounds();
    }
}

// Grown legs count with their real, wobbling length, the others as straight lines. With legs of 10
// and 20, the first grown to 11 and the second to 5 with 16 still to go, the result is 32.
float Link::routeLength() const
{
    float total = 0.0f;
    const int lastLeg = segments.empty() ? -1 : segments.back()->leg;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const LinkLeg& leg = legs[i];
        bool reached = false;
        // Several segments can belong to one leg, because a full segment is continued by another,
        // so the search does not stop at the first.
        for (const LinkSegment* segment : segments) {
            if (segment->leg == static_cast<int>(i)) {
                total += segment->length;
                reached = true;
            }
        }
        if (!reached)
            total += verda::length(leg.to - leg.from);
        else if (static_cast<int>(i) == lastLeg && !segments.back()->points.empty())
            total += verda::length(leg.to - segments.back()->points.back());
    }
    return total;
}

void Link::reportAbandoned()
{
    // withdraw clears target, so an abandoned journey has to be reported before the link
    // withdraws.
    if (!target)
        return;
    plannedLength = routeLength();
    source->planet->recordAbandoned(plannedLength, race, target);
    target->recordAbandoned(plannedLength, race, source->planet);
}

bool Link::cut(int segment, int point)
{
    // A severed piece has no source and cannot be cut again.
    if (!source || segment < 0 || segment >= static_cast<int>(segments.size()))
        return false;
    LinkSegment* kept = segments[static_cast<std::size_t>(segment)];
    const int pointCount = static_cast<int>(kept->points.size());
    if (point < 0 || point >= pointCount)
        return false;
    // Nothing lies beyond the last point, so no piece is made.
    if (segment == static_cast<int>(segments.size()) - 1 && point == pointCount - 1) {
        withdraw();
        return true;
    }

    // The far part retracts into the tree it feeds, or on its own when it feeds none.
    Link* piece = targetTree ? targetTree->adoptPiece() : new Link(race, nullptr, LinkSevered);
    // Segments are copied last to first with their points reversed. The piece's back end then lies
    // at the cut, and shrink retracts it from there towards the far end.
    for (int j = static_cast<int>(segments.size()) - 1; j > segment; --j) {
        const LinkSegment* whole = segments[static_cast<std::size_t>(j)];
        auto* copy = new LinkSegment(whole->leg);
        for (auto p = whole->points.rbegin(); p != whole->points.rend(); ++p)
            copy->append(*p);
        copy->length = whole->length;
        piece->segments.push_back(copy);
        piece->length += whole->length;
        length -= whole->length;
    }
    auto* part = new LinkSegment(kept->leg);
    // Both parts keep the cut point. Of points 0 to 4 cut at 2, the piece gets 4, 3, 2 and this
    // link keeps 0, 1, 2.
    for (int j = pointCount - 1; j >= point; --j) {
        const Vec2 p = kept->points[static_cast<std::size_t>(j)];
        if (!part->points.empty())
            part->length += verda::length(p - part->points.back());
        part->append(p);
    }
    piece->segments.push_back(part);
    piece->length += part->length;
    kept->points.resize(static_cast<std::size_t>(point) + 1);
    kept->uploadedPointCount = std::min(kept->uploadedPointCount, point + 1);
    kept->length -= part->length;
    length -= part->length;
    for (std::size_t j = static_cast<std::size_t>(segment) + 1; j < segments.size(); ++j)
        delete segments[j];
    segments.resize(static_cast<std::size_t>(segment) + 1);

    if (piece->state == LinkSevered)
        severedPieces.push_back(piece);
    // Comes last because it clears targetTree, which was needed above to choose who takes the
    // piece.
    withdraw();
    return true;
}

void retractSeveredPieces()
{
    for (std::size_t i = 0; i < severedPieces.size();) {
        Link* piece = severedPieces[i];
        if (piece->state == LinkDead || piece->length < SeveredRetractStep) {
            // The last piece moves into the free place and i stays put, so that piece is handled
            // in this pass too.
            severedPieces[i] = severedPieces.back();
            severedPieces.pop_back();
            delete piece;
        } else {
            piece->shrink(SeveredRetractStep);
            ++i;
        }
    }
}

void clearSeveredPieces()
{
    // The destructor changes links but not severedPieces, so this loop's list holds still.
    for (Link* piece : severedPieces)
        delete piece;
    severedPieces.clear();
}

void forEachLinkNear(Vec2 point, float radius, LinkHitCallback callback, void* context)
{
    // Links made by the callbacks (cut-off pieces) are not visited.
    const std::size_t count = links.size();
    // The size is checked again each time round, since a callback may destroy links and shorten
    // the list.
    for (std::size_t i = 0; i < count && i < links.size(); ++i) {
        Link& link = *links[i];
        int hitSegment = -1;
        int hitPoint = -1;
        for (std::size_t s = 0; s < link.segments.size() && hitSegment < 0; ++s) {
            const LinkSegment& segment = *link.segments[s];
            if (!segment.bounds.contains(point, radius))
                continue;
            const std::vector<Vec2>& points = segment.points;
            for (std::size_t j = 0; j + 1 < points.size(); ++j) {
                const Vec2 a = points[j];
                const Vec2 b = points[j + 1];
                const Vec2 along = b - a;
                // Near the first end the hit is j; near the second end or beside the stretch it is
                // j + 1. With a (0, 0), b (10, 0), radius 2 and the point (4, 1), the dot products
                // are 40 and -60 and the distance is 10 / 10 = 1, so j + 1 is hit. Two equal
                // points fail the dot test before the division.
                if (verda::length(point - a) < radius) {
                    hitPoint = static_cast<int>(j);
                } else if (verda::length(point - b) < radius ||
                           (dot(along, point - a) >= 0.0f && dot(along, point - b) < 0.0f &&
                            std::fabs(cross(along, point - a)) / approxSqrt(lengthSquared(along)) < radius)) {
                    hitPoint = static_cast<int>(j) + 1;
                }
                if (hitPoint >= 0) {
                    hitSegment = static_cast<int>(s);
                    break;
                }
            }
        }
        if (hitSegment >= 0 && !callback(link, hitSegment, hitPoint, context))
            return;
    }
}

} // namespace verda
