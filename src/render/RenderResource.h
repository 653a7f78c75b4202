#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

// Base of every object that owns GL names (textures, buffers, render targets, shaders,
// programs, font atlases). Each live resource is enrolled in one process-wide list so the
// renderer can free every GL object in one sweep while the context is still current, and
// renew them all after the context has been re-created.
//
// Resources are move-only: exactly one object owns a GL name. Construction never touches GL;
// names are created by the first upload. release() deletes the GL objects, zeroes the names
// and is safe to call any number of times; the derived destructors call it too, so a tree or
// link that goes away during play gives its buffer back at once.
//
// Main thread only: the list has no lock.
class RenderResource {
public:
    RenderResource();
    virtual ~RenderResource();
    RenderResource(const RenderResource&) = delete;
    RenderResource& operator=(const RenderResource&) = delete;

    // Deletes the GL object(s) and returns to the never-created state.
    virtual void release() {}
    // Returns to the never-created state without deleting anything: the context the names
    // belonged to is gone, and in the new one they name nothing (or something else).
    virtual void forget() {}

    // Every resource alive right now, in no particular order.
    static const std::vector<RenderResource*>& liveResources();
    // release() on every live resource, front to back.
    static void releaseAll();
    // forget() on every live resource, after the graphics context was made anew.
    static void forgetAll();

    // Bytes handed to the GL for buffers and textures since the start (what a frame costs the
    // bus on a GPU); every upload counts itself.
    static std::uint64_t uploadedBytes();
    static void countUpload(std::size_t bytes);

protected:
    // A moved-to resource is a new live object; the moved-from one stays listed until it dies.
    RenderResource(RenderResource&&) noexcept;
    RenderResource& operator=(RenderResource&&) noexcept { return *this; }
};

} // namespace verda
