// The game side of pictures, atlases, rounded rectangles and blur panels:
// what their setters post and what the render side makes of it, texture
// resources through the real resource manager.
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "ui/UIElementCommands.h"
#include "ui/UIRenderSideHelpers.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// What the render side executed for one picture, kind by kind.
template <typename Base> class Recording : public Base
{
public:
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override
    {
        if (kind >= kUIPictureCommandFirst && kind <= kUIPictureAtlasCommand)
            kinds.push_back(kind);
        Base::_ExecuteRenderCommand(kind, reader);
    }
    std::vector<u32> kinds;
};
using RecordingPicture = Recording<UIPicture>;
using RecordingAtlas = Recording<UIPictureAtlas>;

class UIPictureGameSideTest : public ::testing::Test
{
protected:
    void SetUp() override { misreads = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        for (UIElement* element : elements)
            element->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
    }
    template <typename T> T* Make()
    {
        T* element = new T();
        elements.push_back(element);
        return element;
    }
    static void Flush() { RenderTaskStream::FlushTasks(true); }

    std::vector<UIElement*> elements;
    u64 misreads = 0;
};

// The approximate reciprocal the mapping may be computed with is good to
// about 12 bits.
void ExpectMapping(const UIPictureRenderState& state, const Vector& scale, const Vector& offset)
{
    constexpr float kTolerance = 1.0f / 4096.0f;
    const float got[8] = {state.mappingScale.x,  state.mappingScale.y,  state.mappingScale.z,
                          state.mappingScale.w,  state.mappingOffset.x, state.mappingOffset.y,
                          state.mappingOffset.z, state.mappingOffset.w};
    const float want[8] = {scale.x, scale.y, scale.z, scale.w, offset.x, offset.y, offset.z, offset.w};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(got[i], want[i], kTolerance) << (i < 4 ? "scale " : "offset ") << i % 4;
}

TEST_F(UIPictureGameSideTest, MappingsAndTilesReachTheRenderSideWithinTolerance)
{
    struct Case
    {
        const char* what;
        void (*set)(UIPicture&);
        Vector scale;
        Vector offset;
    };
    const Case cases[] = {
        {"mapping defaults", [](UIPicture& p) { p.SetTextureMapping(); }, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"mapping",
         [](UIPicture& p) { p.SetTextureMapping(0.5f, 2, 0.25f, -1); },
         {0.5f, 2, 1, 1},
         {0.25f, -1, 0, 0}},
        {"tile (1, 2) of 4 x 4",
         [](UIPicture& p) { p.SetTextureTile(1, 2, 4, 4); },
         {0.25f, 0.25f, 1, 1},
         {0.25f, 0.5f, 0, 0}},
        {"tile vector truncated",
         [](UIPicture& p) { p.SetTextureTileVec(Vector(2.9f, 1.2f, 4, 2)); },
         {0.25f, 0.5f, 1, 1},
         {0.5f, 0.5f, 0, 0}},
        // Truncated toward zero, not floored or rounded: -0.5 is tile 0.
        {"tile record truncated toward zero",
         [](UIPicture& p) { p.SetTextureTileFromVector(Vector(-0.5f, 3.7f, 2.9f, 4.2f)); },
         {0.5f, 0.25f, 1, 1},
         {0, 0.75f, 0, 0}},
        {"tile of thirds",
         [](UIPicture& p) { p.SetTextureTile(2, 1, 3, 7); },
         {1.0f / 3, 1.0f / 7, 1, 1},
         {2.0f / 3, 1.0f / 7, 0, 0}},
        // A recipe's region: the right half of the texture, tiled 2 x 1.
        {"tile inside a region",
         [](UIPicture& p) { p.SetTextureTile(1, 0, 2, 1, Vector(0.5f, 1, 1, 1), Vector(0.5f, 0, 0, 0)); },
         {0.25f, 1, 1, 1},
         {0.75f, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingPicture* picture = Make<RecordingPicture>();
        c.set(*picture);
        Flush();
        EXPECT_EQ(picture->kinds, std::vector<u32>{38});
        ExpectMapping(picture->PictureRenderState(), c.scale, c.offset);
    }
}

TEST_F(UIPictureGameSideTest, ATileCountOfZeroIsIgnoredAndHalvesOfTheMappingChangeAlone)
{
    RecordingPicture* picture = Make<RecordingPicture>();
    picture->SetTextureTile(0, 0, 0, 0);
    picture->SetTextureTileVec(Vector(1, 1, 4, 0));
    picture->SetTextureTile(0, 0, -2, 2);
    Flush();
    EXPECT_TRUE(picture->kinds.empty());
    ExpectMapping(picture->PictureRenderState(), {1, 1, 1, 1}, {0, 0, 0, 0});

    picture->SetTextureMappingScale(Vector(0, 0, 0, 0));
    Flush();
    ExpectMapping(picture->PictureRenderState(), {0, 0, 0, 0}, {0, 0, 0, 0});
    picture->SetTextureMappingOffset(Vector(0.5f, 0.25f, 0, 0));
    Flush();
    ExpectMapping(picture->PictureRenderState(), {0, 0, 0, 0}, {0.5f, 0.25f, 0, 0});
}

TEST_F(UIPictureGameSideTest, ChannelBlurCornerColoursAndTheStoreAvatar)
{
    RecordingPicture* picture = Make<RecordingPicture>();
    const UIPictureRenderState& state = picture->PictureRenderState();
    picture->SetRenderGatheringChannel(2);
    picture->SetCornerColors(Vector(1, 0, 0, 1), Vector(0, 1, 0, 1), Vector(0, 0, 1, 1),
                             Vector(0, 0, 0, 0.5f));
    picture->SetBlurColorReplacement(true, 6.0f, 0.5f);
    picture->SetSteamTexture(12, 34);
    Flush();
    EXPECT_EQ(picture->kinds, (std::vector<u32>{39, 43, 40}));
    EXPECT_EQ(state.renderGatheringChannel, 2);
    EXPECT_EQ(state.cornerColors[1], Vector(0, 1, 0, 1));
    EXPECT_EQ(state.cornerColors[3], Vector(0, 0, 0, 0.5f));
    EXPECT_EQ(state.blurEnabled, 1);
    EXPECT_EQ(state.blurSoftness, 6.0f);
    EXPECT_EQ(state.blurSaturation, 0.5f);
    EXPECT_EQ(picture->RenderState().drawTechnique, UIPicture::kBlurredBackgroundTechnique);
    // Replace off sends no softness: the blur goes, the texture technique
    // comes back.
    picture->SetBlurColorReplacement(false, 6.0f, 1.0f);
    Flush();
    EXPECT_EQ(state.blurEnabled, 0);
    EXPECT_EQ(state.blurSoftness, 0.0f);
    EXPECT_EQ(picture->RenderState().drawTechnique, UIPicture::kTexturedTechnique);
}

// The render side holds its own reference to every device texture it
// draws; replacing or destroying drops it.
TEST_F(UIPictureGameSideTest, TheRenderSideReferencesTheDeviceTexturesItHolds)
{
    UIPicture* picture = new UIPicture();
    RenderingTexture* first = new RenderingTexture();
    RenderingTexture* second = new RenderingTexture();
    auto execute = [&](u32 slot, RenderingTexture* texture, i32 mode)
    {
        struct
        {
            u32 slot;
            u64 texture;
            i32 mode;
        } __attribute__((packed)) record{slot, reinterpret_cast<uintptr_t>(texture), mode};
        uitest::RunOnRenderThread(
            [&]
            {
                RenderTaskReader reader(reinterpret_cast<const u8*>(&record), sizeof(record));
                picture->_ExecuteRenderCommand(kUIPictureCommandFirst, reader);
                EXPECT_EQ(reader.GetRemaining(), 0u);
            });
    };
    execute(0, first, 11);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(picture->PictureRenderState().samplerModes[0], 11);
    execute(0, first, 7); // the same texture again: still one reference
    EXPECT_EQ(first->GetRefCount(), 2);
    execute(0, second, 7);
    EXPECT_EQ(first->GetRefCount(), 1);
    execute(1, first, 7);
    execute(5, second, 7); // no such slot: consumed, nothing kept
    EXPECT_EQ(second->GetRefCount(), 2);
    EXPECT_EQ(first->GetRefCount(), 2);
    picture->Release();
    Flush();
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
    uitest::RunOnRenderThread(
        [&]
        {
            first->Release();
            second->Release();
        });
}

// Texture resources through the program's resource manager (no texture
// files here: the loads fail and the device textures are null, the
// references are what is counted).
class UIPictureTextureTest : public UIPictureGameSideTest
{
protected:
    void SetUp() override
    {
        UIPictureGameSideTest::SetUp();
        ASSERT_TRUE(ResourceManager::Get().Init(false));
    }
    void TearDown() override
    {
        UIPictureGameSideTest::TearDown();
        ResourceManager::Get().Close();
    }
    // The holders of the resource other than the pool's own use. A blocking
    // load wakes its caller before the manager's load command lets go of the
    // reference it held, so the manager finishes its commands first.
    static i32 References(const char* name)
    {
        ResourceManager::Get().Flush();
        Resource* resource = ResourceManager::Get().GetResource(kResourceTexture, name, 0, false, 0);
        if (resource == nullptr)
            return -1;
        const i32 count = resource->GetReferenceCount() - 1;
        resource->Release();
        return count;
    }
    LogCapture log;
};

TEST_F(UIPictureTextureTest, TextureReferencesStayBalancedAcrossRepeatedSetTexture)
{
    RecordingPicture* picture = Make<RecordingPicture>();
    picture->SetTexture("UI/Frame.dds");
    ASSERT_NE(picture->GetTexture(0), nullptr);
    EXPECT_EQ(picture->GetTexture(0)->GetLoadState(), static_cast<u32>(kResourceLoaded)) << "loaded at once";
    EXPECT_EQ(References("UI/Frame.dds"), 1);
    picture->SetTexture("UI/Frame.dds", 0);
    EXPECT_EQ(References("UI/Frame.dds"), 1);
    picture->SetTexture("UI/Glow.dds", 1, 4);
    EXPECT_EQ(References("UI/Glow.dds"), 1);
    // Slot 2 changes nothing and posts nothing.
    picture->SetTexture("UI/Other.dds", 2);
    EXPECT_EQ(References("UI/Other.dds"), -1);
    Flush();
    EXPECT_EQ(picture->kinds, (std::vector<u32>{37, 37, 37}));
    EXPECT_EQ(picture->PictureRenderState().samplerModes[0], 7) << "-1 stands for 7";
    EXPECT_EQ(picture->PictureRenderState().samplerModes[1], 4);

    picture->SetResourcesRequired(0x1000);
    EXPECT_TRUE(picture->GetTexture(0)->HasFlag(0x1000));
    EXPECT_TRUE(picture->GetTexture(1)->HasFlag(0x1000));

    // An empty name lets go of the slot's texture and posts nothing.
    picture->SetTexture("", 1);
    EXPECT_EQ(picture->GetTexture(1), nullptr);
    EXPECT_EQ(References("UI/Glow.dds"), 0);
    Flush();
    EXPECT_EQ(picture->kinds.size(), 3u);

    // Released: both slots let go.
    picture->SetTexture("UI/Glow.dds", 1);
    picture->Release();
    elements.clear();
    EXPECT_EQ(References("UI/Frame.dds"), 0);
    EXPECT_EQ(References("UI/Glow.dds"), 0);
}

TEST_F(UIPictureTextureTest, ARoundedRectShowsItsCornerTextureOnAllSevenPieces)
{
    UIRoundedRect* rect = Make<UIRoundedRect>();
    rect->SetCornerTexture("UI/Corner.dds");
    EXPECT_EQ(References("UI/Corner.dds"), UIRoundedRect::kPieceCount);
    rect->SetCornerRadius(4.0f);
    rect->SetSize(Vector(100, 30, 0, 0));
    Flush();
    EXPECT_EQ(rect->GetRenderCornerRadius(), 4.0f);
    for (i32 i = 0; i < UIRoundedRect::kPieceCount; ++i)
    {
        SCOPED_TRACE(i);
        const UIPicture* piece = rect->GetPiece(i);
        EXPECT_EQ(piece->GetTexture(0), rect->GetPiece(0)->GetTexture(0));
        EXPECT_EQ(piece->PictureRenderState().renderGatheringChannel, 0);
        const float mappingScale = i < 3 ? 0.0f : 1.0f;
        EXPECT_EQ(piece->PictureRenderState().mappingScale.x, mappingScale);
    }
    // The corners are r x r with the new radius.
    EXPECT_EQ(rect->GetPiece(3)->RenderState().size.x, 4.0f);
    rect->Release();
    elements.clear();
    EXPECT_EQ(References("UI/Corner.dds"), 0);
}

TEST_F(UIPictureGameSideTest, AtlasDataIsPostedOrRefusedWithAWarning)
{
    LogCapture log;
    RecordingAtlas* atlas = Make<RecordingAtlas>();
    const float red[] = {1, 0, 0, 1, 0.5f, 0.5f, 0.5f};
    struct Refused
    {
        const char* what;
        i32 kind;
        i32 first;
        i32 count;
        u32 numbers;
        const char* message;
    };
    const Refused refused[] = {
        {"unknown kind", 3, 0, 4, 4, "unknown table kind 3"},
        {"shorter than one entry", UIPictureAtlas::kAtlasColor4, 0, 4, 3, "make no entry"},
        {"negative first", UIPictureAtlas::kAtlasColor4, -1, 4, 4, "negative vertex range"},
        {"negative count", UIPictureAtlas::kAtlasColor4, 0, -4, 4, "negative vertex range"},
        {"past 65,536 vertices", UIPictureAtlas::kAtlasColor4, 65530, 7, 4, "range too large [65537/65536]"},
    };
    for (const Refused& r : refused)
    {
        SCOPED_TRACE(r.what);
        const int before = log.Count("SetAtlasData");
        atlas->SetAtlasData(r.kind, r.first, r.count, red, r.numbers);
        EXPECT_EQ(log.Count("SetAtlasData"), before + 1);
        EXPECT_TRUE(log.Contains(r.message)) << log.All();
    }
    // No numbers, or nothing to fill: silently nothing.
    atlas->SetAtlasData(UIPictureAtlas::kAtlasPosition3, 0, 4, red, 0);
    atlas->SetAtlasData(UIPictureAtlas::kAtlasPosition3, 0, 0, red, 3);
    EXPECT_EQ(log.Count("SetAtlasData"), 5);
    Flush();
    EXPECT_TRUE(atlas->kinds.empty());
    EXPECT_EQ(atlas->GetRenderVertexCount(), 0);

    // Seven numbers are one colour entry: vertices 4 to 7 red, the table
    // grown to 8; the range ending exactly at the limit is accepted.
    atlas->SetAtlasData(UIPictureAtlas::kAtlasColor4, 4, 4, red, 7);
    Flush();
    EXPECT_EQ(atlas->kinds, std::vector<u32>{kUIPictureAtlasCommand});
    ASSERT_EQ(atlas->GetRenderVertexCount(), 8);
    for (i32 i = 0; i < 8; ++i)
    {
        const float* colour = atlas->GetRenderVertices()[i].colour;
        EXPECT_EQ(colour[0], i >= 4 ? 1.0f : 0.0f) << i;
        EXPECT_EQ(colour[1], 0.0f) << i;
    }
}

// Ranges longer than one render task holds go as several commands that
// together fill what one would: distinct entries and a repeating source.
TEST_F(UIPictureGameSideTest, LongAtlasRangesArriveWhole)
{
    RecordingAtlas* atlas = Make<RecordingAtlas>();
    constexpr i32 kVertices = 1000;
    std::vector<float> positions;
    for (i32 i = 0; i < kVertices; ++i)
        positions.insert(positions.end(), {float(i), float(2 * i), float(-i)});
    atlas->SetAtlasData(UIPictureAtlas::kAtlasPosition3, 0, kVertices, positions.data(),
                        static_cast<u32>(positions.size()));
    // Three mapping entries over 999 vertices starting at 10.
    const float mapping[] = {0, 0, 1, 0, 1, 1};
    atlas->SetAtlasData(UIPictureAtlas::kAtlasMapping2, 10, 999, mapping, 6);
    const u64 misreadsBefore = RenderTaskStream::GetMisreadTaskCount();
    Flush();
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreadsBefore);
    EXPECT_GT(atlas->kinds.size(), 2u);
    ASSERT_EQ(atlas->GetRenderVertexCount(), 1009);
    const ScreenQuadVertex* v = atlas->GetRenderVertices();
    for (i32 i = 0; i < kVertices; ++i)
    {
        ASSERT_EQ(v[i].position[0], float(i)) << i;
        ASSERT_EQ(v[i].position[1], float(2 * i)) << i;
        ASSERT_EQ(v[i].position[2], float(-i)) << i;
    }
    for (i32 i = 0; i < 999; ++i)
    {
        ASSERT_EQ(v[10 + i].texCoord[0], mapping[(i % 3) * 2]) << i;
        ASSERT_EQ(v[10 + i].texCoord[1], mapping[(i % 3) * 2 + 1]) << i;
    }
}

TEST_F(UIPictureGameSideTest, BlurParametersReachTheRenderSide)
{
    UIBlur* blur = Make<UIBlur>();
    blur->SetBlurParams(8.0f, 3);
    blur->SetSaturation(0.25f);
    Flush();
    EXPECT_EQ(blur->GetRenderSoftness(), 8.0f);
    EXPECT_EQ(blur->GetRenderPassCount(), 3);
    EXPECT_EQ(blur->GetRenderSaturation(), 0.25f);
}

// Each pass blurs the region again on every drawn frame: a script's count
// is held to a few, and a panel set up every frame logs it once.
TEST_F(UIPictureGameSideTest, BlurPassCountIsClampedAndLoggedOncePerPanel)
{
    LogCapture log;
    UIBlur* blur = Make<UIBlur>();
    const struct
    {
        i32 asked;
        i32 used;
    } cases[] = {{100000, 8}, {-5, 1}, {0, 1}, {8, 8}, {1, 1}, {100000, 8}};
    for (const auto& c : cases)
    {
        blur->SetBlurParams(4.0f, c.asked);
        Flush();
        EXPECT_EQ(blur->GetRenderPassCount(), c.used) << c.asked;
    }
    EXPECT_EQ(log.Count("UIBlur pass count"), 1) << log.All();
    UIBlur* other = Make<UIBlur>();
    other->SetBlurParams(4.0f, 100000);
    Flush();
    EXPECT_EQ(log.Count("UIBlur pass count"), 2) << log.All();
}
} // namespace
