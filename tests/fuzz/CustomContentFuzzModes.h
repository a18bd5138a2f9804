#pragma once
#include <cstddef>
#include <cstdint>

// The modes of the custom content fuzz target beside reading record files:
// a custom scenario made of the bytes is expanded into a set-up, which must
// be refused (the set-up untouched) or come out whole.
void FuzzCustomScenarioGeneration(const uint8_t* data, size_t size);
