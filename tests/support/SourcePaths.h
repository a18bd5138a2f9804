#pragma once
#include <string>

namespace testsupport
{
// Where tests find the repository's own files (the sample data sources,
// goldens, script cases) and the build's helper programs. Only the one file
// behind these names carries the folders the build was configured with, so
// every other test file compiles to the same object in any clone.

// The repository's root folder, without a trailing '/'.
const std::string& SourceRoot();
// SourceRoot() + "/" + relative.
std::string SourcePath(const std::string& relative);
// The sample content's sources: SourcePath("data").
const std::string& DataSourceDir();
// A program built beside the running test program (its folder, then `name`).
std::string BesideThisProgram(const std::string& name);
} // namespace testsupport
