/*
 * Owns the one set of return tags and thresholds and describes its versioned keys. A load enters
 * through OnPreDeserialize, which calls a Reset that changes nothing, so earlier values survive
 * wherever the file is silent. ClearTagTexts is the separate step that empties tag names. The
 * default texts come from the member initialisers alone, so a cleared tag stays empty until
 * something assigns it again.
 */
#include "game/config/DravonScavengeReturnConfig.h"

#include <initializer_list>

static const RTTIRegistration<DravonScavengeReturnConfig> s_scavengeReturnConfigRegistration;

namespace
{
DravonScavengeReturnConfig g_scavengeReturnConfig;
} // namespace

DravonScavengeReturnConfig& GetDravonScavengeReturnConfig()
{
    return g_scavengeReturnConfig;
}

void DravonScavengeReturnConfig::RegisterRTTI(RTTIClassBuilder<DravonScavengeReturnConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonScavengeReturnConfig::RegisterKeys(RTTIClassBuilder<DravonScavengeReturnConfig>& builder,
                                              u32 classVersion)
{
    using C = DravonScavengeReturnConfig;
    // The calls follow file order. A key added later needs a version check like the one below, or
    // records built for older versions would list a key their files do not hold.
    builder.Add("ValuableGoodsTag", &C::m_valuableGoodsTag);
    builder.Add("ValuableGoodsMinValue", &C::m_valuableGoodsMinValue);
    builder.Add("InvaluableGoodsTag", &C::m_invaluableGoodsTag);
    builder.Add("InvaluableGoodsMaxValue", &C::m_invaluableGoodsMaxValue);
    builder.Add("LotsOfGoodsTag", &C::m_lotsOfGoodsTag);
    builder.Add("LotsOfGoodsMinValue", &C::m_lotsOfGoodsMinValue);
    builder.Add("LotsOfGoodsMinSlots", &C::m_lotsOfGoodsMinSlots);
    builder.Add("LotsOfGoodsMinInventoryPercentage", &C::m_lotsOfGoodsMinInventoryPercentage);
    builder.Add("FewGoodsTag", &C::m_fewGoodsTag);
    builder.Add("FewGoodsMaxSlots", &C::m_fewGoodsMaxSlots);
    builder.Add("IBroughtMedsTag", &C::m_iBroughtMedsTag);
    builder.Add("IBroughtFoodTag", &C::m_iBroughtFoodTag);
    builder.Add("IBroughtBandagesTag", &C::m_iBroughtBandagesTag);
    // For version 1, "IBroughtBandagesTag" is followed directly by "CameBackSlightlyWoundedTag";
    // for version 2 this key sits between them.
    if (classVersion >= 2)
    {
        // Stored without the "Tag" suffix its siblings carry.
        builder.Add("IBroughtBrokenToy", &C::m_iBroughtBrokenToy).SinceVersion(2);
    }
    builder.Add("CameBackSlightlyWoundedTag", &C::m_cameBackSlightlyWoundedTag);
    builder.Add("CameBackSeriouslyWoundedTag", &C::m_cameBackSeriouslyWoundedTag);
    builder.Add("CameBackLowerMoraleTag", &C::m_cameBackLowerMoraleTag);
    builder.Add("CameBackHigherMoraleTag", &C::m_cameBackHigherMoraleTag);
}

void DravonScavengeReturnConfig::OnPreDeserialize(u32 mode)
{
    DravonConfigBase::OnPreDeserialize(mode);
    Reset();
}

void DravonScavengeReturnConfig::ClearTagTexts()
{
    // The list holds addresses, so Clear acts on the members themselves and not on copies. It is
    // kept by hand: a new tag is emptied here only once it is added.
    for (NameString* tag :
         {&m_valuableGoodsTag, &m_invaluableGoodsTag, &m_lotsOfGoodsTag, &m_fewGoodsTag, &m_iBroughtMedsTag,
          &m_iBroughtFoodTag, &m_iBroughtBandagesTag, &m_cameBackSlightlyWoundedTag,
          &m_cameBackSeriouslyWoundedTag, &m_cameBackLowerMoraleTag, &m_cameBackHigherMoraleTag})
    {
        tag->Clear();
    }
}
