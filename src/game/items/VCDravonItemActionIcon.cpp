// The item action's icon: its state for a user and its redraw.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/VCDravonItemAction.h"
#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"

void VCDravonItemAction::UpdateIconState(const DravonGameEntity* user)
{
    i32 state = m_iconState;
    if (m_forceDisabled)
        state = kIconStateHidden;
    else if (user != nullptr && !m_availableInHomeShelter && !GetDravonGameDelegate().IsScavenge())
        state = kIconStateHidden;
    if (state != m_iconState)
    {
        m_iconState = state;
        m_refreshRequired = true;
    }
}

void VCDravonItemAction::UpdateIcon()
{
    if (UIElement* icon = m_iconElement.Get())
    {
        switch (m_iconState)
        {
        case 0:
        case 1:
        case 4:
            icon->SetEnable(true);
            break;
        case kIconStateHidden:
            icon->Hide();
            break;
        case kIconStateNoProgress:
            icon->SetEnable(false);
            break;
        default:
            break;
        }
    }
    m_refreshRequired = false;
}

void VCDravonItemAction::SetIconElement(UIElement* element)
{
    m_iconElement = element;
    UpdateIcon();
}

UIElement* VCDravonItemAction::GetIconElement() const
{
    return m_iconElement.Get();
}

void VCDravonItemAction::SetIcon(u32 index, const NameString& textureName, bool apply)
{
    m_iconIndex = index;
    m_iconTextureName = textureName;
    UIElement* icon = m_iconElement.Get();
    if (apply && icon != nullptr && !HasTag("DoNotChangeIcon"))
        ShowIconTile(*icon, m_iconTextureName, m_iconIndex);
}

void VCDravonItemAction::ShowIconTile(UIElement& element, const NameString& textureName, u32 index)
{
    if (!element.IsUIPicture())
        return;
    auto& picture = static_cast<UIPicture&>(element);
    if (!textureName.IsEmpty())
        picture.SetTexture(textureName.c_str());
    const i32 tile = static_cast<i32>(index % static_cast<u32>(kIconColumns * kIconRows));
    picture.SetTextureTile(tile % kIconColumns, tile / kIconColumns, kIconColumns, kIconRows);
}
