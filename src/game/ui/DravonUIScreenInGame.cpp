#include "game/ui/DravonUIScreenInGame.h"

#include "game/flow/GameSystemCallLog.h"

DravonUIScreenInGame::DravonUIScreenInGame() = default;

DravonUIScreenInGame::~DravonUIScreenInGame() = default;

UIElement* DravonUIScreenInGame::GetWorldTrackedLayer() const
{
    return nullptr;
}

UIElement* DravonUIScreenInGame::CreateHealthBar(Entity* entity)
{
    (void)entity;
    return nullptr;
}

UIElement* DravonUIScreenInGame::CreateActionIconMarker(Entity* entity, const Vector& offset, i32 iconCount)
{
    (void)entity;
    (void)offset;
    (void)iconCount;
    return nullptr;
}

UIElement* DravonUIScreenInGame::FindHUDElement(const char* name) const
{
    (void)name;
    return nullptr;
}

void DravonUIScreenInGame::UpdateTemperature()
{
    RecordGameSystemCall("DravonUIScreenInGame::UpdateTemperature");
}

void DravonUIScreenInGame::UpdateWeaponButton(Entity* entity)
{
    (void)entity;
    RecordGameSystemCall("DravonUIScreenInGame::UpdateWeaponButton");
}
