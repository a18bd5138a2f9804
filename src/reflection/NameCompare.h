#pragma once

// Case-insensitive order of class and property names: both sides are
// lower-cased (ASCII) before comparing, which decides the order around '_'
// and '['. Null sorts as the empty name.
int CompareNamesNoCase(const char* a, const char* b);
