#pragma once
#include "platform/Event.h"
#include "platform/Types.h"

#include <atomic>

class ResourceQueue;

// One piece of device work carried to the render thread: only the render
// thread touches the device, while textures, buffers, shaders and state
// objects are loaded and released elsewhere.
//
// A job travels either inside the render-task stream (it then runs exactly
// where it stands among the tasks) or through the resource queue, which the
// render thread works off in budgeted slices between frames; a queue job never
// runs before the render tasks written before it was posted. The poster either
// waits for completion (the job wants a completion event) or lets the render
// thread delete the job when it is done (delete-when-done; nobody may wait for
// it or touch it after posting).
//
// Life of a job: idle -> posted (pending) -> run on the render thread, maybe
// several attempts -> completed (deleted, or its event set) -> Wait returns
// and the job is idle again, ready to be posted again or destroyed.
//
// Without a render thread (before the renderer starts, after it stopped)
// nothing else would ever run a posted job: it then runs on the posting thread
// at once, which is sound because no other thread touches render-side state
// then.
class VornexRendererResourceAccessJob
{
public:
    // Attempts after which a job whose work keeps reporting "not finished"
    // is given up: it completes with its result left empty and an error is
    // logged, so neither the queue nor the task stream stalls behind it.
    static constexpr u32 kMaxAttempts = 100;
    // Slices in which a waiter of a queue job services the streaming readers.
    static constexpr i32 kQueueWaitSliceMilliseconds = 10;
    // A waiter of a queue job that is still not done after this many slices
    // (10 s) logs what the job waits for, and again after as many more: a
    // load that never ends then says whether the render thread has not run
    // the tasks the job is stamped behind, or has not picked up a job it
    // could run.
    static constexpr u32 kDefaultWaitReportSlices = 1'000;

    // A delete-when-done job never gets a completion event.
    VornexRendererResourceAccessJob(bool taskStreamJob, bool wantsCompletionEvent, bool deleteWhenDone);
    // Waits for completion unless the job is delete-when-done, so a job on
    // the caller's stack may be posted and simply go out of scope. Subclasses
    // wait in their own destructors too: the render thread must never run a
    // job whose derived part is already gone.
    virtual ~VornexRendererResourceAccessJob();
    VornexRendererResourceAccessJob(const VornexRendererResourceAccessJob&) = delete;
    VornexRendererResourceAccessJob& operator=(const VornexRendererResourceAccessJob&) = delete;

    // The job's weight against a queue slice's budget, added on every attempt.
    virtual u32 GetCost() const { return 0; }

    // Hands the job to the render thread; a job still pending is not posted
    // again (with `wait` the call still waits for the earlier posting). With
    // `wait`, returns after completion. A delete-when-done job must not be
    // touched after this call. A task-stream job posted by a thread that does
    // not write render tasks goes through the queue, which orders it after
    // every task written so far. On the render thread itself a task-stream
    // job, or a job posted with `wait`, runs at once.
    void Post(bool wait);
    // Returns once the posted job has completed and makes it idle again; does
    // nothing for an idle job or one without a completion event. A queue job
    // waited for on the thread that writes render tasks first hands over the
    // open task block, which its stamp may be waiting for.
    void Wait();

    bool IsIdle() const { return m_idle.load(std::memory_order_acquire); }
    bool IsTaskStreamJob() const { return m_taskStreamJob; }
    bool IsDeleteWhenDone() const { return m_deleteWhenDone; }
    // Render tasks written when the job entered the queue.
    u32 GetStamp() const { return m_stamp; }
    // After Wait: whether the last run was given up after kMaxAttempts.
    bool WasGivenUp() const { return m_givenUp; }

    // The slices between two reports of a long wait (0: never report).
    // Tests shorten it; any thread.
    static void SetWaitReportSlices(u32 slices);
    static u32 GetWaitReportSlices();

    // Render thread, render task 43: runs the job until it is finished, then
    // completes it.
    static void RunFromTaskStream(VornexRendererResourceAccessJob* job);

protected:
    // Render thread: the work. False means it is not finished yet and the job
    // must run again later (in the task stream at once, in the queue at the
    // next slice).
    virtual bool _DoJob() { return true; }
    // Render thread: the job is being given up; leave the result empty.
    virtual void _OnGivenUp() {}

private:
    friend class ResourceQueue;

    // Render thread: one attempt. True when the job is finished: its work
    // is done, or it has now been given up.
    bool RunAttempt();
    // Poster's side: logs how long the job has waited and where it stands.
    void ReportLongWait(u32 slices) const;
    // Render thread: deletes a delete-when-done job, else signals the waiter.
    // The job must not be touched afterwards.
    void Complete();
    void RunHere();

    u32 m_stamp = 0;
    std::atomic<bool> m_idle{true};
    // Live from posting until the wait completes, for jobs that want it.
    bool m_hasEvent = false;
    // Poster's side: the last posting went into the render-task stream (a
    // task-stream job posted by a thread that does not write tasks goes
    // through the queue instead).
    bool m_inTaskStream = false;
    bool m_wantsCompletionEvent;
    bool m_deleteWhenDone;
    bool m_taskStreamJob;
    // Render thread, reset at every posting.
    u32 m_attempts = 0;
    bool m_givenUp = false;
    platform::Event m_completion{platform::Event::ResetMode::Auto};
};
