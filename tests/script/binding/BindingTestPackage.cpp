/*
 * Registers a small package of functions and classes that covers the binding conventions one by
 * one: overloads, defaults, reference results, integer conversion, arrays, inheritance and the
 * kinds of ownership. The free functions are kept so plain that a script's result shows what the
 * binding did with the arguments. OpenBindingTestPackage is called once per interpreter state,
 * before a test runs scripts that use these names.
 */
#include "script/binding/BindingTestPackage.h"

#include "core/math/Vector.h"
#include "script/LuaUnicodeStringBinding.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Overloads, registered first to last: the last is tried first.
const char* PickAny(double)
{
    // Serves as the fallback: Pick({}) and Pick() both end here although neither passes a number.
    return "first";
}

const char* PickText(const char*)
{
    return "text";
}

const char* PickCritter(Critter&)
{
    return "critter";
}

float WithDefaults(float a, float b, bool c)
{
    // The flag weighs 100 so that the sum tells which defaults were used: with 10 and true,
    // WithDefaults(1) gives 111 and WithDefaults(1, 2) gives 103.
    return a + b + (c ? 100.0f : 0.0f);
}

void Double(float& value)
{
    // Returns nothing itself. The changed reference comes back to the script as a result, so
    // Double(21) gives 42.
    value *= 2.0f;
}

i32 StoreSigned(i32 value)
{
    return value;
}

u32 StoreUnsigned(u32 value)
{
    return value;
}

u16 StoreShort(u16 value)
{
    // The value is returned as it arrived, so the script sees the conversion alone: 65537 does not
    // fit 16 bits and comes back as 1.
    return value;
}

int EndBurrow(lua_State* state)
{
    // Counts the run, then leaves the deletion and the result count to the usual collector.
    ++Burrow::ended;
    return luabind::CollectByDelete<Burrow>(state);
}

// A text pointer as engine text functions hand them out.
const unichar* SampleText()
{
    return u"Hi!";
}
} // namespace

void OpenBindingTestPackage(lua_State* state)
{
    LuaModuleScope module(state);
    // The order of these three lines is part of the test. Registered last, PickCritter is asked
    // first, and PickAny is left for calls the other two decline.
    module.Function<&PickAny>("Pick");
    module.Function<&PickText>("Pick");
    module.Function<&PickCritter>("Pick");
    module.Function<&WithDefaults>("WithDefaults", luabind::Defaults<float, bool>{{10.0f, true}});
    module.Function<&Double>("Double");
    module.Function<&StoreSigned>("StoreSigned");
    module.Function<&StoreUnsigned>("StoreUnsigned");
    module.Function<&StoreShort>("StoreShort");
    module.Function<&SampleText>("SampleText");
    BindLuaUnicodeString(module);

    {
        // The last argument is the collector. Giving one here makes Point a value type that
        // scripts can own, with a weak cache; Critter below passes null and stays with the engine.
        LuaClassBinding<Point> point(module, "Point", nullptr, &luabind::CollectByDelete<Point>);
        point.Constructor<>();
        point.Constructor<float, float>();
        point.Destructor();
        point.Variable<&Point::x>("x");
        point.Variable<&Point::y>("y");
        point.Method<&Point::Sum>("Sum");
        point.Method<&Point::Scale>("Scale");
    }
    {
        LuaClassBinding<Segment> segment(module, "Segment", nullptr, &luabind::CollectByDelete<Segment>);
        segment.Constructor<>();
        segment.Array<&Segment::ends>("ends");
        segment.ReadOnlyVariable<&Segment::middle>("middle");
    }
    {
        LuaClassBinding<Critter> critter(module, "Critter", nullptr, nullptr);
        critter.Variable<&Critter::position>("position");
        critter.Variable<&Critter::hunger>("hunger");
        critter.Method<&Critter::GetPosition>("GetPosition");
        critter.Method<&Critter::Position>("Position");
        critter.Method<&Critter::GetPositionCopy>("GetPositionCopy");
        critter.Method<&Critter::SetHunger>("SetHunger");
        critter.Method<&Critter::GetHunger>("GetHunger");
        critter.Method<&Critter::StoreFlags>("StoreFlags");
        critter.Method<&Critter::Feed>("Feed");
        critter.Method<&Critter::IsSame>("IsSame");
    }
    {
        LuaClassBinding<Beast> beast(module, "Beast", "Critter", nullptr);
    }
    {
        LuaClassBinding<Hound> hound(module, "Hound", "Critter", nullptr);
        hound.Variable<&Hound::scent>("scent");
    }
    {
        LuaClassBinding<Shape> shape(module, "Shape", nullptr, nullptr);
        shape.Variable<&Shape::area>("area");
    }
    {
        LuaClassBinding<Circle> circle(module, "Circle", "Shape", nullptr);
        circle.Variable<&Circle::radius>("radius");
    }
    {
        LuaClassBinding<Burrow> burrow(module, "Burrow", nullptr, nullptr);
        burrow.Constructor<>();
        burrow.Method<&Burrow::Self>("Self");
    }
    // Set after the class was declared without a collector, so the strong cache stays while
    // Burrows owned by scripts still end through EndBurrow.
    SetLuaClassCollector(state, "Burrow", &EndBurrow);
    {
        LuaClassBinding<Vector> vector(module, "Vector", nullptr, &luabind::CollectByDelete<Vector>);
        vector.Constructor<float, float, float, float>();
        vector.Variable<&Vector::x>("x");
    }
}
