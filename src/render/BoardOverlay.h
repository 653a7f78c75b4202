#pragma once

#include "core/Color.h"
#include "core/Vec2.h"

#include <string>
#include <vector>

namespace verda {

// What the World chapter draws over a playing frame to help the player read the board, as
// plain data in view units (origin at the window's centre, y up, the height spanning -1 .. 1).
// The lists are cleared and refilled every frame and keep their room, so filling them
// allocates nothing once they have grown.
struct BoardOverlay {
    // One stretch of a ring: a share of the planet's capacity, running clockwise from `from`
    // to `to` (fractions of the whole turn, 0 at the top); a race's share glows, the free
    // room is a dim line.
    struct Arc {
        Color color;
        float from;
        float to;
        bool glows;
    };
    // One number under (or over) a ring: a tree's size in its race's colour, or the planet's
    // richness.
    struct Label {
        std::string text;
        Color color;
    };
    // A planet's ring: its arcs and labels are arcs[firstArc ..] and labels[firstLabel ..].
    struct Ring {
        Vec2 centre;
        float radius = 0.0f;
        float fade = 1.0f;
        int firstArc = 0;
        int arcCount = 0;
        int firstLabel = 0;
        int labelCount = 0;
        bool labelsAbove = false; // the planet's trees stand below it
    };
    // A marker at the screen's edge pointing at a rival's tree off screen.
    struct Marker {
        Vec2 at;
        Vec2 direction; // unit, toward the tree
        Color color;
    };
    // The word that says why a drop did nothing, by the planet it was let go over.
    struct Word {
        const char* text = nullptr; // null: none
        Vec2 centre;                // the planet's
        float radius = 0.0f;        // the planet's
        float alpha = 0.0f;
        float rise = 0.0f;          // how far it has risen, in view units
        bool outline = false;       // a ring round the planet: the drag is still under way
        bool below = false;         // under the planet: the planet's ring has its labels over it
    };
    // A tip in the lower part of the screen, in the tutorial's manner.
    struct Tip {
        const char* text = nullptr; // null: none
        float fade = 0.0f;
    };

    void clear()
    {
        rings.clear();
        arcs.clear();
        labelCount = 0;
        markers.clear();
        word = Word{};
        tip = Tip{};
    }
    // The next label of the frame, reusing a string from an earlier frame where there is one.
    Label& addLabel()
    {
        if (labelCount == labels.size())
            labels.emplace_back();
        return labels[labelCount++];
    }

    std::vector<Ring> rings;
    std::vector<Arc> arcs;
    std::vector<Label> labels; // the first labelCount are this frame's
    std::size_t labelCount = 0;
    std::vector<Marker> markers;
    Word word;
    Tip tip;
};

} // namespace verda
