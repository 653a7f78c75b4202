/*
 * Owns one GL buffer name together with the byte size of its storage. upload allocates the storage
 * and update rewrites part of it, both leaving the target unbound; release deletes the buffer,
 * while forget only clears the fields.
 */
#include "render/VBO.h"

#include <GLES2/gl2.h>

#include <utility>

namespace verda {

static_assert(VBO::StaticDraw == GL_STATIC_DRAW && VBO::DynamicDraw == GL_DYNAMIC_DRAW);

VBO::~VBO()
{
    VBO::release();
}

VBO::VBO(VBO&& other) noexcept
    : RenderResource(std::move(other)), id(other.id), target(other.target), size(other.size)
{
    other.id = 0;
    other.size = 0;
}

VBO& VBO::operator=(VBO&& other) noexcept
{
    if (this != &other) {
        release();
        id = other.id;
        target = other.target;
        size = other.size;
        other.id = 0;
        other.size = 0;
    }
    return *this;
}

void VBO::create()
{
    if (id == 0)
        glGenBuffers(1, &id);
}

void VBO::upload(const void* data, int bytes, unsigned int usage)
{
    create();
    glBindBuffer(target, id);
    size = bytes;
    glBufferData(target, bytes, data, usage);
    countUpload(static_cast<std::size_t>(bytes));
    glBindBuffer(target, 0);
}

void VBO::update(int byteOffset, int bytes, const void* data)
{
    glBindBuffer(target, id);
    // The range must lie inside the storage of the last upload, or GL raises an error and changes
    // nothing.
    glBufferSubData(target, byteOffset, bytes, data);
    countUpload(static_cast<std::size_t>(bytes));
    glBindBuffer(target, 0);
}

void VBO::bind() const
{
    glBindBuffer(target, id);
}

void VBO::unbind() const
{
    glBindBuffer(target, 0);
}

void VBO::release()
{
    if (id != 0) {
        glDeleteBuffers(1, &id);
        id = 0;
    }
    // drawBranches takes a zero size as a buffer without storage and raises its dirty level.
    size = 0;
}

void VBO::forget()
{
    id = 0;
    size = 0;
}

} // namespace verda
