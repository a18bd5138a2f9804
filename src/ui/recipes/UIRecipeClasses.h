#pragma once

// The recipe classes register themselves with the class factory from static
// objects in their own files, which a static library links only when
// something refers to them. Reading a UI recipe template creates its
// recipes, presets and event recipes by class name, so the template calls
// this before it reads anything: every class it may meet is then known.
void LinkUIRecipeClasses();
