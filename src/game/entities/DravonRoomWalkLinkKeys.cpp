// The keys of a room template's walk links, in their stored order. The
// record and its kind accessor are game/config/DravonRoomWalkLink.h.
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRoomWalkLink.h"

namespace
{
// The reflection reads and writes a text through a pointer to its pointer;
// one slot per kind (and the empty text) keeps each valid for the process.
const RTTIText* GetType(const DravonRoomWalkLink& link)
{
    static RTTIText s_typeTexts[DravonMainParams::kWalkLinkKindCount + 1] = {};
    static RTTIText s_emptyText = const_cast<char*>("");
    const u32 kind = link.GetKind();
    if (kind >= DravonMainParams::kWalkLinkKindCount)
    {
        return &s_emptyText;
    }
    s_typeTexts[kind] = const_cast<char*>(link.GetTypeName());
    return &s_typeTexts[kind];
}

void SetType(DravonRoomWalkLink& link, const RTTIText& text)
{
    link.SetTypeName(text);
}
} // namespace

void DravonRoomWalkLink::RegisterRTTI(RTTIClassBuilder<DravonRoomWalkLink>& builder)
{
    using L = DravonRoomWalkLink;
    builder.Add("LinkFrom", &L::m_linkFrom);
    builder.Add("LinkTo", &L::m_linkTo);
    builder.Add("Mask", &L::m_mask, kMaskFlags);
    builder.AddSG<RTTIText>("Type", &GetType, &SetType);
    builder.Add("ForwardEvaluationScript", &L::m_forwardEvaluationScript);
    builder.Add("BackwardEvaluationScript", &L::m_backwardEvaluationScript);
    builder.Add("Mandatory", &L::m_mandatory);
}
