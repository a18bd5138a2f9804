#pragma once

// The character components (combat, sight and hearing, the dweller controller, the
// walking configurations): their configurations, their components' records
// and the records embedded in them register from static objects in their own
// files, which a static library links only when something refers to them.
// LinkGameEntityKinds calls this, so every program that reads templates or
// saved games can make them by class name.
void LinkCharacterComponentClasses();
