#pragma once
#include <string>

// The engine's physical form of a host path: absolute, normalised and
// starting with "//" ("/home/x" becomes "//home/x", which the kernel
// resolves like the original), so it is never mistaken for a logical path on
// a mount. A relative path is taken from the current folder. Empty for an
// empty path or one that cannot be made absolute.
std::string ToEnginePhysicalPath(const std::string& hostPath);
