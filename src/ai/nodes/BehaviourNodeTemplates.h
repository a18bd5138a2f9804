#pragma once
#include "ai/nodes/BehaviourData.h"
#include "ai/nodes/BehaviourTreeInstance.h"

#include <new>

// The class templates from which every concrete node derives. Each adds the
// per-agent record BehaviourRecord<Data> and, after the operations of
// BehaviourNode, the five operations Condition, OnConditionFailed, Start,
// Execute and Finish.
//
// A concrete node registers its own record with the base record
// "BehaviourNode" through RTTIReflectedNode:
//
//     class BTTaskWait : public RTTIReflectedNode<BTTaskWait, BaseBehaviourAction<WaitData>>
//
// (a node derived from another concrete node uses RTTIReflected as usual).

template <class Data> class BaseBehaviourNode : public BehaviourNode
{
public:
    using DataType = Data;
    using Record = BehaviourRecord<Data>;

    // Pass (0); the generic selectors fail (1).
    virtual i32 Condition(BehaviourTreeInstance& ctx, u32 base)
    {
        (void)ctx;
        (void)base;
        return kBehaviourSuccess;
    }
    virtual void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
    {
        (void)ctx;
        (void)base;
    }
    // 2 goes on to Execute in the same tick; anything else is the tick's
    // result and leaves the record idle without Finish.
    virtual i32 Start(BehaviourTreeInstance& ctx, u32 base)
    {
        (void)ctx;
        (void)base;
        return kBehaviourRunning;
    }
    virtual i32 Execute(BehaviourTreeInstance& ctx, u32 base) = 0;
    virtual void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
    {
        (void)ctx;
        (void)base;
        (void)interrupted;
    }

    u32 GetInstanceDataSize() override { return static_cast<u32>(sizeof(Record)); }

    void ResetInstanceData(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = GetNodeRecord(ctx, base);
        if (record == nullptr)
            return;
        record->state = kBehaviourStateIdle;
        record->enabledChildren = nullptr;
        record->enabledChildCount = 0;
        new (&record->data) Data();
        ResetBehaviourData<Data>(record->data, reinterpret_cast<u8*>(record) + sizeof(Record));
    }

    void AbortIfRunning(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = GetNodeRecord(ctx, base);
        if (record != nullptr && record->state != kBehaviourStateIdle)
            Finish(ctx, base, true);
    }

    Record* GetNodeRecord(BehaviourTreeInstance& ctx, u32 base) const
    {
        return reinterpret_cast<Record*>(GetRecord(ctx, base));
    }
    Data* GetDataRecord(BehaviourTreeInstance& ctx, u32 base) const
    {
        Record* record = GetNodeRecord(ctx, base);
        return record != nullptr ? &record->data : nullptr;
    }

protected:
    // A node that may not be interrupted swallows a pending interruption for
    // itself and for everything ticked after it in this pass.
    void SwallowInterruption(BehaviourTreeInstance& ctx, u32 base)
    {
        if (ctx.IsInterruptFlagSet() && !IsInterruptible(ctx, base))
            ctx.SetInterruptFlag(false);
    }
};

// Leaves.
template <class Data> class BaseBehaviourAction : public BaseBehaviourNode<Data>
{
public:
    using Record = BehaviourRecord<Data>;

    // Succeeds, so an action that only overrides Start succeeds in the tick
    // in which it starts.
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)ctx;
        (void)base;
        return kBehaviourSuccess;
    }

    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override
    {
        this->SwallowInterruption(ctx, base);
        Record* record = this->GetNodeRecord(ctx, base);
        if (record->state == kBehaviourStateIdle)
        {
            const i32 started = this->Start(ctx, base);
            if (started != kBehaviourRunning)
                return started;
        }
        else if (ctx.IsInterruptFlagSet())
        {
            this->Finish(ctx, base, true);
            record->state = kBehaviourStateIdle;
            return kBehaviourFailure;
        }
        const i32 result = this->Execute(ctx, base);
        if (result == kBehaviourRunning)
        {
            record->state = 1;
        }
        else
        {
            record->state = kBehaviourStateIdle;
            this->Finish(ctx, base, false);
        }
        return result;
    }

    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override
    {
        const Record* record = this->GetNodeRecord(ctx, base);
        if (record->state != kBehaviourStateIdle)
            return kBehaviourSuccess;
        return this->Condition(ctx, base);
    }
};

// Shared by composites and decorators: children reached through the record's
// enabled-children list.
template <class Data> class BaseBehaviourParent : public BaseBehaviourNode<Data>
{
public:
    using Record = BehaviourRecord<Data>;

    BehaviourNode* GetEnabledChild(BehaviourTreeInstance& ctx, u32 base, i32 index) override
    {
        return EnabledChildAt(ctx, base, index);
    }
    // GetEnabledChild without the virtual call, for the tick paths of the
    // composites and one-child decorators (only the root decorators, which
    // have their own tick paths, answer GetEnabledChild otherwise).
    BehaviourNode* EnabledChildAt(BehaviourTreeInstance& ctx, u32 base, i32 index) const
    {
        const Record* record = this->GetNodeRecord(ctx, base);
        if (record->enabledChildren != nullptr)
            return this->GetChildren()[record->enabledChildren[index]];
        return this->GetChildren()[index];
    }
    i32 GetEnabledChildCount(BehaviourTreeInstance& ctx, u32 base) override
    {
        return this->GetNodeRecord(ctx, base)->enabledChildCount;
    }
    void FreeEnabledChildList(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = this->GetNodeRecord(ctx, base);
        if (record == nullptr || record->enabledChildren == nullptr)
            return;
        delete[] record->enabledChildren;
        record->enabledChildren = nullptr;
    }

protected:
    u8 EnabledCount(BehaviourTreeInstance& ctx, u32 base) const
    {
        return this->GetNodeRecord(ctx, base)->enabledChildCount;
    }
};

// Composites (selectors, sequences): Execute runs the child logic and sets
// the record's state to the index of the running child.
template <class Data> class BaseBehaviourTask : public BaseBehaviourParent<Data>
{
public:
    using Record = BehaviourRecord<Data>;

    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override
    {
        this->SwallowInterruption(ctx, base);
        Record* record = this->GetNodeRecord(ctx, base);
        if (record->state == kBehaviourStateIdle)
        {
            const i32 started = this->Start(ctx, base);
            if (started != kBehaviourRunning)
                return started;
        }
        const i32 result = this->Execute(ctx, base);
        if (result == kBehaviourRunning)
        {
            if (record->enabledChildCount == 0)
                record->state = 1;
            return kBehaviourRunning;
        }
        record->state = kBehaviourStateIdle;
        this->Finish(ctx, base, false);
        return result;
    }

    // Without enabled children the composite's own Condition decides; the
    // composites judge by their children otherwise.
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override
    {
        if (this->EnabledCount(ctx, base) == 0)
            return this->Condition(ctx, base);
        return kBehaviourSuccess;
    }

    // One byte per enabled child, in child order, only when some child is
    // disabled for this instance (with the speakers in force).
    void BuildEnabledChildList(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = this->GetNodeRecord(ctx, base);
        if (record == nullptr)
            return;
        const Dynarray<BehaviourNode*>& children = this->GetChildren();
        i32 enabled = 0;
        for (BehaviourNode* child : children)
            enabled += child->IsDisabledFor(&ctx) ? 0 : 1;
        if (enabled > 255)
            enabled = 255;
        record->enabledChildCount = static_cast<u8>(enabled);
        if (enabled == children.Size() || enabled == 0)
        {
            record->enabledChildren = nullptr;
            return;
        }
        record->enabledChildren = new (std::nothrow) u8[static_cast<size_t>(enabled)];
        if (record->enabledChildren == nullptr)
        {
            record->enabledChildCount = 0;
            return;
        }
        i32 next = 0;
        for (i32 i = 0; i < children.Size() && next < enabled; ++i)
        {
            if (!children[i]->IsDisabledFor(&ctx))
                record->enabledChildren[next++] = static_cast<u8>(i);
        }
    }

    bool IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base) override
    {
        if (!this->IsInterruptible(ctx, base))
            return false;
        const Record* record = this->GetNodeRecord(ctx, base);
        if (record->enabledChildCount == 0 || record->state == kBehaviourStateIdle ||
            record->state >= record->enabledChildCount)
            return true;
        return this->EnabledChildAt(ctx, base, record->state)->IsRunningBranchInterruptible(ctx, base);
    }
};

// One-child decorators: the child runs inside the decorator's own
// Start/Execute/Finish.
template <class Data> class BaseBehaviourDecorator : public BaseBehaviourParent<Data>
{
public:
    using Record = BehaviourRecord<Data>;

    // Goes on to the child.
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)ctx;
        (void)base;
        return kBehaviourRunning;
    }

    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override
    {
        this->SwallowInterruption(ctx, base);
        Record* record = this->GetNodeRecord(ctx, base);
        i32 result;
        if (record->state == kBehaviourStateIdle)
        {
            const i32 started = this->Start(ctx, base);
            if (started != kBehaviourRunning)
                return started;
            result = this->Execute(ctx, base);
            if (result == kBehaviourRunning)
            {
                result = kBehaviourFailure;
                if (record->enabledChildCount != 0)
                {
                    result = this->EnabledChildAt(ctx, base, 0)->Tick(ctx, base);
                    if (result == kBehaviourRunning)
                    {
                        record->state = 1;
                        return kBehaviourRunning;
                    }
                }
            }
        }
        else
        {
            result = this->EnabledChildAt(ctx, base, 0)->Tick(ctx, base);
            if (result == kBehaviourRunning)
                return kBehaviourRunning;
        }
        record->state = kBehaviourStateIdle;
        this->Finish(ctx, base, false);
        return result;
    }

    // Evaluated also while running.
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override
    {
        if (this->EnabledCount(ctx, base) == 0)
            return kBehaviourFailure;
        const i32 own = this->Condition(ctx, base);
        if (own != kBehaviourSuccess)
            return own;
        const i32 child = this->EnabledChildAt(ctx, base, 0)->CheckCondition(ctx, base);
        if (child == kBehaviourFailure)
            this->OnConditionFailed(ctx, base);
        return child;
    }

    // A disabled first child leaves no enabled child; otherwise all count.
    void BuildEnabledChildList(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = this->GetNodeRecord(ctx, base);
        if (record == nullptr)
            return;
        record->enabledChildren = nullptr;
        const Dynarray<BehaviourNode*>& children = this->GetChildren();
        if (children.Size() > 0 && children[0]->IsDisabledFor(&ctx))
            record->enabledChildCount = 0;
        else
            record->enabledChildCount = static_cast<u8>(children.Size() > 255 ? 255 : children.Size());
    }

    bool IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base) override
    {
        if (!this->IsInterruptible(ctx, base))
            return false;
        const Record* record = this->GetNodeRecord(ctx, base);
        if (record->enabledChildCount == 0 || record->state == kBehaviourStateIdle)
            return true;
        return this->GetEnabledChild(ctx, base, 0)->IsRunningBranchInterruptible(ctx, base);
    }
};

// Decorators that act on every tick beside their running child: while their
// own Execute reports anything but running, the child is ticked under the
// interruption flag.
template <class Data> class BaseBehaviourActionDecorator : public BaseBehaviourDecorator<Data>
{
public:
    using Record = BehaviourRecord<Data>;

    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override
    {
        this->SwallowInterruption(ctx, base);
        Record* record = this->GetNodeRecord(ctx, base);
        if (record->state == kBehaviourStateIdle)
        {
            const i32 started = this->Start(ctx, base);
            if (started != kBehaviourRunning)
                return started;
        }
        const i32 own = this->Execute(ctx, base);
        i32 result = kBehaviourFailure;
        if (record->enabledChildCount != 0)
        {
            BehaviourNode* child = this->EnabledChildAt(ctx, base, 0);
            if (own == kBehaviourRunning)
            {
                result = child->Tick(ctx, base);
            }
            else
            {
                ctx.SetInterruptFlag(true);
                const i32 childResult = child->Tick(ctx, base);
                ctx.SetInterruptFlag(false);
                result = childResult == kBehaviourRunning ? kBehaviourRunning : own;
            }
        }
        if (result == kBehaviourRunning)
        {
            record->state = 1;
        }
        else
        {
            record->state = kBehaviourStateIdle;
            this->Finish(ctx, base, false);
        }
        return result;
    }
};

// Registers Derived with the base record "BehaviourNode" while deriving its
// code from one of the templates above (which have no records of their own).
template <class Derived, class Template> class RTTIReflectedNode : public Template
{
public:
    using Base = BehaviourNode;
    using Template::Template;

    static const RTTIClass* GetStaticRTTIClass() { return GetRTTIClassOf<Derived>(); }
    const RTTIClass* GetRTTIClass() const override { return GetRTTIClassOf<Derived>(); }
};
