#pragma once

class RTTIClass;

// Empties every name property of `record`'s own level in the object at the
// reflected address `object`: the records whose names all are keys empty
// them through their class record, so names added later are covered too.
void ClearNameProperties(const RTTIClass& record, void* object);
