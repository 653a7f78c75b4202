#pragma once

#include <memory>

namespace verda {

// The GPU side of a tree's or link's mesh: the renderer alone creates, fills and draws what it
// keeps here. The object only holds it and lets it go with itself, so a tree or link that goes
// away gives its buffer back at once; a world that is never drawn never has one.
class MeshBuffer {
public:
    // What the renderer keeps in the slot.
    class Contents {
    public:
        virtual ~Contents() = default;
    };

    Contents* get() const { return contents.get(); }
    void set(std::unique_ptr<Contents> renderersOwn) { contents = std::move(renderersOwn); }

private:
    std::unique_ptr<Contents> contents;
};

} // namespace verda
