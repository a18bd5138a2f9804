#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "script/ScriptObject.h"

class DravonGameEntity;

// A script's say on whether a walker may use one link of the walking graph:
// walk links name an evaluator script class per direction, and scripts
// attach one to every link into a chosen node (Dravon::AddLinkEvaluator).
// The script class answers "Evaluate" (walker, direction flag) and
// "ShouldPerformPendingAction" (the walker's pending item action).
//
// The world object that made it owns it; the links' evaluator sets hold it
// weakly. Its script methods run in the game's script host, under the safe
// standard library every script gets. A class the host does not know, or
// knows as no class derived from this one, is warned about once per name
// and answers false everywhere (its links stay refused); a method that
// raises an error is logged once for its class and not called again. Main
// thread only.
class VCDravonWalkingLinkEvaluator : public RTTIReflected<VCDravonWalkingLinkEvaluator, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "VCDravonWalkingLinkEvaluator";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<VCDravonWalkingLinkEvaluator>&) {}

    // Stores the name, then calls the script method "Init" (no arguments,
    // no result).
    explicit VCDravonWalkingLinkEvaluator(const NameString& luaClassName);
    ~VCDravonWalkingLinkEvaluator() override;
    VCDravonWalkingLinkEvaluator(const VCDravonWalkingLinkEvaluator&) = delete;
    VCDravonWalkingLinkEvaluator& operator=(const VCDravonWalkingLinkEvaluator&) = delete;

    // The stored name, or "VCDravonWalkingLinkEvaluator" when it is empty.
    const char* GetLuaClassName() const override;
    const NameString& GetScriptClassName() const { return m_luaClassName; }

    // The script method "Evaluate" with the walker (nil for none) and the
    // flag (true from the path search, false while walking); its result read
    // as a boolean (false for a refused class, a missing method or an
    // error).
    bool Evaluate(DravonGameEntity* walker, bool directionFlag);
    // The script method "ShouldPerformPendingAction" with `pendingAction`;
    // its result read as a boolean.
    bool ShouldPerformPendingAction(ScriptObject* pendingAction);

    // Forgets the methods that failed and the classes warned about: a fresh
    // script host has fresh classes.
    static void ForgetScriptFailures();

private:
    // Calls the script method with the `argumentCount` arguments pushed;
    // true with `resultCount` results to read and pop. False, with the
    // arguments popped and no results, for a refused class, a missing
    // method, one that failed before, or a failure now.
    bool CallScriptMethod(const char* method, i32 argumentCount, i32 resultCount);

    NameString m_luaClassName;
    // While this evaluator's script "Evaluate" runs (see Evaluate).
    bool m_evaluating = false;
};
