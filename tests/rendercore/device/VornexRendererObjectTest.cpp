// Retiring render-side objects: whichever path Destroy takes, render tasks
// written before it still find the object alive, and the render thread
// releases and deletes it afterwards.
#include "RenderJobsTestSupport.h"

#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/VornexRendererObject.h"

#include <ostream>
#include <set>

using jobtest::TheRunLog;
using Strings = std::vector<std::string>;

namespace
{
// Which probe objects exist: render tasks ask it instead of touching an
// object that may be gone.
class LiveObjects
{
public:
    void Add(const void* object)
    {
        // The test thread and the render thread both reach the set, so each method holds the lock
        // for its whole access.
        std::lock_guard<std::mutex> guard(m_lock);
        m_objects.insert(object);
    }
    void Remove(const void* object)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_objects.erase(object);
    }
    bool Contains(const void* object)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_objects.count(object) != 0;
    }

private:
    std::mutex m_lock;
    std::set<const void*> m_objects;
};

LiveObjects& TheLiveObjects()
{
    // Built on first use, and C++ guarantees that this happens once even if two threads arrive
    // together.
    static LiveObjects s_objects;
    return s_objects;
}

class ProbeRendererObject final : public VornexRendererObject
{
public:
    // Registers the address the read task later looks up, so Contains can answer by value without
    // touching the object.
    ProbeRendererObject() { TheLiveObjects().Add(this); }
    ~ProbeRendererObject() override
    {
        // Leaves the set before logging, so once the deletion line is in the log a lookup of this
        // address already fails.
        TheLiveObjects().Remove(this);
        TheRunLog().Add(GetRenderThread().IsRenderThread() ? "deleted on render thread"
                                                           : "deleted elsewhere");
    }

    void PrepareForDeletion(bool renderTask, bool wait) override
    {
        // Spells the flags out, so Destroy(false, true) must log "prepare queue wait"; the wait
        // suffix is independent of the path chosen.
        TheRunLog().Add(std::string("prepare ") + (renderTask ? "task" : "queue") + (wait ? " wait" : ""));
    }
};

// A render task that still reads the object when it runs.
void ReadObjectTask(u32 subCommand, RenderTaskReader& payload)
{
    (void)subCommand;
    // The payload holds only the pointer. It is looked up and never dereferenced, which lets this
    // task run after the object is gone.
    const ProbeRendererObject* object = payload.ReadPointer<const ProbeRendererObject>();
    TheRunLog().Add(TheLiveObjects().Contains(object) ? "read alive" : "read deleted");
}

void PostReadObjectTask(const ProbeRendererObject* object)
{
    // Passes the address of the local pointer, so the payload is the pointer's own bytes and not
    // the object's.
    jobtest::PostDeferredCall(&ReadObjectTask, 0, &object, sizeof(object));
}

// A queued call that retires the object it carries with Destroy(false,
// true), as a render-side object's own hook may retire what it owns.
void DestroyWithWaitOnTheRenderThread(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    (void)value;
    // The pointer travels through the queue as a 64-bit value and must be read back at that width
    // before it is narrowed to a pointer.
    u64 address = 0;
    queue.ReadValue(address);
    reinterpret_cast<ProbeRendererObject*>(static_cast<uintptr_t>(address))->Destroy(false, true);
    TheRunLog().Add("Destroy returned");
}

struct RetirementCase
{
    const char* name;
    bool renderTask;
    bool wait;
    // The log line PrepareForDeletion must produce for the two flags above; it has to change
    // together with that method's text.
    const char* prepared;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const RetirementCase& retirement, std::ostream* out)
{
    *out << retirement.name;
}

const RetirementCase kRetirementCases[] = {
    {"RenderTask", true, false, "prepare task"},
    {"Queue", false, false, "prepare queue"},
    {"QueueWithWait", false, true, "prepare queue wait"},
};

class RendererObjectTest : public jobtest::RenderThreadFixture
{
};

class RendererObjectRetirementTest : public jobtest::RenderThreadFixture,
                                     public ::testing::WithParamInterface<RetirementCase>
{
};
} // namespace

TEST_P(RendererObjectRetirementTest, EarlierTasksSeeTheObjectAliveAndTheRenderThreadDeletesIt)
{
    const RetirementCase& retirement = GetParam();
    auto* object = new ProbeRendererObject;
    object->MarkReady();
    EXPECT_TRUE(object->IsReady());
    // Posted ahead of Destroy, so its "read alive" line proves that deletion did not overtake
    // earlier work.
    PostReadObjectTask(object);
    {
        jobtest::HangGuard guard("Destroy");
        object->Destroy(retirement.renderTask, retirement.wait);
    }
    // Only the waiting path promises that the object is gone on return. For the others a check
    // here would race with the render thread, so they are checked after Sync.
    if (retirement.wait)
    {
        EXPECT_FALSE(TheLiveObjects().Contains(object)) << "gone when Destroy returns";
    }
    Sync();
    EXPECT_FALSE(TheLiveObjects().Contains(object));
    // The prepare line comes first although the read was posted earlier, so this order relies on
    // the posted task not running before Destroy has called the hook.
    EXPECT_EQ(TheRunLog().Take(), (Strings{retirement.prepared, "read alive", "deleted on render thread"}));
}

// The case name becomes the test's suffix, so names must be unique and hold only characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Paths, RendererObjectRetirementTest, ::testing::ValuesIn(kRetirementCases),
                         [](const ::testing::TestParamInfo<RetirementCase>& param)
                         { return std::string(param.param.name); });

TEST_F(RendererObjectTest, HookTaskRunsBeforeLaterTasks)
{
    auto* object = new ProbeRendererObject;
    object->Destroy(true, false);
    EXPECT_TRUE(object->IsDead());
    // Only the address is handed over, and the expected "read deleted" shows that the task ran
    // after the deletion.
    PostReadObjectTask(object);
    Sync();
    EXPECT_EQ(TheRunLog().Take(), (Strings{"prepare task", "deleted on render thread", "read deleted"}));
}

TEST_F(RendererObjectTest, DestroyWithWaitOnTheRenderThreadDeletesAtOnce)
{
    auto* object = new ProbeRendererObject;
    {
        jobtest::HangGuard guard("Destroy with wait on the render thread");
        ASSERT_NE(RenderJobs::BeginQueuedCall(&DestroyWithWaitOnTheRenderThread, object, 0, 0), nullptr);
        RenderJobs::EndQueuedCall();
        // Stays inside the guard's scope, because the Destroy under test runs on the render thread
        // while this thread waits here.
        Sync();
    }
    // "Destroy returned" comes last, so the deletion happened inside the call and was not queued
    // behind it.
    EXPECT_EQ(TheRunLog().Take(),
              (Strings{"prepare queue wait", "deleted on render thread", "Destroy returned"}));
}

TEST(RendererObjectWithoutThreadTest, EveryPathDeletesAtOnce)
{
    GetRenderThread().Stop();
    // Drops whatever is already in the log, so the first case compares only its own two lines.
    TheRunLog().Take();
    jobtest::HangGuard guard("Destroy without a render thread");
    for (const RetirementCase& retirement : kRetirementCases)
    {
        SCOPED_TRACE(retirement.name);
        auto* object = new ProbeRendererObject;
        object->Destroy(retirement.renderTask, retirement.wait);
        // Checked without a Sync, since no other thread is left to do the deletion later.
        EXPECT_FALSE(TheLiveObjects().Contains(object));
        EXPECT_EQ(TheRunLog().Take(), (Strings{retirement.prepared, "deleted elsewhere"}));
    }
}

TEST(RendererObjectClassRecordTest, IsRegisteredWithoutPropertiesOrFactory)
{
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("VornexRendererObject");
    ASSERT_NE(record, nullptr);
    // Lookup by name and the static accessor must give the same record, not merely equal ones.
    EXPECT_EQ(record, VornexRendererObject::GetStaticRTTIClass());
    EXPECT_EQ(record->GetProperties().Size(), 0);
    EXPECT_EQ(record->GetCreateFunction(), nullptr);
    EXPECT_EQ(ClassFactory::FindClassId("VornexRendererObject"), -1);
    EXPECT_EQ(ClassFactory::Create("VornexRendererObject"), nullptr);
}
