// The world chapter's frame: the view, every object by kind, trees and links from their
// meshes, the title and the ripples, then the frame chain's composite; and what is drawn over
// it: the drag feedback and the tutorial's praise words.
#include "render/Render.h"

#include "render/GlowingText.h"
#include "render/LinkMesh.h"
#include "render/MeshVertexLayout.h"
#include "render/TreeMesh.h"
#include "render/WorldObjectDrawing.h"
#include "services/Chapter.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/Worm.h"

#include <GLES2/gl2.h>

namespace verda {

namespace {

// Serves both wormhole lists, entrances and exits. The caller must have bound the wormhole program
// and set its time and transform, since drawWormhole adds just the phase and the disc.
template <typename List>
void drawWormholes(Render& render, const List& wormholes)
{
    for (PlanetObject* wormhole : wormholes)
        drawWormhole(render, *wormhole);
}

void drawTrees(Render& render)
{
    const ShaderProgram& program = render.programs().useProgram(Program::Tree);
    program.setTransform(render.view().worldMatrix());
    program.setTime(render.clocks().slowPhase());
    // Half a pixel of the scene buffer, expressed in world units, so it has to be derived again
    // whenever the zoom or the buffer height changes.
    const float minHalfWidth = halfPixelInWorldUnits(render.view().zoom(), render.targets().sceneFbo().height);
    program.setNamed("minHalfWidth", minHalfWidth);
    for (Planet* planet : planets) {
        for (Tree* tree : planet->trees) {
            // The seed offsets the running clock, so trees with different seeds are at different
            // points of the animation at the same moment.
            program.setIndex(static_cast<float>(tree->seed) + render.clocks().clock());
            program.setColor(tree->race->color);
            drawBranches(render, tree->crown);
            // The rootage lies inside its planet: drawn only when the planet is.
            if (planet->visible) {
                // The rootage is drawn with a time of -1 in place of the phase. The phase must be
                // put back afterwards, because the next tree's crown is drawn without setting it.
                program.setTime(-1.0f);
                drawBranches(render, tree->rootage);
                program.setTime(render.clocks().slowPhase());
            }
        }
    }
}

void drawLinks(Render& render)
{
    const ShaderProgram& program = render.programs().useProgram(Program::Link);
    program.setTransform(render.view().worldMatrix());
    program.setTime(render.clocks().clock());
    const float minHalfWidth = halfPixelInWorldUnits(render.view().zoom(), render.targets().sceneFbo().height);
    program.setNamed("minHalfWidth", minHalfWidth);
    // Remembers the last race so that a run of links of one race sets the colour once: races A, A,
    // B, A give three setColor calls. A link without a race sets none and makes the next one with
    // a race set it again.
    const Race* colored = nullptr;
    for (Link* link : links) {
        if (link->race != colored) {
            colored = link->race;
            if (colored)
                program.setColor(colored->color);
        }
        drawLink(render, *link);
    }
}

} // namespace

// Draws one frame in a fixed order. The view comes first, since culling and matrices read it;
// planets come before trees, because drawPlanet records the visible flag by which drawTrees
// decides on a rootage. The scene's ripples pointer must be valid on every call that gets past the
// initialized test.
void Render::drawWorld(const WorldScene& scene, FBO* target, int dt)
{
    // A renderer whose GPU side was never built (a headless world) draws nothing.
    if (!initialized)
        return;
    if (target == &frameTargets.snapshotFbo())
        snapshotHeld = true;
    worldView.set(scene.camera, scene.zoom, scene.rotation);
    beginFrame(worldView.camera(), dt);

    if (!planets.empty()) {
        const ShaderProgram& program = shaderLibrary.useProgram(Program::Planet);
        program.setSampler(ShaderProgram::Tex0, 0);
        program.setSampler(ShaderProgram::Tex1, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, glow.id);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, frameTargets.noiseFbo().texture);
        for (Planet* planet : planets)
            verda::drawPlanet(*this, *planet);
        // Makes unit 0 active again, so that the later glBindTexture for the black holes lands on
        // the unit their sampler reads.
        glActiveTexture(GL_TEXTURE0);
        passProfile.mark("planets");
    }
    if (!blackHoles.empty()) {
        const ShaderProgram& program = shaderLibrary.useProgram(Program::Blackhole);
        program.setSampler(ShaderProgram::Tex0, 0);
        program.setTime(animationClocks.slowPhase());
        // Bound again here because the planet pass, which also binds it, is skipped when there are
        // no planets.
        glBindTexture(GL_TEXTURE_2D, glow.id);
        for (BlackHole* hole : blackHoles)
            drawBlackHole(*this, *hole);
    }
    if (!verda::stars.empty()) {
        shaderLibrary.useProgram(Program::Star);
        for (Star* star : verda::stars)
            drawStar(*this, *star);
    }
    if (!wormholes.empty()) {
        const ShaderProgram& program = shaderLibrary.useProgram(Program::Wormhole);
        program.setTime(animationClocks.midPhase());
        program.setTransform(worldView.worldMatrix());
        drawWormholes(*this, wormholes);
    }
    if (!wormholeOuts.empty()) {
        // Exits turn the other way.
        const ShaderProgram& program = shaderLibrary.useProgram(Program::Wormhole);
        program.setTime(-animationClocks.midPhase());
        // Set again although the program is the same: the entrance pass may have been skipped for
        // an empty list.
        program.setTransform(worldView.worldMatrix());
        drawWormholes(*this, wormholeOuts);
    }
    if (!worms.empty()) {
        shaderLibrary.useProgram(Program::Worm);
        for (const Worm* worm : worms)
            drawWorm(*this, *worm);
    }
    passProfile.mark("stars, black holes, wormholes, worms");

    // Trees and links are opaque.
    glDisable(GL_BLEND);
    if (!planets.empty())
        drawTrees(*this);
    passProfile.mark("trees");
    if (!links.empty())
        drawLinks(*this);
    passProfile.mark("links");
    // From here on drawing is additive: each colour is scaled by its alpha and added to the scene,
    // so the title and ripples can only brighten it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    const Color& titleColor = scene.titleColor;
    // At zero alpha the title is never dereferenced, so it may be null only while it is fully
    // transparent.
    if (titleColor[3] > 0.0f) {
        // Placed as the menus are, in their 16:9 layout scaled to the screen.
        const float scale = Chapter::layoutScale(worldView.aspect());
        const ShaderProgram& font = shaderLibrary.useProgram(Program::Font);
        font.setTransform(Mat4::chapterProjection(worldView.aspect()) * Mat4::scaling(scale, scale, scale));
        font.setSampler(ShaderProgram::Tex0, 0);
        font.setColor(titleColor);
        constexpr float Size = 0.21f;
        const std::string& title = *scene.title;
        // Starts half the scaled width left of centre: a title measuring 6 at size 1 starts at x =
        // -0.63.
        titleFace.drawTextAt(-titleFace.measure(title) * Size * 0.5f, 0.79f, Size, title);
    }

    drawRipples(*scene.ripples, dt);
    passProfile.mark("title, ripples");

    glDisable(GL_BLEND);
    endFrame(target, scene.forestar);
}

void Render::drawRipples(std::vector<Ripple>& ripples, int dt)
{
    const std::array<float, 4> color = {0.1f, 0.085f, 0.075f, 1.0f};
    const float zoom = worldView.zoom();
    std::size_t i = 0;
    while (i < ripples.size()) {
        Ripple& ripple = ripples[i];
        // dt is in milliseconds and age in seconds: a 16 ms frame adds 0.016.
        ripple.age += static_cast<float>(dt) * 0.001f;
        if (ripple.age > 1.0f) {
            // Overwrites the expired ripple with the last one and stays at the same index, so the
            // moved ripple is still aged and drawn in this frame. The order of the list is not
            // kept.
            ripple = ripples.back();
            ripples.pop_back();
            continue;
        }
        // The screen matrix leaves out the zoom's scale, so the position is multiplied by it here;
        // the ring lands on its world point without being scaled by the zoom.
        sharedGeometry.drawRipple(worldView.screenMatrix(), {ripple.x * zoom, ripple.y * zoom}, ripple.age, color);
        ++i;
    }
}

// Relies on the view left by the last drawWorld, and is therefore called after it.
void Render::drawDragFeedback(const Planet* source, const Planet* target, int gestureMode, Vec2 pointer,
                              const MoveColours& colours)
{
    if (!source || !initialized)
        return;
    const Mat4& matrix = worldView.worldMatrix();
    shaderLibrary.useProgram(Program::Std).setTransform(matrix);
    // Dividing by the zoom keeps the stroke equally thick on screen: 0.1 world units at zoom 0.5,
    // 0.2 at zoom 0.25.
    const float t = 0.05f / worldView.zoom();
    Color sourceColor = {1.0f, 1.0f, 1.0f, 1.0f};
    const Vec2 toPointer = pointer - source->position;
    const float distance = length(toPointer);
    // While the pointer is on the source or within t of its rim there is no arrow, just the
    // outline. The test also keeps the division by distance below away from zero.
    if (distance > source->radius + t) {
        // The point of the rim facing the pointer: with radius 2 and distance 5, the tail lies 0.4
        // of the way along.
        const Vec2 tail = source->position + toPointer * (source->radius / distance);
        bool circleTarget = false;
        switch (gestureMode) {
        case GestureIdle:
            // Leaves the whole function, so the source gets no outline either.
            return;
        case GestureDragging:
            sharedGeometry.drawArrow(matrix, t, tail, pointer, {0.7f, 0.7f, 0.7f, 1.0f});
            break;
        case GestureLinkTarget:
            sourceColor = colours.grow;
            sharedGeometry.drawArrow(matrix, 2.0f * t, tail, pointer, sourceColor);
            circleTarget = true;
            break;
        case GestureCut:
            sourceColor = colours.cut;
            sharedGeometry.drawLineWithCross(matrix, 1.5f * t, tail, pointer, sourceColor);
            circleTarget = true;
            break;
        // Panning and pinching draw no arrow and leave the source's outline white.
        default:
            break;
        }
        if (circleTarget && target)
            sharedGeometry.drawCircleOutline(matrix, target->radius, target->position, sourceColor);
    }
    sharedGeometry.drawCircleOutline(matrix, source->radius, source->position, sourceColor);
}

void Render::drawHintLabels(std::vector<HintLabel>& labels, int dt)
{
    if (labels.empty())
        return;
    const ShaderProgram& font = shaderLibrary.useProgram(Program::Font);
    // The projection alone, with no camera, zoom or rotation: the anchor below applies those
    // itself, so the text stays upright.
    font.setTransform(Mat4::chapterProjection(worldView.aspect()));
    font.setSampler(ShaderProgram::Tex0, 0);
    std::size_t i = 0;
    while (i < labels.size()) {
        HintLabel& label = labels[i];
        // One unit of age lasts 400 ms, so a label passes 3 and is removed after about 1.2 s.
        label.age += static_cast<float>(dt) * 0.0025f;
        if (label.age > 3.0f) {
            label = labels.back();
            labels.pop_back();
            continue;
        }
        // It grows and brightens for 0.4 s, then keeps growing while it fades for 0.8 s.
        const float size = label.age * 0.1f;
        // Alpha rises to 1 at age 1, then falls by half a unit per unit of age: 0.5 at age 2, 0 at
        // age 3.
        const float alpha = label.age <= 1.0f ? label.age : 1.0f - (label.age - 1.0f) * 0.5f;
        // Measured once and kept with the label, including when it is moved within the list.
        if (label.width <= 0.0f)
            label.width = titleFace.measure(label.text);
        // Centred over the point of the screen where its world point is drawn.
        const Vec2 anchor = (worldView.turned(label.position) - worldView.camera()) * worldView.zoom();
        drawGlowingText(titleFace, font, {anchor.x - size * label.width * 0.5f, anchor.y - size * 0.3f}, size,
                        label.text, {1.0f, 0.25f, 0.0f, alpha}, size * 0.08f);
        ++i;
    }
}

} // namespace verda
