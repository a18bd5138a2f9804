#include "game/ui/hud/DravonUICharacterSelect.h"

// Least form: the row shows nothing yet.

DravonUICharacterSelect::DravonUICharacterSelect(UIElement*, DravonUIScreenInGame*) {}
DravonUICharacterSelect::~DravonUICharacterSelect() = default;
void DravonUICharacterSelect::MarkForRebuild() {}
void DravonUICharacterSelect::Rebuild() {}
void DravonUICharacterSelect::Update() {}
UIElement* DravonUICharacterSelect::GetRoot() const { return nullptr; }
