#include "game/ui/hud/DravonUICharacterInfo.h"

// Least form: the card shows nothing yet.

DravonUICharacterInfo::DravonUICharacterInfo(UIElement*, DravonUIScreenInGame*) {}
DravonUICharacterInfo::~DravonUICharacterInfo() = default;
void DravonUICharacterInfo::SetDweller(Entity*) {}
Entity* DravonUICharacterInfo::GetDweller() const { return nullptr; }
void DravonUICharacterInfo::Update() {}
void DravonUICharacterInfo::ShowParamsGroup() {}
UIElement* DravonUICharacterInfo::GetRoot() const { return nullptr; }
