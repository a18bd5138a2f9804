#pragma once
#include <cstddef>
#include <string>

// A private folder for one fuzz process: made on first use, removed with
// everything in it when the process exits normally. Targets whose reader
// takes only files keep one file here per reader and rewrite it per input.
const std::string& FuzzScratchFolder();

// Replaces the file at `path` with `size` bytes of `data`; false when it
// cannot be written whole.
bool WriteScratchFile(const std::string& path, const void* data, size_t size);

// Writes a seed file for the corpus and reports a failure on stderr.
bool WriteSeedFile(const std::string& path, const std::string& bytes);
