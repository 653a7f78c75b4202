#include "render/FBO.h"
#include "render/Shader.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "render/VBO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace verda {
namespace {

bool listed(const RenderResource* resource)
{
    const auto& live = RenderResource::liveResources();
    return std::find(live.begin(), live.end(), resource) != live.end();
}

// Resources leave the list in any order; the others stay listed exactly once.
TEST(RenderResourceList, EnrolsAndLeavesInAnyOrder)
{
    const std::size_t before = RenderResource::liveResources().size();
    std::vector<std::unique_ptr<RenderResource>> resources;
    resources.push_back(std::make_unique<Texture>());
    resources.push_back(std::make_unique<VBOVertex>());
    resources.push_back(std::make_unique<FBO>());
    resources.push_back(std::make_unique<VBOIndex>());
    resources.push_back(std::make_unique<ShaderProgram>());
    EXPECT_EQ(RenderResource::liveResources().size(), before + 5);

    for (std::size_t gone : {2u, 0u, 4u}) {
        const RenderResource* leaving = resources[gone].get();
        resources[gone].reset();
        EXPECT_FALSE(listed(leaving));
    }
    EXPECT_TRUE(listed(resources[1].get()));
    EXPECT_TRUE(listed(resources[3].get()));
    EXPECT_EQ(RenderResource::liveResources().size(), before + 2);
    resources.clear();
    EXPECT_EQ(RenderResource::liveResources().size(), before);
}

// A moved resource leaves exactly one owner of the GL name: the source forgets it, and
// both objects are listed until each is destroyed (vectors of meshes move them as they grow).
TEST(RenderResourceList, MovingHandsTheNameOver)
{
    VBOVertex first;
    first.id = 42;
    first.size = 80;
    VBOVertex second(std::move(first));
    EXPECT_EQ(second.id, 42u);
    EXPECT_EQ(second.size, 80);
    EXPECT_EQ(first.id, 0u);
    EXPECT_TRUE(listed(&first));
    EXPECT_TRUE(listed(&second));
    EXPECT_EQ(second.target, 0x8892u) << "still an array buffer";

    std::vector<VBOVertex> grown;
    grown.emplace_back();
    grown.back().id = 7;
    for (int i = 0; i < 20; ++i)
        grown.emplace_back();
    EXPECT_EQ(grown.front().id, 7u);
    EXPECT_EQ(std::count_if(grown.begin(), grown.end(), [](const VBOVertex& b) { return b.id == 7; }), 1);
    for (VBOVertex& buffer : grown)
        buffer.forget(); // the names above are made up: nothing to delete
    second.forget();
}

// Release on something never created does nothing (no GL call is made without a name) and
// clears a program's shader pointers, so the next set-up attaches again.
TEST(RenderResourceList, ReleasingTheNeverCreatedIsHarmless)
{
    Texture texture;
    texture.release();
    texture.release();
    EXPECT_EQ(texture.id, 0u);
    FBO target;
    target.release();
    EXPECT_EQ(target.texture, 0u);
    EXPECT_EQ(target.framebuffer, 0u);
    VertexShader vertex;
    FragmentShader fragment;
    ShaderProgram program;
    program.vertex = &vertex;
    program.fragment = &fragment;
    program.release();
    EXPECT_EQ(program.vertex, nullptr);
    EXPECT_EQ(program.fragment, nullptr);
    EXPECT_FALSE(program.has(ShaderProgram::Transform));
}

} // namespace
} // namespace verda
