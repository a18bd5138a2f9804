#pragma once
#include "AnimationConversion.h"
#include "resources/ResourceAnimation.h"
#include "resources/animation/AnimationData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Animations for the animation tests, written as the data build's key tables
// ("track", "rotation t x y z w", "position t x y z", "scale t x y z") and
// converted by the data build's own code.
namespace referencekit
{
inline std::vector<u8> ConvertKeyTable(const std::string& table)
{
    std::vector<u8> image;
    std::string error;
    EXPECT_TRUE(databuild::ConvertAnimationKeyTable(table, "Test.keys", image, error)) << error;
    return image;
}

inline u32 ImageVersion(const std::vector<u8>& image)
{
    return static_cast<u32>(image[4]) | static_cast<u32>(image[5]) << 8;
}

inline std::unique_ptr<AnimationData> DataFromKeyTable(const std::string& table)
{
    const std::vector<u8> image = ConvertKeyTable(table);
    auto data = std::make_unique<AnimationData>();
    const u32 header = ResourceAnimation::kHeaderSize;
    if (image.size() < header)
        return data;
    EXPECT_TRUE(data->ReadFromMemory(image.data() + header, static_cast<u32>(image.size()) - header,
                                     ImageVersion(image), "Test"));
    return data;
}

// A loaded animation resource outside any pool, owned by the caller.
inline std::unique_ptr<ResourceAnimation> ResourceFromKeyTable(const char* name, const std::string& table)
{
    const std::vector<u8> image = ConvertKeyTable(table);
    auto resource = std::make_unique<ResourceAnimation>(name);
    const u32 header = ResourceAnimation::kHeaderSize;
    if (image.size() >= header)
    {
        EXPECT_TRUE(resource->ReadBodyFromMemory(
            image.data() + header, static_cast<u32>(image.size()) - header, ImageVersion(image)));
    }
    return resource;
}
} // namespace referencekit
