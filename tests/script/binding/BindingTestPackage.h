#pragma once
#include "script/ScriptObject.h"

struct lua_State;

// Small classes bound the way engine packages bind theirs, to test the
// binding conventions through a real interpreter.

// A value type with a collector; counts the instances alive, so that a
// collector that runs twice (or never) shows.
struct Point
{
    float x = 0.0f;
    float y = 0.0f;

    static inline int alive = 0;

    Point() { ++alive; }
    Point(float px, float py) : x(px), y(py) { ++alive; }
    Point(const Point& other) : x(other.x), y(other.y) { ++alive; }
    Point& operator=(const Point&) = default;
    ~Point() { --alive; }

    float Sum() const { return x + y; }
    void Scale(float factor)
    {
        x *= factor;
        y *= factor;
    }
};

// Holds Points as a member and as an array.
struct Segment
{
    Point ends[2];
    Point middle;
};

// An engine-owned family (no collector): one userdata per object until the
// engine releases it.
class Critter : public ScriptObject
{
public:
    const char* GetLuaClassName() const override { return "Critter"; }

    Point position;
    i32 hunger = 0;
    u32 flags = 0;

    const Point& GetPosition() const { return position; }
    Point& Position() { return position; }
    Point GetPositionCopy() const { return position; }
    void SetHunger(i32 value) { hunger = value; }
    i32 GetHunger() const { return hunger; }
    u32 StoreFlags(u32 value) { return flags = value; }
    void Feed(Critter& other) { other.hunger = 0; }
    bool IsSame(const Critter* other) const { return other == this; }
};

class Beast : public Critter
{
public:
    const char* GetLuaClassName() const override { return "Beast"; }
};

// Beast's sibling, with a member of its own past the Critter part.
class Hound : public Critter
{
public:
    const char* GetLuaClassName() const override { return "Hound"; }

    i32 scent = 0;
};

// A family of plain objects (not script objects): nothing tells an object's
// real class but the classes the engine pushed it as.
struct Shape
{
    float area = 0.0f;
};

struct Circle : Shape
{
    float radius = 0.0f;
};

// An engine-owned family (no collector at declaration, so a strong cache)
// whose script-owned objects end through the family's own collector, given
// afterwards: `ended` counts its runs.
class Burrow : public ScriptObject
{
public:
    Burrow() { last = this; }
    const char* GetLuaClassName() const override { return "Burrow"; }
    Burrow* Self() { return this; }

    static inline int ended = 0;
    // The burrow constructed last.
    static inline Burrow* last = nullptr;
};

// Opens the package on the state (outside protected mode: tests only).
void OpenBindingTestPackage(lua_State* state);
