#pragma once
#include <string>

// UI recipe template sources name the class of every recipe, preset and
// event recipe they hold. The engine's reader turns a class it cannot make
// into an empty entry (and only logs it), which would ship a layout with
// silently missing parts; the build refuses such a source instead.
namespace databuild
{
// True when `source` (a ".template" file: stub header line, then XML) is not
// a UI recipe template, or when every "Children" entry names a recipe class,
// every "Presets" entry of a recipe a preset class and every event recipe an
// event recipe class the class factory can make. Otherwise false, with
// `error` naming the source, the property and the class.
bool CheckUIRecipeClasses(const std::string& source, const std::string& sourceName, std::string& error);
} // namespace databuild
