#include "game/ui/panels/DravonUIShelterInfoText.h"

void DravonUIShelterInfoText::Build(DravonScene* scene)
{
    (void)scene;
    m_title.Clear();
    m_body.Clear();
    m_featureCounts.Clear();
}

i32 DravonUIShelterInfoText::GetFeatureCount(const char* name) const
{
    for (const FeatureCount& feature : m_featureCounts)
        if (feature.m_name == NameString(name))
            return feature.m_count;
    return 0;
}
