#pragma once

// The game's template kinds, reflected entity classes and component
// configurations (the equipment ones among them) register their classes
// and template type ids from static objects in their own files,
// which a static library links only when something refers to them. Every
// program that reads the game's templates, scenes or saved games calls this
// once, before it reads any, so that a template of each game kind finds its
// class by type id and the game's records are made by class name.
void LinkGameEntityKinds();
