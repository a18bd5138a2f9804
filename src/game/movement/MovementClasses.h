#pragma once

// The world object, its grid cells and the walking-link evaluators: their
// classes register from static objects in their own files, which a static
// library links only when something refers to them. LinkGameEntityKinds
// calls this, so every program that makes game objects by class name knows
// them.
void LinkMovementClasses();
