#pragma once
#include "resources/Resource.h"

// A font (resource type 3). Fonts get their glyphs only by baking TrueType
// data or by reading a baked-font stream; a load through the resource manager
// reads nothing and fails. This form keeps the font's identity (its name,
// lower-cased) and metrics; pages, glyphs and textures come with baking.
class ResourceFont : public Resource
{
public:
    // Names of more than kMaxLowerCaseName characters keep their first
    // kMaxLowerCaseName in the lower-case copy.
    static constexpr u32 kMaxLowerCaseName = 128;

    explicit ResourceFont(const char* name);

    u32 GetResourceType() const override { return kResourceFont; }
    bool _Load() override { return false; }

    const char* GetLowerCaseName() const { return m_lowerCaseName; }
    u32 GetBaseSize() const { return m_baseSize; }
    u32 GetLineHeight() const { return m_lineHeight; }
    u16 GetReductionFactor() const { return m_reductionFactor; }

private:
    char m_lowerCaseName[kMaxLowerCaseName + 1] = {};
    u32 m_baseSize = 0;
    u32 m_lineHeight = 0;
    u16 m_reductionFactor = 0;
};
