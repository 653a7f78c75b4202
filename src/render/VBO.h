#pragma once

#include "render/RenderResource.h"

namespace verda {

// A GL buffer object: vertex data or 16-bit indices.
//
// World objects (trees, links) hold these as plain members without touching GL; the drawing
// code in render/ creates, fills and binds them.
class VBO : public RenderResource {
public:
    ~VBO() override;
    VBO(VBO&& other) noexcept;
    VBO& operator=(VBO&& other) noexcept;

    // Usage hints: geometry built once, and geometry that grows during play.
    static constexpr unsigned int StaticDraw = 0x88E4;  // GL_STATIC_DRAW
    static constexpr unsigned int DynamicDraw = 0x88E8; // GL_DYNAMIC_DRAW

    // (Re)allocates the buffer with the given bytes; creates the name on first use.
    void upload(const void* data, int bytes, unsigned int usage);
    // Rewrites a byte range of the storage allocated by the last upload.
    void update(int byteOffset, int bytes, const void* data);
    // Creates the name if there is none yet, without allocating storage.
    void create();
    void bind() const;
    void unbind() const;
    void release() override;
    void forget() override;

    unsigned int id = 0;     // GL name, 0 = none
    unsigned int target = 0; // GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER
    int size = 0;            // bytes of the last full upload

protected:
    explicit VBO(unsigned int bufferTarget) : target(bufferTarget) {}
};

// A buffer of vertex attributes (GL_ARRAY_BUFFER).
class VBOVertex : public VBO {
public:
    VBOVertex() : VBO(0x8892) {}
};

// A buffer of element indices (GL_ELEMENT_ARRAY_BUFFER).
class VBOIndex : public VBO {
public:
    VBOIndex() : VBO(0x8893) {}
};

} // namespace verda
