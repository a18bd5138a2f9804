#pragma once

// Brings every game task class into a program that links the game library
// statically, so that their class records, factory entries and catalogue
// entries exist before any tree is read. The game delegate calls it at
// start-up, before any scene loads its trees; calling it again does nothing.
void LinkGameTaskClasses();
