#include "render/RenderResource.h"

#include <algorithm>

namespace verda {

namespace {
std::vector<RenderResource*>& resourceList()
{
    static std::vector<RenderResource*> list;
    return list;
}
}

RenderResource::RenderResource()
{
    resourceList().push_back(this);
}

RenderResource::RenderResource(RenderResource&&) noexcept : RenderResource() {}

RenderResource::~RenderResource()
{
    // Unordered removal: the last element fills the hole.
    auto& list = resourceList();
    auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end())
        return;
    *found = list.back();
    list.pop_back();
}

namespace {
std::uint64_t bytesUploaded = 0;
}

std::uint64_t RenderResource::uploadedBytes()
{
    return bytesUploaded;
}

void RenderResource::countUpload(std::size_t bytes)
{
    bytesUploaded += bytes;
}

const std::vector<RenderResource*>& RenderResource::liveResources()
{
    return resourceList();
}

void RenderResource::releaseAll()
{
    // A release never creates or destroys resources, so the list is stable while we walk it.
    for (RenderResource* resource : resourceList())
        resource->release();
}

void RenderResource::forgetAll()
{
    for (RenderResource* resource : resourceList())
        resource->forget();
}

} // namespace verda
