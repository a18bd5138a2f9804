#pragma once

// The world entities (rooms, enemies, the game's triggers, flags, camera
// limiters and scavengable items) and their templates: their classes
// register from static objects in their own files, which a static library
// links only when something refers to them. LinkGameEntityKinds calls this, so every program
// that reads scenes or templates can make them by class name.
void LinkWorldEntityClasses();
