#include "game/movement/Dravon.h"

// Placeholder bodies until the grid is built.
void Dravon::BuildGrid(const DynarraySafe<SafePointer<DravonRoomEntity>>&) {}
i32 Dravon::GetCellIndexXAt(float) const { return 0; }
i32 Dravon::GetCellIndexZAt(float) const { return 0; }
void Dravon::GetCellIndexAt(float, float, i32& column, i32& row) const { column = row = 0; }
i32 Dravon::GetCellIndexAt(float, float, bool) const { return 0; }
DravonCellDescriptor* Dravon::GetCellAt(float, float, bool) const { return nullptr; }
DravonCellDescriptor* Dravon::GetCellSafe(i32, i32) const { return nullptr; }
float Dravon::GetPositionXOfCell(i32) const { return 0.0f; }
float Dravon::GetPositionZOfCell(i32) const { return 0.0f; }
void Dravon::GetPositionOfCell(i32, i32, float& x, float& z) const { x = z = 0.0f; }
bool Dravon::IsInBoundsOfDravon(const Vector&) const { return false; }
bool Dravon::IsOutermostCell(i32, i32) const { return false; }
void Dravon::EnterCell(DravonGameEntity*, float, float) {}
void Dravon::LeaveCell(DravonGameEntity*, DravonCellDescriptor*) {}
void Dravon::DrawDebug() const {}
